#pragma once
// The pseudo-legal move generator as a template over a scoring policy: generate_moves runs it
// with NoScores, which leaves the score fields alone; a caller that ranks the moves can have
// each entry's score written as the entry is (see the policy below). The list is the same
// whatever the policy.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>

#include "base/types.h"
#include "position/placement.h"
#include "position/position.h"
#include "position/reach.h"
#include "position/tables.h"

namespace tavik::generation {

// A scoring policy P gives the generator:
//   P::kScores              false: no score field is written and nothing below is called.
//   p.piece<kKind>(from)    what P keeps for the moves of the piece of kind kKind on from;
//   p.quiet(piece, to)      the score of that piece's normal move to an empty square;
//   p.capture(piece, to, victim)   the score of its normal capture of victim on to;
//   p.other(entry)          the score of any other entry (promotion, en passant, castling),
//                           read off the complete entry;
//   p.note(entry, score)    told of every entry and its score in list order.

// The policy of plain generation: scores are left as they were.
struct NoScores {
  static constexpr bool kScores = false;
  struct Piece {};
  template <int kKind>
  Piece piece(Square) const {
    return {};
  }
  int quiet(const Piece&, Square) const { return 0; }
  int capture(const Piece&, Square, PieceCode) const { return 0; }
  int other(const Move&) const { return 0; }
  void note(Move*, int) const {}
};

// The steps of the bishop and the rook in the order of their direction slots (the knight,
// queen and king use knight_jumps and queen_steps); movegen.cpp checks them against the
// movement tables.
constexpr int kBishopSteps[4] = {11, -9, -11, 9};
constexpr int kRookSteps[4] = {10, 1, -10, -1};

// Per mover colour and piece code on a target square: whether a piece may capture it (an
// enemy piece other than the king) and whether a pawn may (any enemy piece).
struct TargetTables {
  bool capturable[2][16];
  bool pawn_capturable[2][16];
};
constexpr TargetTables make_target_tables() {
  TargetTables tables{};
  for (int colour = kBlack; colour <= kWhite; ++colour) {
    for (int kind = kPawn; kind <= kKing; ++kind) {
      const PieceCode enemy = piece_code(colour ^ 1, kind);
      tables.capturable[colour][enemy] = kind != kKing;
      tables.pawn_capturable[colour][enemy] = true;
    }
  }
  return tables;
}
inline constexpr TargetTables kTargets = make_target_tables();

// Where the fields of an entry's first eight bytes sit in the 64-bit value copied over them,
// and its promotion and captured_slot bytes in the 16-bit value copied over the next two. The
// byte at the lowest address is the value's lowest byte on a little-endian machine and its
// highest on a big-endian one; the code (bytes 4 to 7) is an int in the machine's own order.
constexpr bool kLittleEndian = std::endian::native == std::endian::little;
static_assert(kLittleEndian || std::endian::native == std::endian::big);
constexpr int kFromShift = kLittleEndian ? 0 : 56;
constexpr int kToShift = kLittleEndian ? 8 : 48;
constexpr int kTypeShift = kLittleEndian ? 16 : 40;
constexpr int kCapturedShift = kLittleEndian ? 24 : 32;
constexpr int kCodeShift = kLittleEndian ? 32 : 0;
constexpr int kPromotionShift = kLittleEndian ? 0 : 8;
constexpr int kCapturedSlotShift = kLittleEndian ? 8 : 0;
// from, to, type, captured and code fill the first eight bytes; promotion and captured_slot
// the next two (the two after them are padding).
static_assert(offsetof(Move, code) == 4 && offsetof(Move, promotion) == 8 &&
              offsetof(Move, captured_slot) == 9 && offsetof(Move, score) == 12);

// Writes the fields of one entry; the ordering score is left as it was.
inline void put_move(Move& entry, Square from, Square to, int type, PieceCode captured,
                     PieceSlot captured_slot, PieceCode promotion) {
  const std::uint64_t head =
      static_cast<std::uint64_t>(from) << kFromShift | static_cast<std::uint64_t>(to) << kToShift |
      static_cast<std::uint64_t>(type) << kTypeShift |
      static_cast<std::uint64_t>(captured) << kCapturedShift |
      static_cast<std::uint64_t>(static_cast<std::uint32_t>(move_code(from, to, promotion)))
          << kCodeShift;
  const std::uint16_t tail =
      static_cast<std::uint16_t>(static_cast<unsigned>(promotion) << kPromotionShift |
                                 static_cast<unsigned>(captured_slot) << kCapturedSlotShift);
  unsigned char* const bytes = reinterpret_cast<unsigned char*>(&entry);
  std::memcpy(bytes, &head, sizeof head);
  std::memcpy(bytes + 8, &tail, sizeof tail);
}

// The first eight bytes of a normal move from one square to another without a capture:
// from, to, type 0, captured 0 and the code from + 256 x to.
constexpr std::uint64_t move_head(Square from, Square to) {
  const auto code = static_cast<std::uint64_t>(static_cast<std::uint32_t>(from + 256 * to));
  // Little-endian: from + 256 x to is both the first two bytes and the code.
  if constexpr (kLittleEndian) return code * 0x100000001;
  return code | static_cast<std::uint64_t>(from) << kFromShift |
         static_cast<std::uint64_t>(to) << kToShift;
}
static_assert(move_head(35, 55) ==
              (std::uint64_t{35} << kFromShift | std::uint64_t{55} << kToShift |
               std::uint64_t{35 + 256 * 55} << kCodeShift));
// What one more step along a ray adds to that head (to grows by the step in both fields).
constexpr std::uint64_t head_step(int step) {
  constexpr std::int64_t kUnit = std::int64_t{1} << kToShift | std::int64_t{256} << kCodeShift;
  return static_cast<std::uint64_t>(static_cast<std::int64_t>(step) * kUnit);
}
static_assert(move_head(35, 45) + head_step(10) == move_head(35, 55));
static_assert(move_head(55, 45) + head_step(-10) == move_head(55, 35));
static_assert(move_head(35, 35) + head_step(-19) == move_head(35, 16));

// The list being filled: entries are appended from entry 1 on, each scored by the policy (a
// copy, handed back at the end, so that the entries written cannot alias its state).
template <class Policy>
struct Writer {
  Move* list;
  Move* next;
  Policy policy;

  // Writes an entry from its first eight bytes, its promotion and captured_slot bytes and
  // its score (the score only when the policy scores).
  void put(std::uint64_t head, unsigned tail, int score) {
    Move* const entry = next++;
    unsigned char* const bytes = reinterpret_cast<unsigned char*>(entry);
    std::memcpy(bytes, &head, sizeof head);
    const std::uint16_t tail_bytes = static_cast<std::uint16_t>(tail);
    std::memcpy(bytes + 8, &tail_bytes, sizeof tail_bytes);
    if constexpr (Policy::kScores) {
      entry->score = score;
      policy.note(entry, score);
    }
  }
  // A normal move of a piece to the empty square to.
  template <class Piece>
  void quiet(const Piece& piece, std::uint64_t head, Square to) {
    put(head, 0, Policy::kScores ? policy.quiet(piece, to) : 0);
  }
  // A capture of the piece on to: the victim in the captured byte, its slot after promotion.
  template <class Piece>
  void capture(const Piece& piece, std::uint64_t head, Square to, PieceCode victim) {
    put(head | static_cast<std::uint64_t>(victim) << kCapturedShift,
        static_cast<unsigned>(game.pieces_ptr[to]) << kCapturedSlotShift,
        Policy::kScores ? policy.capture(piece, to, victim) : 0);
  }
  // A castling entry, with the code of its side.
  void castling(const CastlingSide& side, int type) {
    Move& entry = *next++;
    put_move(entry, side.king_from, side.king_to, type, 0, 0, 0);
    entry.code = side.code;
    if constexpr (Policy::kScores) {
      entry.score = policy.other(entry);
      policy.note(&entry, entry.score);
    }
  }
  // Any other entry: a promotion or an en-passant capture.
  void other(Square from, Square to, int type, PieceCode captured, PieceSlot captured_slot,
             PieceCode promotion) {
    Move& entry = *next++;
    put_move(entry, from, to, type, captured, captured_slot, promotion);
    if constexpr (Policy::kScores) {
      entry.score = policy.other(entry);
      policy.note(&entry, entry.score);
    }
  }
  int count() const { return static_cast<int>(next - list) - 1; }
};

// One step of a knight or the king.
template <int kColour, bool kCapturesOnly, class Policy, class Piece>
inline void step_move(Writer<Policy>& out, const Piece& piece, Square from, int step) {
  const Square to = from + step;
  const PieceCode target = game.board[to];
  const std::uint64_t head = move_head(from, from) + head_step(step);
  if (target == kEmpty) {
    if (!kCapturesOnly) out.quiet(piece, head, to);
  } else if (kTargets.capturable[kColour][target]) {
    out.capture(piece, head, to, target);
  }
}

// The captures of a knight or the king, in the order of its steps: the targets are looked up
// first and only the captures are then written.
template <int kColour, class Policy, class Piece>
inline void jump_captures(Writer<Policy>& out, const Piece& piece, Square from,
                          const int (&steps)[8]) {
  unsigned hits = 0;
#pragma GCC unroll 8
  for (int d = 0; d < 8; ++d)
    hits |= static_cast<unsigned>(kTargets.capturable[kColour][game.board[from + steps[d]]]) << d;
  for (; hits != 0; hits &= hits - 1) {
    const Square to = from + steps[__builtin_ctz(hits)];
    out.capture(piece, move_head(from, to), to, game.board[to]);
  }
}

// A slider's step with what it adds to an entry's head.
struct RayStep {
  int step;
  std::uint64_t advance;
};
template <int kCount>
constexpr std::array<RayStep, kCount> ray_steps(const int (&steps)[kCount]) {
  std::array<RayStep, kCount> list{};
  for (int d = 0; d < kCount; ++d) list[d] = {steps[d], head_step(steps[d])};
  return list;
}
inline constexpr std::array<RayStep, 4> kBishopRays = ray_steps(kBishopSteps);
inline constexpr std::array<RayStep, 4> kRookRays = ray_steps(kRookSteps);
inline constexpr std::array<RayStep, 8> kQueenRays = ray_steps(queen_steps);

// A slider's ray, nearest square first, up to the first piece.
template <int kColour, class Policy, class Piece>
inline void ray_moves(Writer<Policy>& out, const Piece& piece, Square from, const RayStep& ray) {
  const int step = ray.step;
  const std::uint64_t advance = ray.advance;
  Square to = from + step;
  PieceCode target = game.board[to];
  std::uint64_t head = move_head(from, from) + advance;
  while (target == kEmpty) {
    out.quiet(piece, head, to);
    head += advance;
    to += step;
    target = game.board[to];
  }
  if (kTargets.capturable[kColour][target]) out.capture(piece, head, to, target);
}

// A pawn's move to a square: four promotion entries (bishop, queen, rook, knight) on the
// last rank, otherwise one entry.
template <int kColour, class Policy, class Piece>
inline void pawn_move(Writer<Policy>& out, const Piece& piece, Square from, Square to,
                      PieceCode captured) {
  if (rank_of[to] == relative_rank[kColour][8]) {
    const PieceSlot captured_slot = captured != kEmpty ? game.pieces_ptr[to] : 0;
#pragma GCC unroll 8
    for (int kind : {kBishop, kQueen, kRook, kKnight})
      out.other(from, to, kPromotion, captured, captured_slot, piece_code(kColour, kind));
  } else if (captured != kEmpty) {
    out.capture(piece, move_head(from, to), to, captured);
  } else {
    out.quiet(piece, move_head(from, to), to);
  }
}

// The moves of a pawn in the order push, double push, captures (white north-east then
// north-west, black south-east then south-west); en_passant is the en-passant square.
template <int kColour, bool kCapturesOnly, class Policy>
inline void pawn_moves(Writer<Policy>& out, Square from, Square en_passant) {
  constexpr int kForward = kColour == kWhite ? 10 : -10;
  constexpr int kFirstCapture = kColour == kWhite ? 11 : -9;
  constexpr int kSecondCapture = kColour == kWhite ? 9 : -11;
  constexpr int kLastRank = relative_rank[kColour][8];
  constexpr int kStartRank = relative_rank[kColour][2];
  const auto piece = out.policy.template piece<kPawn>(from);

  const Square push = from + kForward;
  if (game.board[push] == kEmpty) {
    if (!kCapturesOnly || rank_of[push] == kLastRank)
      pawn_move<kColour>(out, piece, from, push, kEmpty);
    if (!kCapturesOnly && rank_of[from] == kStartRank && game.board[push + kForward] == kEmpty)
      out.quiet(piece, move_head(from, push + kForward), push + kForward);
  }
#pragma GCC unroll 8
  for (const int step : {kFirstCapture, kSecondCapture}) {
    const Square to = from + step;
    const PieceCode target = game.board[to];
    if (kTargets.pawn_capturable[kColour][target]) {
      pawn_move<kColour>(out, piece, from, to, target);
    } else if (to == en_passant && target == kEmpty) {
      out.other(from, to, kEnPassant, piece_code(kColour ^ 1, kPawn),
                game.pieces_ptr[to - kForward], 0);
    }
  }
}

// The captures of a slider along the queen steps of the given indexes, nearest first, along
// the rays that have an enemy piece in reach. The first piece on a ray is found on the set of
// occupied squares; the ray yields a capture when that piece can be taken, just as the walk
// along the ray to its first piece finds.
template <int kColour, int kCount, class Policy, class Piece>
inline void slider_captures(Writer<Policy>& out, const Piece& piece, Square from, SquareSet enemies,
                            SquareSet occupied, const int (&directions)[kCount]) {
#pragma GCC unroll 8
  for (const int d : directions) {
    const SquareSet ray = kReach.ray[from][d];
    if ((enemies & ray) == 0) continue;
    const Square to = nearest_on_ray(d, ray & occupied);
    const PieceCode target = game.board[to];
    if (kTargets.capturable[kColour][target]) out.capture(piece, move_head(from, to), to, target);
  }
}

// The squares of the a- and h-files.
constexpr SquareSet kFileA = 0x0101010101010101;
constexpr SquareSet kFileH = kFileA << 7;

// The pawns of colour kColour, among pawns, that stand diagonally behind a square of targets
// (the squares from which a pawn captures onto them): a white pawn captures 7 squares up the
// bit order when it is not on the a-file and 9 up when it is not on the h-file, a black pawn
// the same down the bit order with the files swapped. The same squares as kReach.pawn.
template <int kColour>
constexpr SquareSet pawns_reaching(SquareSet pawns, SquareSet targets) {
  if (kColour == kWhite) return pawns & (((targets >> 7) & ~kFileA) | ((targets >> 9) & ~kFileH));
  return pawns & (((targets << 9) & ~kFileA) | ((targets << 7) & ~kFileH));
}

// Adds the slot numbers of colour kColour's pieces on the squares of a set to a mask of slot
// numbers (bit k for slot k).
template <int kColour>
inline unsigned add_slots(unsigned mask, SquareSet squares) {
  for (; squares != 0; squares &= squares - 1) {
    const Square from = kPlacement.square[__builtin_ctzll(squares)];
    mask |= 1u << (game.pieces_ptr[from] - piece_slot(kColour, 0));
  }
  return mask;
}

// Adds the slots of colour kColour's pieces, among those on squares, whose reach (a table by
// mailbox square) meets targets.
template <int kColour>
inline unsigned add_reaching(unsigned mask, SquareSet squares, const SquareSet* reach,
                             SquareSet targets) {
  for (; squares != 0; squares &= squares - 1) {
    const Square from = kPlacement.square[__builtin_ctzll(squares)];
    if ((targets & reach[from]) != 0)
      mask |= 1u << (game.pieces_ptr[from] - piece_slot(kColour, 0));
  }
  return mask;
}

// The captures and promotions of the side to move, piece by piece in slot order. Only the
// pieces that can reach a capture or a promotion are visited: their slots are gathered from
// the piece sets first, then taken in slot order, which gives the moves of the walk over every
// slot (a piece with nothing in reach adds no move). Always inlined, so that a scoring
// policy's state stays in the caller's registers rather than being passed in memory.
template <int kColour, class Policy>
[[gnu::always_inline]] inline int generate_captures(Move* list, Policy& policy) {
  constexpr int kBishopDirections[4] = {1, 3, 5, 7};  // NE, SE, SW, NW in queen_steps
  constexpr int kRookDirections[4] = {0, 2, 4, 6};    // N, E, S, W
  constexpr int kQueenDirections[8] = {0, 1, 2, 3, 4, 5, 6, 7};
  constexpr SquareSet kPromotingRank =
      kColour == kWhite ? SquareSet{0xff} << 48 : SquareSet{0xff} << 8;
  Writer<Policy> out{list, list + 1, policy};
  const SquareSet enemies = colour_set(kColour ^ 1);  // a superset of those it can take
  const Square en_passant = game.ep_square[game.game_ply];
  const SquareSet targets = enemies | kPlacement.bit[en_passant];
  const SquareSet pawns = game.piece_sets[piece_code(kColour, kPawn)];
  unsigned slots =
      add_slots<kColour>(0, pawns_reaching<kColour>(pawns, targets) | (pawns & kPromotingRank));
  slots = add_reaching<kColour>(slots, game.piece_sets[piece_code(kColour, kKnight)], kReach.knight,
                                enemies);
  slots = add_reaching<kColour>(slots, game.piece_sets[piece_code(kColour, kBishop)],
                                kReach.diagonals, enemies);
  slots = add_reaching<kColour>(slots, game.piece_sets[piece_code(kColour, kRook)], kReach.lines,
                                enemies);
  slots = add_reaching<kColour>(slots, game.piece_sets[piece_code(kColour, kQueen)], kReach.queen,
                                enemies);
  slots = add_reaching<kColour>(slots, game.piece_sets[piece_code(kColour, kKing)], kReach.king,
                                enemies);
  const SquareSet occupied = enemies | colour_set(kColour);
  for (; slots != 0; slots &= slots - 1) {
    const Square from = game.pieces[kColour][__builtin_ctz(slots)];
    switch (kind_of(game.board[from])) {
      case kPawn: pawn_moves<kColour, true>(out, from, en_passant); break;
      case kKnight:
        jump_captures<kColour>(out, out.policy.template piece<kKnight>(from), from, knight_jumps);
        break;
      case kBishop:
        slider_captures<kColour>(out, out.policy.template piece<kBishop>(from), from, enemies,
                                 occupied, kBishopDirections);
        break;
      case kRook:
        slider_captures<kColour>(out, out.policy.template piece<kRook>(from), from, enemies,
                                 occupied, kRookDirections);
        break;
      case kQueen:
        slider_captures<kColour>(out, out.policy.template piece<kQueen>(from), from, enemies,
                                 occupied, kQueenDirections);
        break;
      default:
        jump_captures<kColour>(out, out.policy.template piece<kKing>(from), from, queen_steps);
        break;
    }
  }
  policy = out.policy;
  return out.count();
}

// True when the squares that castling on a side needs empty are empty: the three nearest the
// king on the board, the others (when there are any) on the piece sets.
inline bool castling_squares_empty(const CastlingSide& side) {
  if (((game.board[side.near[0]] | game.board[side.near[1]] | game.board[side.near[2]]) &
       side.near_mask) != 0)
    return false;
  return side.far == 0 || ((colour_set(kBlack) | colour_set(kWhite)) & side.far) == 0;
}

// Every pseudo-legal move of the side to move, piece by piece in slot order, then castling.
template <int kColour, class Policy>
int generate_all(Move* list, Policy& policy) {
  Writer<Policy> out{list, list + 1, policy};
  const int number = game.pieces_number[kColour];
  const Square en_passant = game.ep_square[game.game_ply];
  for (int slot = 1; slot <= number; ++slot) {
    const Square from = game.pieces[kColour][slot];
    if (from == 0) continue;
    switch (kind_of(game.board[from])) {
      case kPawn: pawn_moves<kColour, false>(out, from, en_passant); break;
      case kKnight: {
        const auto piece = out.policy.template piece<kKnight>(from);
#pragma GCC unroll 8
        for (const int step : knight_jumps) step_move<kColour, false>(out, piece, from, step);
        break;
      }
      case kBishop: {
        const auto piece = out.policy.template piece<kBishop>(from);
        for (const RayStep& ray : kBishopRays) ray_moves<kColour>(out, piece, from, ray);
        break;
      }
      case kRook: {
        const auto piece = out.policy.template piece<kRook>(from);
        for (const RayStep& ray : kRookRays) ray_moves<kColour>(out, piece, from, ray);
        break;
      }
      case kQueen: {
        const auto piece = out.policy.template piece<kQueen>(from);
        for (const RayStep& ray : kQueenRays) ray_moves<kColour>(out, piece, from, ray);
        break;
      }
      case kKing: {
        const auto piece = out.policy.template piece<kKing>(from);
#pragma GCC unroll 8
        for (const int step : queen_steps) step_move<kColour, false>(out, piece, from, step);
        break;
      }
      default: break;
    }
  }

  constexpr int kKingside = kColour == kWhite ? kWhiteKingside : kBlackKingside;
  constexpr int kQueenside = kColour == kWhite ? kWhiteQueenside : kBlackQueenside;
  const int castling = game.castle_status[game.game_ply];
  const CastlingSide* const sides = game.castling_setup.side + castling_index(kColour, 1);
  if ((castling & kKingside) != 0 && castling_squares_empty(sides[0]))
    out.castling(sides[0], kKingsideCastling);
  if ((castling & kQueenside) != 0 && castling_squares_empty(sides[1]))
    out.castling(sides[1], kQueensideCastling);
  policy = out.policy;
  return out.count();
}

// The moves of the side to move into entries 1..n of list (with captures_only, only captures,
// en passant included, and promotions), each scored by the policy; returns n.
template <bool kCapturesOnly, class Policy>
inline int generate_moves_with(Move* list, Policy& policy) {
  if (kCapturesOnly)
    return game.active_color == kWhite ? generate_captures<kWhite>(list, policy)
                                       : generate_captures<kBlack>(list, policy);
  return game.active_color == kWhite ? generate_all<kWhite>(list, policy)
                                     : generate_all<kBlack>(list, policy);
}
template <class Policy>
inline int generate_moves_with(Move* list, bool captures_only, Policy& policy) {
  return captures_only ? generate_moves_with<true>(list, policy)
                       : generate_moves_with<false>(list, policy);
}

}  // namespace tavik::generation
