#include "position/movegen.h"

#include <bit>
#include <cstddef>
#include <cstring>
#include <initializer_list>

#include "position/placement.h"
#include "position/reach.h"
#include "position/position.h"

namespace tavik {

namespace {

// A piece's steps in the order of its direction slots, taken from the movement tables.
struct StepList {
  int count;
  int step[8];
};

constexpr StepList make_steps(PieceCode code) {
  StepList list{};
  for (int slot = 1; slot <= 8; ++slot) {
    const int direction = piece_moves[code].slot[slot];
    if (direction != 0) list.step[list.count++] = directions[direction];
  }
  return list;
}

// The steps of each kind of piece in the order of its direction slots: the walks below use
// these, and they must be the ones of the movement tables.
constexpr int kBishopSteps[4] = {11, -9, -11, 9};
constexpr int kRookSteps[4] = {10, 1, -10, -1};

template <int kCount>
constexpr bool same_steps(const StepList& list, const int (&steps)[kCount]) {
  if (list.count != kCount) return false;
  for (int index = 0; index < kCount; ++index)
    if (list.step[index] != steps[index]) return false;
  return true;
}

constexpr bool steps_match_tables() {
  for (int colour = kBlack; colour <= kWhite; ++colour) {
    if (!same_steps(make_steps(piece_code(colour, kKnight)), knight_jumps)) return false;
    if (!same_steps(make_steps(piece_code(colour, kBishop)), kBishopSteps)) return false;
    if (!same_steps(make_steps(piece_code(colour, kRook)), kRookSteps)) return false;
    if (!same_steps(make_steps(piece_code(colour, kQueen)), queen_steps)) return false;
    if (!same_steps(make_steps(piece_code(colour, kKing)), queen_steps)) return false;
  }
  constexpr int kWhitePawnSteps[4] = {10, 20, 11, 9};
  constexpr int kBlackPawnSteps[4] = {-10, -20, -9, -11};
  return same_steps(make_steps(piece_code(kWhite, kPawn)), kWhitePawnSteps) &&
         same_steps(make_steps(piece_code(kBlack, kPawn)), kBlackPawnSteps);
}
static_assert(steps_match_tables());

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
constexpr TargetTables kTargets = make_target_tables();

// Writes the fields of one entry; the ordering score is left as it was.
inline void put_move(Move& entry, Square from, Square to, int type, PieceCode captured,
                     PieceSlot captured_slot, PieceCode promotion) {
  static_assert(std::endian::native == std::endian::little);
  // from, to, type, captured and code fill the first eight bytes; promotion and
  // captured_slot the next two (the two after them are padding).
  static_assert(offsetof(Move, code) == 4 && offsetof(Move, promotion) == 8 &&
                offsetof(Move, captured_slot) == 9 && offsetof(Move, score) == 12);
  const std::uint64_t head =
      static_cast<std::uint64_t>(from) | static_cast<std::uint64_t>(to) << 8 |
      static_cast<std::uint64_t>(type) << 16 | static_cast<std::uint64_t>(captured) << 24 |
      static_cast<std::uint64_t>(static_cast<std::uint32_t>(move_code(from, to, promotion))) << 32;
  const std::uint16_t tail =
      static_cast<std::uint16_t>(promotion | static_cast<unsigned>(captured_slot) << 8);
  unsigned char* const bytes = reinterpret_cast<unsigned char*>(&entry);
  std::memcpy(bytes, &head, sizeof head);
  std::memcpy(bytes + 8, &tail, sizeof tail);
}

// The first eight bytes of a normal move from one square to another without a capture:
// from, to, type 0, captured 0 and the code from + 256 x to.
constexpr std::uint64_t move_head(Square from, Square to) {
  return static_cast<std::uint64_t>(from) | static_cast<std::uint64_t>(to) << 8 |
         static_cast<std::uint64_t>(from + 256 * to) << 32;
}
// What one more step along a ray adds to that head (to grows by the step in both fields).
constexpr std::uint64_t head_step(int step) {
  return static_cast<std::uint64_t>(static_cast<std::int64_t>(step) * 0x10000000100);
}
static_assert(move_head(35, 45) + head_step(10) == move_head(35, 55));
static_assert(move_head(55, 45) + head_step(-10) == move_head(55, 35));

// The list being filled: entries are appended from entry 1 on.
struct Writer {
  Move* list;
  Move* next;
  // Writes an entry from its first eight bytes and its promotion and captured_slot bytes.
  void put(std::uint64_t head, unsigned tail) {
    unsigned char* const bytes = reinterpret_cast<unsigned char*>(next++);
    const std::uint16_t tail_bytes = static_cast<std::uint16_t>(tail);
    std::memcpy(bytes, &head, sizeof head);
    std::memcpy(bytes + 8, &tail_bytes, sizeof tail_bytes);
  }
  void quiet(std::uint64_t head) { put(head, 0); }
  // A capture of the piece on to: the victim in the captured byte, its slot after promotion.
  void capture(std::uint64_t head, Square to, PieceCode victim) {
    put(head | static_cast<std::uint64_t>(victim) << 24,
        static_cast<unsigned>(pieces_ptr[to]) << 8);
  }
  int count() const { return static_cast<int>(next - list) - 1; }
};

// One step of a knight or the king.
template <int kColour, bool kCapturesOnly>
inline void step_move(Writer& out, Square from, int step) {
  const Square to = from + step;
  const PieceCode target = board[to];
  if (target == kEmpty) {
    if (!kCapturesOnly) out.quiet(move_head(from, to));
  } else if (kTargets.capturable[kColour][target]) {
    out.capture(move_head(from, to), to, target);
  }
}

// The captures of a knight or the king, in the order of its steps: the targets are looked up
// first and only the captures are then written.
template <int kColour>
inline void jump_captures(Writer& out, Square from, const int (&steps)[8]) {
  unsigned hits = 0;
  for (int d = 0; d < 8; ++d)
    hits |= static_cast<unsigned>(kTargets.capturable[kColour][board[from + steps[d]]]) << d;
  for (; hits != 0; hits &= hits - 1) {
    const Square to = from + steps[__builtin_ctz(hits)];
    out.capture(move_head(from, to), to, board[to]);
  }
}

// A slider's ray, nearest square first, up to the first piece.
template <int kColour, bool kCapturesOnly>
inline void ray_moves(Writer& out, Square from, int step) {
  Square to = from + step;
  PieceCode target = board[to];
  if (kCapturesOnly) {
    while (target == kEmpty) target = board[to += step];
    if (kTargets.capturable[kColour][target]) out.capture(move_head(from, to), to, target);
    return;
  }
  std::uint64_t head = move_head(from, to);
  const std::uint64_t advance = head_step(step);
  while (target == kEmpty) {
    out.quiet(head);
    head += advance;
    to += step;
    target = board[to];
  }
  if (kTargets.capturable[kColour][target]) out.capture(head, to, target);
}

// A pawn's move to a square: four promotion entries (bishop, queen, rook, knight) on the
// last rank, otherwise one entry.
template <int kColour>
inline void pawn_move(Writer& out, Square from, Square to, PieceCode captured,
                      PieceSlot captured_slot) {
  if (rank_of[to] == relative_rank[kColour][8]) {
    for (int kind : {kBishop, kQueen, kRook, kKnight})
      put_move(*out.next++, from, to, kPromotion, captured, captured_slot,
               piece_code(kColour, kind));
  } else {
    put_move(*out.next++, from, to, kNormalMove, captured, captured_slot, 0);
  }
}

// The moves of a pawn in the order push, double push, captures (white north-east then
// north-west, black south-east then south-west).
template <int kColour, bool kCapturesOnly>
inline void pawn_moves(Writer& out, Square from) {
  constexpr int kForward = kColour == kWhite ? 10 : -10;
  constexpr int kFirstCapture = kColour == kWhite ? 11 : -9;
  constexpr int kSecondCapture = kColour == kWhite ? 9 : -11;
  constexpr int kLastRank = relative_rank[kColour][8];
  constexpr int kStartRank = relative_rank[kColour][2];

  const Square push = from + kForward;
  if (board[push] == kEmpty) {
    if (!kCapturesOnly || rank_of[push] == kLastRank) pawn_move<kColour>(out, from, push, 0, 0);
    if (!kCapturesOnly && rank_of[from] == kStartRank && board[push + kForward] == kEmpty)
      out.quiet(move_head(from, push + kForward));
  }
  const Square en_passant = ep_square[game_ply];
  for (const int step : {kFirstCapture, kSecondCapture}) {
    const Square to = from + step;
    const PieceCode target = board[to];
    if (kTargets.pawn_capturable[kColour][target]) {
      pawn_move<kColour>(out, from, to, target, pieces_ptr[to]);
    } else if (to == en_passant && target == kEmpty) {
      put_move(*out.next++, from, to, kEnPassant, piece_code(kColour ^ 1, kPawn),
               pieces_ptr[to - kForward], 0);
    }
  }
}

// The captures of a slider along the queen steps of the given indexes, nearest first, along
// the rays that have an enemy piece in reach. The first piece on a ray is found on the set of
// occupied squares; the ray yields a capture when that piece can be taken, just as the walk
// along the ray to its first piece finds.
template <int kColour, int kCount>
inline void slider_captures(Writer& out, Square from, SquareSet enemies, SquareSet occupied,
                            const int (&directions)[kCount]) {
  for (const int d : directions) {
    const SquareSet ray = kReach.ray[from][d];
    if ((enemies & ray) == 0) continue;
    const Square to = nearest_on_ray(d, ray & occupied);
    const PieceCode target = board[to];
    if (kTargets.capturable[kColour][target]) out.capture(move_head(from, to), to, target);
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

// The same pawn-target pairs as the per-square table of a pawn's two capture squares.
constexpr bool pawns_reaching_matches_table() {
  for (int colour = kBlack; colour <= kWhite; ++colour) {
    for (int p = 0; p < 64; ++p) {
      for (int t = 0; t < 64; ++t) {
        const SquareSet pawn = SquareSet{1} << p;
        const SquareSet target = SquareSet{1} << t;
        const bool fast = (colour == kWhite ? pawns_reaching<kWhite>(pawn, target)
                                            : pawns_reaching<kBlack>(pawn, target)) != 0;
        if (fast != ((kReach.pawn[colour][kPlacement.square[p]] & target) != 0)) return false;
      }
    }
  }
  return true;
}
static_assert(pawns_reaching_matches_table());

// Adds the slot numbers of colour kColour's pieces on the squares of a set to a mask of slot
// numbers (bit k for slot k).
template <int kColour>
inline unsigned add_slots(unsigned mask, SquareSet squares) {
  for (; squares != 0; squares &= squares - 1) {
    const Square from = kPlacement.square[__builtin_ctzll(squares)];
    mask |= 1u << (pieces_ptr[from] - piece_slot(kColour, 0));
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
    if ((targets & reach[from]) != 0) mask |= 1u << (pieces_ptr[from] - piece_slot(kColour, 0));
  }
  return mask;
}

// The captures and promotions of the side to move, piece by piece in slot order. Only the
// pieces that can reach a capture or a promotion are visited: their slots are gathered from
// the piece sets first, then taken in slot order, which gives the moves of the walk over every
// slot (a piece with nothing in reach adds no move).
template <int kColour>
int generate_captures(Move* list) {
  constexpr int kBishopDirections[4] = {1, 3, 5, 7};  // NE, SE, SW, NW in queen_steps
  constexpr int kRookDirections[4] = {0, 2, 4, 6};    // N, E, S, W
  constexpr int kQueenDirections[8] = {0, 1, 2, 3, 4, 5, 6, 7};
  constexpr SquareSet kPromotingRank =
      kColour == kWhite ? SquareSet{0xff} << 48 : SquareSet{0xff} << 8;
  Writer out{list, list + 1};
  const SquareSet enemies = colour_set(kColour ^ 1);  // a superset of those it can take
  const SquareSet targets = enemies | kPlacement.bit[ep_square[game_ply]];
  const SquareSet pawns = piece_sets[piece_code(kColour, kPawn)];
  unsigned slots = add_slots<kColour>(
      0, pawns_reaching<kColour>(pawns, targets) | (pawns & kPromotingRank));
  slots = add_reaching<kColour>(slots, piece_sets[piece_code(kColour, kKnight)], kReach.knight,
                                enemies);
  slots = add_reaching<kColour>(slots, piece_sets[piece_code(kColour, kBishop)],
                                kReach.diagonals, enemies);
  slots = add_reaching<kColour>(slots, piece_sets[piece_code(kColour, kRook)], kReach.lines,
                                enemies);
  slots = add_reaching<kColour>(slots, piece_sets[piece_code(kColour, kQueen)], kReach.queen,
                                enemies);
  slots = add_reaching<kColour>(slots, piece_sets[piece_code(kColour, kKing)], kReach.king,
                                enemies);
  const SquareSet occupied = enemies | colour_set(kColour);
  for (; slots != 0; slots &= slots - 1) {
    const Square from = pieces[kColour][__builtin_ctz(slots)];
    switch (kind_of(board[from])) {
      case kPawn:
        pawn_moves<kColour, true>(out, from);
        break;
      case kKnight:
        jump_captures<kColour>(out, from, knight_jumps);
        break;
      case kBishop:
        slider_captures<kColour>(out, from, enemies, occupied, kBishopDirections);
        break;
      case kRook:
        slider_captures<kColour>(out, from, enemies, occupied, kRookDirections);
        break;
      case kQueen:
        slider_captures<kColour>(out, from, enemies, occupied, kQueenDirections);
        break;
      default:
        jump_captures<kColour>(out, from, queen_steps);
        break;
    }
  }
  return out.count();
}

template <int kColour, bool kCapturesOnly>
int generate_for(Move* list) {
  if (kCapturesOnly) return generate_captures<kColour>(list);
  Writer out{list, list + 1};
  const int number = pieces_number[kColour];
  for (int slot = 1; slot <= number; ++slot) {
    const Square from = pieces[kColour][slot];
    if (from == 0) continue;
    switch (kind_of(board[from])) {
      case kPawn:
        pawn_moves<kColour, false>(out, from);
        break;
      case kKnight:
        for (const int step : knight_jumps) step_move<kColour, false>(out, from, step);
        break;
      case kBishop:
        for (const int step : kBishopSteps) ray_moves<kColour, false>(out, from, step);
        break;
      case kRook:
        for (const int step : kRookSteps) ray_moves<kColour, false>(out, from, step);
        break;
      case kQueen:
        for (const int step : queen_steps) ray_moves<kColour, false>(out, from, step);
        break;
      case kKing:
        for (const int step : queen_steps) step_move<kColour, false>(out, from, step);
        break;
      default:
        break;
    }
  }

  if (!kCapturesOnly) {
    constexpr Square kHome = kColour == kWhite ? kE1 : kE8;
    constexpr int kKingside = kColour == kWhite ? kWhiteKingside : kBlackKingside;
    constexpr int kQueenside = kColour == kWhite ? kWhiteQueenside : kBlackQueenside;
    const int castling = castle_status[game_ply];
    if ((castling & kKingside) != 0 && board[kHome + 1] == kEmpty && board[kHome + 2] == kEmpty)
      put_move(*out.next++, kHome, kHome + 2, kKingsideCastling, 0, 0, 0);
    if ((castling & kQueenside) != 0 && board[kHome - 1] == kEmpty &&
        board[kHome - 2] == kEmpty && board[kHome - 3] == kEmpty)
      put_move(*out.next++, kHome, kHome - 2, kQueensideCastling, 0, 0, 0);
  }
  return out.count();
}

}  // namespace

int generate_moves(Move* list, bool captures_only) {
  if (active_color == kWhite)
    return captures_only ? generate_for<kWhite, true>(list) : generate_for<kWhite, false>(list);
  return captures_only ? generate_for<kBlack, true>(list) : generate_for<kBlack, false>(list);
}

}  // namespace tavik
