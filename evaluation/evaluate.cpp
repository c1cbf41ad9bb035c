#include "evaluation/evaluate.h"

#include <cstdint>

#include "evaluation/tables.h"
#include "frontend/uci.h"
#include "position/draw_rules.h"
#include "position/position.h"
#include "search/search_state.h"
#include "search/time_management.h"

namespace tavik {

namespace {

// The bits of the castling word that are all clear when the colour has no right left and
// neither colour has castled.
constexpr int kNoCastlingMask[2] = {60, 51};
// The square before the a-file square of each colour's back rank (a8 - 1, a1 - 1).
constexpr Square kBackRankBase[2] = {90, 20};
// The d-file squares of each colour's relative ranks 2 and 3 (the e-file is one further).
constexpr Square kCentreHome[2] = {84, 34};
constexpr Square kCentreFront[2] = {74, 44};

// The weights of one game phase, gathered so that a call reads them through one pointer.
struct PhaseWeights {
  int castled;
  int lost_castling;
  int shield_gap;
  int shield_missing;
  int rook_seventh;
  int backward[9];  // by relative rank: nothing on relative rank 2 in the opening
  int isolated;
  int backward_open;
  int isolated_open;
  int doubled;
  int passed_factor;
  int protected_passer;
  int centre_block;
};

constexpr PhaseWeights make_weights(int phase) {
  PhaseWeights w{};
  w.castled = castled_bonus[phase];
  w.lost_castling = lost_castling_penalty[phase];
  w.shield_gap = shield_gap_penalty[phase];
  w.shield_missing = shield_missing_penalty[phase];
  w.rook_seventh = rook_seventh_bonus[phase];
  for (int rr = 0; rr <= 8; ++rr)
    w.backward[rr] = phase == kOpening && rr == 2 ? 0 : backward_pawn_penalty[phase];
  w.isolated = isolated_pawn_penalty[phase];
  w.backward_open = backward_open_penalty[phase];
  w.isolated_open = isolated_open_penalty[phase];
  w.doubled = doubled_pawn_penalty[phase];
  w.passed_factor = passed_pawn_factor[phase];
  w.protected_passer = protected_passer_bonus[phase];
  w.centre_block = centre_block_penalty[phase];
  return w;
}
constexpr PhaseWeights kPhaseWeights[3] = {make_weights(kOpening), make_weights(kMiddleGame),
                                           make_weights(kEndGame)};

// A set of the 64 squares, one bit per square: bit (rank - 1) x 8 + file - 1.
using SquareSet = std::uint64_t;

constexpr SquareSet file_set(int file) {
  return file >= 1 && file <= 8 ? SquareSet{0x0101010101010101} << (file - 1) : 0;
}

// Per cell of the mailbox: its piece-square values with the material folded in where it is
// fixed, its relative ranks, its bit, and the pawn-structure sets of a pawn standing on it.
// Border cells hold 0 everywhere.
struct SquareData {
  std::int16_t pawn[2][kBoardCells];          // 100 + pawn_table[file][relative rank]
  std::int16_t pawn_advance[2][kBoardCells];  // pawn_table[file][relative rank]
  std::int16_t knight[kBoardCells];           // 300 + knight_table[file][rank]
  std::int16_t bishop[kBoardCells];           // 300 + bishop_table[file][rank]
  std::int16_t king[2][kBoardCells];          // king_table[file][relative rank]
  std::int16_t king_endgame[kBoardCells];     // king_endgame_table[file][rank]
  std::int8_t relative[2][kBoardCells];       // relative rank per colour
  std::int8_t bit_index[kBoardCells];
  SquareSet bit[kBoardCells];
  SquareSet file[kBoardCells];       // the square's file
  SquareSet neighbours[kBoardCells]; // the two files beside it
  // A pawn of the colour here is backward unless an own pawn stands in this set: the files
  // beside it, up to its own relative rank. A pawn on relative rank 7 or 8 never is (the set
  // is full then).
  SquareSet support[2][kBoardCells];
  // An enemy pawn in this set stops a pawn of the colour here from being passed: its own
  // file, and the files beside it beyond its relative rank.
  SquareSet stoppers[2][kBoardCells];
};

constexpr SquareData make_square_data() {
  SquareData d{};
  for (int rank = 1; rank <= 8; ++rank) {
    for (int file = 1; file <= 8; ++file) {
      const Square q = square_of(file, rank);
      const int index = (rank - 1) * 8 + file - 1;
      d.bit_index[q] = static_cast<std::int8_t>(index);
      d.bit[q] = SquareSet{1} << index;
      d.file[q] = file_set(file);
      d.neighbours[q] = file_set(file - 1) | file_set(file + 1);
      for (int c = kBlack; c <= kWhite; ++c) {
        const int rr = relative_rank[c][rank];
        d.pawn[c][q] = static_cast<std::int16_t>(material_value[kPawn] + pawn_table[file][rr]);
        d.pawn_advance[c][q] = static_cast<std::int16_t>(pawn_table[file][rr]);
        d.king[c][q] = static_cast<std::int16_t>(king_table[file][rr]);
        d.relative[c][q] = static_cast<std::int8_t>(rr);
        SquareSet support = 0;
        SquareSet stoppers = file_set(file);
        for (int other_rank = 1; other_rank <= 8; ++other_rank) {
          const SquareSet row = SquareSet{0xff} << ((other_rank - 1) * 8);
          const int other_rr = relative_rank[c][other_rank];
          if (other_rr <= rr) support |= d.neighbours[q] & row;
          if (other_rr > rr) stoppers |= d.neighbours[q] & row;
        }
        d.support[c][q] = rr >= 7 ? ~SquareSet{0} : support;
        d.stoppers[c][q] = stoppers;
      }
      d.knight[q] = static_cast<std::int16_t>(material_value[kKnight] + knight_table[file][rank]);
      d.bishop[q] = static_cast<std::int16_t>(material_value[kBishop] + bishop_table[file][rank]);
      d.king_endgame[q] = static_cast<std::int16_t>(king_endgame_table[file][rank]);
    }
  }
  return d;
}
constexpr SquareData kSquare = make_square_data();

// The number of squares of a set that lie on one file, the file's lowest square at bit
// `shift`.
inline int count_on_file(SquareSet set, int shift) {
  const SquareSet column = (set >> shift) & SquareSet{0x0101010101010101};
  return static_cast<int>((column * SquareSet{0x0101010101010101}) >> 56);
}

// The relative rank, seen from colour c, of c's pawn on a file that stands nearest c's own
// back rank, but at most 7: 7 when c has no pawn there (files 0 and 9 included) or only one
// on its relative rank 8. pawns_on_file holds c's pawns of that file.
template <int c>
inline int rear_pawn(SquareSet pawns_on_file) {
  if (pawns_on_file == 0) return 7;
  int rr;
  if constexpr (c == kWhite) {
    rr = (__builtin_ctzll(pawns_on_file) >> 3) + 1;
  } else {
    rr = 8 - ((63 - __builtin_clzll(pawns_on_file)) >> 3);
  }
  return rr < 7 ? rr : 7;
}

// The relative rank, seen from colour c, of the enemy pawn on a file that stands nearest the
// enemy's own back rank; 2 when the enemy has none there. enemy_on_file holds them.
template <int c>
inline int enemy_rear_pawn(SquareSet enemy_on_file) {
  return 9 - rear_pawn<c ^ 1>(enemy_on_file);
}

// The pieces of one colour as the survey pass sorts them: by kind (7 gathers the empty slots
// of the list), in slot order within a kind, with their slot numbers, and the set of squares
// of each kind.
struct ColourPieces {
  int count[8];
  SquareSet set[8];
  int square[8][16];
  int slot[8][16];
};

// Sorts the pieces of colour c by kind.
template <int c>
inline void survey_colour(ColourPieces& s) {
  for (int kind = 0; kind < 8; ++kind) {
    s.count[kind] = 0;
    s.set[kind] = 0;
  }
  const int number = pieces_number[c];
  for (int k = 1; k <= number; ++k) {
    const Square q = pieces[c][k];
    // An empty slot holds square 0, a border cell: kind 7 and no bit.
    const int kind = kind_of(board[q]);
    const int index = s.count[kind]++;
    s.square[kind][index] = q;
    s.slot[kind][index] = k;
    s.set[kind] |= kSquare.bit[q];
  }
}

// The marks that backward pawns leave on the squares in front of them: one bit per square and
// colour, with the slot of the pawn that left it (read only where the bit is set).
struct Marks {
  SquareSet bits[2];
  int slot[2][64];
};

// The pawn terms, exactly, for a pawn on its relative rank 1 or 8 (only a set-up position
// can have one): there the sets of SquareData do not express the rules.
template <int c>
int score_odd_pawn(Square q, SquareSet own, SquareSet enemy, const PhaseWeights& w, int slot,
                   Marks& marks) {
  const int f = file_of[q];
  const int rr = kSquare.relative[c][q];
  const auto own_rear = [&](int x) { return rear_pawn<c>(own & file_set(x)); };
  const auto enemy_rear = [&](int x) { return enemy_rear_pawn<c>(enemy & file_set(x)); };
  int value = kSquare.pawn[c][q];
  const int right = own_rear(f + 1);
  const int left = own_rear(f - 1);
  const bool backward = right > rr && left > rr;
  bool isolated = false;
  const bool no_enemy_pawn = (enemy & file_set(f)) == 0;
  if (backward) {
    value += w.backward[rr];
    const int bit = kSquare.bit_index[q + (c == kWhite ? 10 : -10)];
    marks.bits[c] |= SquareSet{1} << bit;
    marks.slot[c][bit] = slot;
    isolated = (own & (file_set(f - 1) | file_set(f + 1))) == 0;
    if (isolated) value += w.isolated;
    if (no_enemy_pawn) value += w.backward_open + (isolated ? w.isolated_open : 0);
  }
  value += w.doubled * (count_on_file(own, f - 1) - 1);
  if (no_enemy_pawn && rr >= enemy_rear(f - 1) && rr >= enemy_rear(f + 1)) {
    value += w.passed_factor * kSquare.pawn_advance[c][q];
    const int rear = own_rear(f);
    if (!isolated && (rear - right == 1 || rear - left == 1)) value += w.protected_passer;
  }
  return value;
}

// Scores the pawns of colour c for their own side and leaves their marks.
template <int c>
inline int score_pawns(const ColourPieces& pieces_of, SquareSet own, SquareSet enemy,
                       const PhaseWeights& w, Marks& marks) {
  constexpr int kForward = c == kWhite ? 10 : -10;
  int value = 0;
  const int number = pieces_of.count[kPawn];
  for (int i = 0; i < number; ++i) {
    const Square q = pieces_of.square[kPawn][i];
    const int rr = kSquare.relative[c][q];
    if (rr == 1 || rr == 8) {
      value += score_odd_pawn<c>(q, own, enemy, w, pieces_of.slot[kPawn][i], marks);
      continue;
    }
    const SquareSet file = kSquare.file[q];
    const bool backward = (own & kSquare.support[c][q]) == 0;
    const bool isolated = backward && (own & kSquare.neighbours[q]) == 0;
    const bool no_enemy_pawn = (enemy & file) == 0;
    int pawn = kSquare.pawn[c][q];
    if (backward) {
      // The mark goes on the square in front; its slot entry is only read with its bit.
      const int bit = kSquare.bit_index[q + kForward];
      marks.bits[c] |= SquareSet{1} << bit;
      marks.slot[c][bit] = pieces_of.slot[kPawn][i];
      pawn += w.backward[rr] + (isolated ? w.isolated : 0);
      if (no_enemy_pawn) pawn += w.backward_open + (isolated ? w.isolated_open : 0);
    }
    // Every pawn of a file with n pawns pays the doubled penalty n - 1 times.
    const SquareSet others = own & file & ~kSquare.bit[q];
    if (others != 0) pawn += w.doubled * count_on_file(others, file_of[q] - 1);
    if (no_enemy_pawn && (enemy & kSquare.stoppers[c][q]) == 0) {
      pawn += w.passed_factor * kSquare.pawn_advance[c][q];
      if (!isolated) {
        const int f = file_of[q];
        const int rear = rear_pawn<c>(own & file);
        if (rear - rear_pawn<c>(own & file_set(f + 1)) == 1 ||
            rear - rear_pawn<c>(own & file_set(f - 1)) == 1) {
          pawn += w.protected_passer;
        }
      }
    }
    value += pawn;
  }
  return value;
}

// The value of the marks on square q that a knight or bishop of colour c in slot k collects
// (white-view, already signed): white's pieces are scored first, so a black piece sees every
// white mark, and within a colour only the marks of pawns in earlier slots count.
template <int c>
inline int collected_marks(const Marks& marks, Square q, int k) {
  const int bit = kSquare.bit_index[q];
  int value = 0;
  if ((marks.bits[kWhite] >> bit) & 1u) {
    if (c == kBlack || marks.slot[kWhite][bit] < k) value += weak_square_mark;
  }
  if (c == kBlack && ((marks.bits[kBlack] >> bit) & 1u) && marks.slot[kBlack][bit] < k)
    value -= weak_square_mark;
  return value;
}

// Scores the king of colour c on square q for its own side (opening and middle game).
template <int c>
inline int score_king(Square q, SquareSet own, const PhaseWeights& w) {
  const int f = file_of[q];
  const int rr = kSquare.relative[c][q];
  int value = kSquare.king[c][q];
  const int castling = castle_status[game_ply];
  if (castling & castled_flag[c]) {
    value += w.castled;
  } else if ((castling & kNoCastlingMask[c]) == 0) {
    value += w.lost_castling;
  }
  for (int x = f - 1; x <= f + 1; ++x) {
    const SquareSet on_file = own & file_set(x);
    const int p = rear_pawn<c>(on_file);
    if (on_file == 0 || p <= rr) {
      value += w.shield_missing;
    } else {
      value += w.shield_gap * (p - rr - 1);
    }
  }
  return value;
}

// True when colour c's queen has left its home square while a minor piece's home square
// of its back rank is still undisturbed.
inline bool queen_out_early(int c) {
  const Square base = kBackRankBase[c];
  return moved[base + 4] != 0 &&
         (moved[base + 2] == 0 || moved[base + 3] == 0 || moved[base + 6] == 0 ||
          moved[base + 7] == 0);
}

// The centre-block terms of colour c, for its own side.
inline int score_centre_block(int c, const PhaseWeights& w) {
  int value = 0;
  for (int step = 0; step < 2; ++step) {
    const PieceCode front = board[kCentreFront[c] + step];
    if (moved[kCentreHome[c] + step] == 0 && front != kEmpty && color_of(front) == c) {
      value += w.centre_block;
    }
  }
  return value;
}

// Scores every piece of colour c; returns its terms in its own favour and adds the marks its
// knights and bishops collect (already signed) to marks_collected.
template <int c>
inline int score_colour(const ColourPieces& own_pieces, const ColourPieces& enemy_pieces,
                        int phase, const PhaseWeights& w, Marks& marks, int& marks_collected) {
  const SquareSet own = own_pieces.set[kPawn];
  const SquareSet enemy = enemy_pieces.set[kPawn];
  const SquareSet heavy = own_pieces.set[kRook] | own_pieces.set[kQueen];
  int value = score_pawns<c>(own_pieces, own, enemy, w, marks);

  for (int i = 0; i < own_pieces.count[kKnight]; ++i) {
    const Square q = own_pieces.square[kKnight][i];
    value += kSquare.knight[q];
    marks_collected += collected_marks<c>(marks, q, own_pieces.slot[kKnight][i]);
  }
  const int bishops = own_pieces.count[kBishop];
  const int pair = phase != kOpening && bishops == 2 ? bishop_pair_bonus : 0;
  for (int i = 0; i < bishops; ++i) {
    const Square q = own_pieces.square[kBishop][i];
    value += kSquare.bishop[q] + pair;
    marks_collected += collected_marks<c>(marks, q, own_pieces.slot[kBishop][i]);
  }
  for (int i = 0; i < own_pieces.count[kRook]; ++i) {
    const Square q = own_pieces.square[kRook][i];
    const SquareSet file = kSquare.file[q];
    value += material_value[kRook];
    if (kSquare.relative[c][q] == 7) value += w.rook_seventh;
    if ((own & file) == 0) value += (enemy & file) == 0 ? rook_open_file_bonus + rook_clear_file_bonus
                                                        : rook_open_file_bonus;
    if ((heavy & file & ~kSquare.bit[q]) != 0) value += heavy_file_bonus;
  }
  const int queens = own_pieces.count[kQueen];
  if (queens != 0) {
    const int early = phase == kOpening && queen_out_early(c) ? early_queen_penalty : 0;
    for (int i = 0; i < queens; ++i) {
      const Square q = own_pieces.square[kQueen][i];
      value += material_value[kQueen] + early;
      if ((heavy & kSquare.file[q] & ~kSquare.bit[q]) != 0) value += heavy_file_bonus;
    }
  }
  const int kings = own_pieces.count[kKing];
  if (phase == kEndGame) {
    for (int i = 0; i < kings; ++i) value += kSquare.king_endgame[own_pieces.square[kKing][i]];
  } else {
    for (int i = 0; i < kings; ++i) value += score_king<c>(own_pieces.square[kKing][i], own, w);
    value += score_centre_block(c, w);
  }
  return value;
}

// The game phase by the rule of game_phase.
inline int current_phase() {
  if (piece_count < 5) return kEndGame;
  const int castling = castle_status[game_ply];
  if ((castling & (kWhiteCastled | kBlackCastled)) != 0 || game_ply > 20) return kMiddleGame;
  for (int c = kBlack; c <= kWhite; ++c) {
    if ((castling & kNoCastlingMask[c]) != 0) continue;
    const Square base = kBackRankBase[c];
    const int disturbed = (moved[base + 2] != 0) + (moved[base + 3] != 0) +
                          (moved[base + 4] != 0) + (moved[base + 5] != 0) +
                          (moved[base + 6] != 0) + (moved[base + 7] != 0);
    if (disturbed >= 3) return kMiddleGame;
  }
  return kOpening;
}

// Sum of two ints as 32-bit two's complement arithmetic gives it.
inline int wrapping_sum(int a, int b) {
  return static_cast<int>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

// Six times an int as 32-bit two's complement arithmetic gives it.
inline int wrapping_six_times(int a) {
  return static_cast<int>(6u * static_cast<std::uint32_t>(a));
}

}  // namespace

// The score of the current position from the side to move's point of view.
int evaluate() {
  ColourPieces survey[2];
  survey_colour<kBlack>(survey[kBlack]);
  survey_colour<kWhite>(survey[kWhite]);
  const int phase = current_phase();
  const PhaseWeights& w = kPhaseWeights[phase];

  Marks marks;
  marks.bits[kBlack] = marks.bits[kWhite] = 0;
  int score = 0;
  const int white = score_colour<kWhite>(survey[kWhite], survey[kBlack], phase, w, marks, score);
  const int black = score_colour<kBlack>(survey[kBlack], survey[kWhite], phase, w, marks, score);
  score += white - black;

  // End-game trades: pressing on when ahead, avoiding them when behind (white's view).
  if (phase == kEndGame && piece_count < start_piece_count) {
    if (score < -150) {
      score += trade_behind_penalty;
    } else if (score > -80) {
      score += trade_ahead_bonus;
    }
  }

  // Repetition: with a clear white lead and time in hand, repeating costs.
  if (score > 150) {
    const int time_left =
        computer_color == kWhite ? wrapping_sum(btime, wrapping_six_times(binc))
                                 : wrapping_sum(wtime, wrapping_six_times(winc));
    if (time_left > wrapping_six_times(base_time)) score -= repetition_penalty * repetition_count;
  }

  return active_color == kWhite ? score : -score;
}

}  // namespace tavik
