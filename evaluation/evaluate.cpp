#include "evaluation/evaluate.h"

#include <cstdint>

#include "base/game_clock.h"
#include "evaluation/pawn_cache.h"
#include "evaluation/weights.h"
#include "position/draw_rules.h"
#include "position/placement.h"
#include "position/position.h"

namespace tavik {

int start_piece_count = 0;

namespace {

// The bits of the castling word that are all clear when the colour has no right left and
// neither colour has castled.
constexpr int kNoCastlingMask[2] = {60, 51};
// The square before the a-file square of each colour's back rank (a8 - 1, a1 - 1).
constexpr Square kBackRankBase[2] = {90, 20};
// The d-file squares of each colour's relative ranks 2 and 3 (the e-file is one further).
constexpr Square kCentreHome[2] = {84, 34};
constexpr Square kCentreFront[2] = {74, 44};

constexpr SquareSet make_file_set(int file) {
  return file >= 1 && file <= 8 ? SquareSet{0x0101010101010101} << (file - 1) : 0;
}
// The squares of each file 0..9; files 0 and 9, beside the board, are empty.
constexpr SquareSet kFileSets[10] = {make_file_set(0), make_file_set(1), make_file_set(2),
                                     make_file_set(3), make_file_set(4), make_file_set(5),
                                     make_file_set(6), make_file_set(7), make_file_set(8),
                                     make_file_set(9)};
inline SquareSet file_set(int file) { return kFileSets[file]; }

// Per cell of the mailbox: the piece-square values that the phase or a pawn's advance
// decides, its relative ranks, bit index and file, and the support set of a pawn standing on it.
// Border cells hold 0 everywhere.
struct SquareData {
  std::int16_t pawn_advance[2][kBoardCells];  // pawn_table[file][relative rank]
  std::int16_t king[2][kBoardCells];          // king_table[file][relative rank]
  std::int16_t king_endgame[kBoardCells];     // king_endgame_table[file][rank]
  std::int8_t relative[2][kBoardCells];       // relative rank per colour
  std::int8_t bit_index[kBoardCells];
  SquareSet file[kBoardCells];       // the square's file
  SquareSet neighbours[kBoardCells]; // the two files beside it
  // A pawn of the colour here is backward unless an own pawn stands in this set: the files
  // beside it, up to its own relative rank. A pawn on relative rank 7 or 8 never is (the set
  // is full then).
  SquareSet support[2][kBoardCells];
};

constexpr SquareData make_square_data() {
  SquareData d{};
  for (int rank = 1; rank <= 8; ++rank) {
    for (int file = 1; file <= 8; ++file) {
      const Square q = square_of(file, rank);
      const int index = (rank - 1) * 8 + file - 1;
      d.bit_index[q] = static_cast<std::int8_t>(index);
      d.file[q] = make_file_set(file);
      d.neighbours[q] = make_file_set(file - 1) | make_file_set(file + 1);
      for (int c = kBlack; c <= kWhite; ++c) {
        const int rr = relative_rank[c][rank];
        d.pawn_advance[c][q] = static_cast<std::int16_t>(pawn_table[file][rr]);
        d.king[c][q] = static_cast<std::int16_t>(king_table[file][rr]);
        d.relative[c][q] = static_cast<std::int8_t>(rr);
        SquareSet support = 0;
        for (int other_rank = 1; other_rank <= 8; ++other_rank) {
          const SquareSet row = SquareSet{0xff} << ((other_rank - 1) * 8);
          if (relative_rank[c][other_rank] <= rr) support |= d.neighbours[q] & row;
        }
        d.support[c][q] = rr >= 7 ? ~SquareSet{0} : support;
      }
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
constexpr int rear_pawn(SquareSet pawns_on_file) {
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

// The marks that backward pawns leave on the squares in front of them: one bit per square and
// colour. The pawn that left a mark stands right behind it.
struct Marks {
  SquareSet bits[2];
};

// The squares of a set and every square beyond them towards rank 8 (north) or rank 1 (south).
constexpr SquareSet fill_north(SquareSet set) {
  set |= set << 8;
  set |= set << 16;
  return set | set << 32;
}
constexpr SquareSet fill_south(SquareSet set) {
  set |= set >> 8;
  set |= set >> 16;
  return set | set >> 32;
}
// The squares on the files beside those of a set, on the same ranks.
constexpr SquareSet beside(SquareSet set) {
  return ((set << 1) & ~make_file_set(1)) | ((set >> 1) & ~make_file_set(8));
}
// The ranks 1 and 8, where only a set-up position can have pawns.
constexpr SquareSet kEdgeRanks = SquareSet{0xff} | SquareSet{0xff} << 56;
// Per colour, its relative rank 7.
constexpr SquareSet kRelativeRank7[2] = {SquareSet{0xff} << 8, SquareSet{0xff} << 48};

// The mailbox square of the lowest square of a set.
inline Square first_square(SquareSet set) { return kPlacement.square[__builtin_ctzll(set)]; }

// The pawn-structure terms of one colour, as counts that the weights of each phase multiply.
struct PawnCounts {
  int backward;           // backward pawns
  int backward_home;      // of them, those on their relative rank 2 (free in the opening)
  int isolated;           // backward pawns that are isolated as well
  int backward_open;      // backward pawns on a file without enemy pawns
  int isolated_open;      // isolated ones on such a file
  int doubled;            // per file with n pawns, n x (n - 1)
  int passed_advance;     // the pawn_table values of the passed pawns, summed
  int protected_passers;  // passed pawns that are not isolated and are supported from beside
};

// The pawn terms of the counts in one phase, for the colour's own side.
constexpr int pawn_terms_in_phase(const PawnCounts& n, int phase) {
  return backward_pawn_penalty[phase] *
             (n.backward - (phase == kOpening ? n.backward_home : 0)) +
         isolated_pawn_penalty[phase] * n.isolated +
         backward_open_penalty[phase] * n.backward_open +
         isolated_open_penalty[phase] * n.isolated_open +
         doubled_pawn_penalty[phase] * n.doubled +
         passed_pawn_factor[phase] * n.passed_advance +
         protected_passer_bonus[phase] * n.protected_passers;
}

// The number of squares in a set that holds few of them.
inline int count_squares(SquareSet set) {
  int count = 0;
  for (; set != 0; set &= set - 1) ++count;
  return count;
}

// Counts the pawn terms of a pawn on its relative rank 1 or 8 (only a set-up position can have
// one), but its material and table value and its doubled-pawn penalty: there the sets of the
// pawn-structure pass do not express the rules, so they are worked out one by one.
template <int c>
void count_edge_pawn(Square q, SquareSet own, SquareSet enemy, PawnCounts& n, Marks& marks) {
  const int f = file_of[q];
  const int rr = kSquare.relative[c][q];
  const auto own_rear = [&](int x) { return rear_pawn<c>(own & file_set(x)); };
  const auto enemy_rear = [&](int x) { return enemy_rear_pawn<c>(enemy & file_set(x)); };
  const int right = own_rear(f + 1);
  const int left = own_rear(f - 1);
  const bool backward = right > rr && left > rr;
  bool isolated = false;
  const bool no_enemy_pawn = (enemy & file_set(f)) == 0;
  if (backward) {
    ++n.backward;
    if (rr == 2) ++n.backward_home;
    const int bit = kSquare.bit_index[q + (c == kWhite ? 10 : -10)];
    marks.bits[c] |= SquareSet{1} << bit;
    isolated = (own & (file_set(f - 1) | file_set(f + 1))) == 0;
    if (isolated) ++n.isolated;
    if (no_enemy_pawn) {
      ++n.backward_open;
      if (isolated) ++n.isolated_open;
    }
  }
  if (no_enemy_pawn && rr >= enemy_rear(f - 1) && rr >= enemy_rear(f + 1)) {
    n.passed_advance += kSquare.pawn_advance[c][q];
    const int rear = own_rear(f);
    if (!isolated && (rear - right == 1 || rear - left == 1)) ++n.protected_passers;
  }
}

// Per colour, its relative rank 2.
constexpr SquareSet kRelativeRank2[2] = {SquareSet{0xff} << 48, SquareSet{0xff} << 8};

// Counts the pawn-structure terms of colour c (material and table values are in the placement
// values) and leaves the marks: the terms are worked out for all pawns at once on their sets.
template <int c>
inline PawnCounts count_pawn_terms(SquareSet own, SquareSet enemy, Marks& marks) {
  PawnCounts n{};
  if (own == 0) return n;

  const SquareSet edge = own & kEdgeRanks;
  const SquareSet pawns = own & ~kEdgeRanks;
  // Towards the colour's promotion rank.
  const auto forward_fill = [](SquareSet set) {
    return c == kWhite ? fill_north(set) : fill_south(set);
  };
  const SquareSet own_files = fill_north(own) | fill_south(own);
  const SquareSet enemy_files = fill_north(enemy) | fill_south(enemy);

  // Backward: no own pawn beside it on its relative rank or behind; never on relative
  // rank 7. Isolated: no own pawn on the files beside it at all (only counted when backward).
  const SquareSet backward = pawns & ~beside(forward_fill(own)) & ~kRelativeRank7[c];
  if (backward != 0) {
    const SquareSet isolated = backward & ~beside(own_files);
    n.backward = count_squares(backward);
    n.backward_home = count_squares(backward & kRelativeRank2[c]);
    n.isolated = count_squares(isolated);
    n.backward_open = count_squares(backward & ~enemy_files);
    n.isolated_open = count_squares(isolated & ~enemy_files);
    marks.bits[c] |= c == kWhite ? backward << 8 : backward >> 8;
  }

  // Doubled: every pawn of a file with n pawns pays n - 1 times.
  if ((own & (c == kWhite ? fill_north(own) << 8 : fill_south(own) >> 8)) != 0) {
    for (int f = 1; f <= 8; ++f) {
      const int count = count_on_file(own, f - 1);
      n.doubled += count * (count - 1);
    }
  }

  // Passed: no enemy pawn on its file, nor beside it further up the board.
  const SquareSet stopped =
      enemy_files | beside(c == kWhite ? fill_south(enemy) >> 8 : fill_north(enemy) << 8);
  for (SquareSet passed = pawns & ~stopped; passed != 0; passed &= passed - 1) {
    const Square q = first_square(passed);
    n.passed_advance += kSquare.pawn_advance[c][q];
    if ((own & kSquare.support[c][q]) == 0 && (own & kSquare.neighbours[q]) == 0) continue;
    const int f = file_of[q];
    const int rear = rear_pawn<c>(own & file_set(f));
    if (rear - rear_pawn<c>(own & file_set(f + 1)) == 1 ||
        rear - rear_pawn<c>(own & file_set(f - 1)) == 1) {
      ++n.protected_passers;
    }
  }

  for (SquareSet left = edge; left != 0; left &= left - 1)
    count_edge_pawn<c>(first_square(left), own, enemy, n, marks);
  return n;
}

// The value of the marks on square q that a knight or bishop of colour c in slot k (its
// pieces_ptr) collects (white-view, already signed): white's pieces are scored first, so a
// black piece sees every white mark, and within a colour only the marks of pawns in earlier
// slots count.
template <int c>
inline int collected_marks(const Marks& marks, Square q, int k) {
  const int bit = kSquare.bit_index[q];
  int value = 0;
  if ((marks.bits[kWhite] >> bit) & 1u) {
    if (c == kBlack || pieces_ptr[kPlacement.square[bit - 8]] < k) value += weak_square_mark;
  }
  if (c == kBlack && ((marks.bits[kBlack] >> bit) & 1u) &&
      pieces_ptr[kPlacement.square[bit + 8]] < k)
    value -= weak_square_mark;
  return value;
}

// The squares of the files whose bits (bit f - 1 for file f) are set.
inline SquareSet files_set(unsigned files) { return files * SquareSet{0x0101010101010101}; }

// The king shield of colour c's king on relative rank rr of file f, in a phase: per file
// f - 1, f and f + 1, the missing-pawn penalty when the colour has no pawn there ahead of the
// king, else the gap penalty per rank between the king and that file's rear pawn. rear holds
// the colour's rear pawn per file (0 when none), as the pawn cache entry keeps it.
template <int phase>
inline int shield_terms(const std::int8_t (&rear)[10], int f, int rr) {
  int value = 0;
  for (int x = f - 1; x <= f + 1; ++x) {
    const int p = rear[x];
    value += p <= rr ? shield_missing_penalty[phase] : shield_gap_penalty[phase] * (p - rr - 1);
  }
  return value;
}

// The pawn entry keeps the shield of a king on its back rank with the opening's weights; the
// middle game's are twice those.
static_assert(shield_gap_penalty[kMiddleGame] == 2 * shield_gap_penalty[kOpening] &&
              shield_missing_penalty[kMiddleGame] == 2 * shield_missing_penalty[kOpening]);

// Per phase (opening and middle game), colour and castling word: the castling term of a king
// of that colour, its own side's view (the castled bonus, or the penalty for no right left
// when nobody has castled). Per phase and file index 0..7: the table value of a king on its
// back rank there plus the three missing-pawn penalties that the entry's shield leaves out.
struct KingTerms {
  int castling[2][2][64];
  int home[2][8];
};
constexpr KingTerms make_king_terms() {
  KingTerms t{};
  for (int phase = kOpening; phase <= kMiddleGame; ++phase) {
    for (int c = kBlack; c <= kWhite; ++c) {
      for (int castling = 0; castling < 64; ++castling) {
        if (castling & castled_flag[c]) {
          t.castling[phase][c][castling] = castled_bonus[phase];
        } else if ((castling & kNoCastlingMask[c]) == 0) {
          t.castling[phase][c][castling] = lost_castling_penalty[phase];
        }
      }
    }
    for (int file = 1; file <= 8; ++file)
      t.home[phase][file - 1] = king_table[file][1] + 3 * shield_missing_penalty[phase];
  }
  return t;
}
constexpr KingTerms kKingTerms = make_king_terms();

// Scores the king of colour c on the square of bit index `bit` for its own side (opening and
// middle game); castling is the castling word of the position (0..63).
template <int c, int phase>
inline int score_king(int bit, int castling, const PawnEntry& pawn_terms) {
  const int value = kKingTerms.castling[phase][c][castling];
  const int file_index = bit & 7;
  // On its back rank (bits 0..7 for white, 56..63 for black) the entry has the shield worked
  // out (less the shield of no pawns, with the opening's weights).
  if (c == kWhite ? bit < 8 : bit >= 56) {
    const int shield = pawn_terms.home_shield[c][file_index];
    return value + kKingTerms.home[phase][file_index] +
           (phase == kMiddleGame ? 2 * shield : shield);
  }
  const Square q = kPlacement.square[bit];
  return value + kSquare.king[c][q] +
         shield_terms<phase>(pawn_terms.rear[c], file_index + 1, kSquare.relative[c][q]);
}

// Per phase (opening and middle game) and colour: the kings, own pawns and castling word last
// scored and the kings' terms, which depend on nothing else: most evaluations find them
// unchanged. No kings score 0.
struct KingMemo {
  SquareSet kings;
  SquareSet pawns;
  int castling;
  int value;
};
KingMemo king_memo[2][2];

// The terms of colour c's kings in a phase (opening or middle game).
template <int c, int phase>
inline int king_terms(SquareSet kings, int castling, const PawnEntry& pawn_terms) {
  KingMemo& memo = king_memo[phase][c];
  if (kings != memo.kings || pawn_terms.pawns[c] != memo.pawns || castling != memo.castling) {
    int value = 0;
    for (SquareSet left = kings; left != 0; left &= left - 1)
      value += score_king<c, phase>(__builtin_ctzll(left), castling, pawn_terms);
    memo.kings = kings;
    memo.pawns = pawn_terms.pawns[c];
    memo.castling = castling;
    memo.value = value;
  }
  return memo.value;
}

// True when colour c's queen has left its home square while a minor piece's home square
// of its back rank is still undisturbed.
inline bool queen_out_early(int c) {
  const Square base = kBackRankBase[c];
  return moved[base + 4] != 0 &&
         (moved[base + 2] == 0 || moved[base + 3] == 0 || moved[base + 6] == 0 ||
          moved[base + 7] == 0);
}

// The centre-block terms of colour c in a phase, for its own side.
template <int c, int phase>
inline int score_centre_block() {
  int value = 0;
  for (int step = 0; step < 2; ++step) {
    const PieceCode front = board[kCentreFront[c] + step];
    if (front != kEmpty && color_of(front) == c && moved[kCentreHome[c] + step] == 0) {
      value += centre_block_penalty[phase];
    }
  }
  return value;
}

// The marks that colour c's knights and bishops, on the squares `on_marks`, collect
// (white-view, already signed).
template <int c>
inline int marks_collected_by(const Marks& marks, SquareSet on_marks) {
  int value = 0;
  for (SquareSet left = on_marks; left != 0; left &= left - 1) {
    const Square q = first_square(left);
    value += collected_marks<c>(marks, q, pieces_ptr[q]);
  }
  return value;
}

// The rooks and queens of colour c with another one on their file, each getting the bonus:
// those with one above them and those with one below (with none of the first kind there is
// none of the second either).
inline int shared_file_bonus(SquareSet heavy) {
  const SquareSet below_another = heavy & fill_south(heavy >> 8);
  if (below_another == 0) return 0;
  const SquareSet shared = below_another | (heavy & fill_north(heavy << 8));
  return heavy_file_bonus * count_squares(shared);
}

// Per colour, the set of rooks and queens last scored and its shared_file_bonus: they move
// seldom, so most evaluations find their set unchanged. No rooks or queens score 0.
struct HeavyFileMemo {
  SquareSet heavy[2];
  int bonus[2];
};
HeavyFileMemo heavy_file_memo;

// shared_file_bonus of colour c's rooks and queens.
template <int c>
inline int heavy_file_terms(SquareSet heavy) {
  if (heavy != heavy_file_memo.heavy[c]) {
    heavy_file_memo.heavy[c] = heavy;
    heavy_file_memo.bonus[c] = shared_file_bonus(heavy);
  }
  return heavy_file_memo.bonus[c];
}

// Scores the pieces of colour c but its pawns' structure in a phase, in its own favour: the
// fixed values, then the terms of the rooks, queens, bishops and king, worked out on the piece
// sets. Each set-wide count equals the sum of the per-piece term over the pieces: a rook on
// its relative rank 7, a rook on a file without own pawns (and without any pawns), a rook or
// queen with another own rook or queen on its file, each queen out early, each bishop of a
// pair.
template <int c, int phase>
inline int score_colour(int castling, const PawnEntry& pawn_terms) {
  int value = placement_value[c];
  const SquareSet rooks = piece_sets[piece_code(c, kRook)];
  const SquareSet queens = piece_sets[piece_code(c, kQueen)];
  if (rooks != 0) {
    if ((rooks & kRelativeRank7[c]) != 0)
      value += rook_seventh_bonus[phase] * count_squares(rooks & kRelativeRank7[c]);
    const SquareSet open = rooks & ~files_set(pawn_terms.files[c]);
    if (open != 0) {
      value += rook_open_file_bonus * count_squares(open) +
               rook_clear_file_bonus * count_squares(open & ~files_set(pawn_terms.files[c ^ 1]));
    }
  }
  value += heavy_file_terms<c>(rooks | queens);
  if constexpr (phase == kOpening) {
    if (queens != 0 && queen_out_early(c)) value += early_queen_penalty * count_squares(queens);
  } else {
    // Exactly two bishops: each gets the pair bonus.
    const SquareSet bishops = piece_sets[piece_code(c, kBishop)];
    const SquareSet rest = bishops & (bishops - 1);
    if (rest != 0 && (rest & (rest - 1)) == 0) value += 2 * bishop_pair_bonus;
  }
  const SquareSet kings = piece_sets[piece_code(c, kKing)];
  if constexpr (phase == kEndGame) {
    for (SquareSet left = kings; left != 0; left &= left - 1)
      value += kSquare.king_endgame[first_square(left)];
  } else {
    value += king_terms<c, phase>(kings, castling, pawn_terms);
    value += score_centre_block<c, phase>();
  }
  return value;
}

// The back-rank shield and rear pawns of one colour's pawns, as the pawn cache entry keeps
// them.
struct ShieldStructure {
  std::uint8_t files;         // bit f - 1 for a file f that holds a pawn
  std::int8_t rear[10];       // per file 0..9: the relative rank of the rear pawn, at most 7
  std::int8_t home_shield[8]; // per file index: the shield of a king on relative rank 1
};

// The shield structure of colour c, file by file as the rules say: per file the relative rank
// of the pawn nearest the colour's back rank (0 when none, at most 7), and for a king on its
// relative rank 1 the sum over its file and the two beside it of the missing-pawn penalty (no
// pawn ahead of the king) or the gap penalty per empty rank before the rear pawn, less three
// missing-pawn penalties; the opening's weights.
template <int c>
constexpr ShieldStructure plain_shield_structure(SquareSet pawns) {
  constexpr int gap = shield_gap_penalty[kOpening];
  constexpr int missing = shield_missing_penalty[kOpening];
  ShieldStructure s{};
  int term[10];
  term[0] = term[9] = missing;
  for (int x = 1; x <= 8; ++x) {
    const SquareSet on_file = pawns & make_file_set(x);
    const int rear = on_file == 0 ? 0 : rear_pawn<c>(on_file);
    if (on_file != 0) s.files = static_cast<std::uint8_t>(s.files | 1u << (x - 1));
    s.rear[x] = static_cast<std::int8_t>(rear);
    term[x] = rear <= 1 ? missing : gap * (rear - 2);
  }
  for (int f = 1; f <= 8; ++f)
    s.home_shield[f - 1] =
        static_cast<std::int8_t>(term[f - 1] + term[f] + term[f + 1] - 3 * missing);
  return s;
}

// The set mirrored in the diagonal a1-h8: the square of file f and rank r goes to that of
// file r and rank f, so that byte f - 1 holds file f, rank r at bit r - 1.
constexpr SquareSet flip_diagonal(SquareSet x) {
  SquareSet t = 0x0f0f0f0f00000000 & (x ^ (x << 28));
  x ^= t ^ (t >> 28);
  t = 0x3333000033330000 & (x ^ (x << 14));
  x ^= t ^ (t >> 14);
  t = 0x5500550055005500 & (x ^ (x << 7));
  return x ^ t ^ (t >> 7);
}

// Per byte of the word, the number of its set bits.
constexpr SquareSet byte_counts(SquareSet x) {
  x -= (x >> 1) & 0x5555555555555555;
  x = (x & 0x3333333333333333) + ((x >> 2) & 0x3333333333333333);
  return (x + (x >> 4)) & 0x0f0f0f0f0f0f0f0f;
}

// The shield structure of colour c, equal to plain_shield_structure but worked out for the
// eight files at once, one byte per file: n = the squares of the file behind its rear pawn
// (8 when it has none) gives the rear pawn's relative rank n + 1 (at most 7) and, for a rear
// pawn past relative rank 1, the gap of rank - 2 = min(n, 6) - 1 ranks before a king on
// relative rank 1. Each file without such a pawn pays the missing-pawn penalty, which the
// shield leaves out, so that a king's shield is the sum over its three files of
// (-missing - gap x gap ranks) for the files that have one.
template <int c>
constexpr ShieldStructure shield_structure(SquareSet pawns) {
  constexpr SquareSet kLanes = 0x0101010101010101;
  // Per byte: the weights as positive values, and the bias that keeps each byte of the
  // shield from borrowing from its neighbour (three files of five gap ranks at most).
  constexpr int kMissing = -shield_missing_penalty[kOpening];
  constexpr int kGap = -shield_gap_penalty[kOpening];
  constexpr SquareSet kBias = kLanes * 0x80;
  static_assert(kMissing >= 0 && kGap >= 0 && 3 * kMissing < 0x80 && 15 * kGap <= 0x80);
  ShieldStructure s{};
  // From each file's rear pawn towards the colour's promotion rank.
  const SquareSet ahead = c == kWhite ? fill_north(pawns) : fill_south(pawns);
  s.files = static_cast<std::uint8_t>(c == kWhite ? ahead >> 56 : ahead & 0xff);
  const SquareSet behind = byte_counts(flip_diagonal(~ahead));
  const SquareSet none = (behind >> 3) & kLanes;                   // n = 8
  const SquareSet some = kLanes ^ none;                            // n < 8
  const SquareSet past_home = (((behind + kLanes * 0x7f) >> 7) & kLanes) ^ none;  // 1 <= n < 8
  const SquareSet capped = behind & (behind >> 1) & (behind >> 2) & kLanes;  // n = 7
  const SquareSet rear = (behind + some - capped) & (some * 0xff);
  const SquareSet gaps = (behind - capped - past_home) & (past_home * 0xff);
  const SquareSet shielded = past_home + (past_home << 8) + (past_home >> 8);
  const SquareSet gap_sum = gaps + (gaps << 8) + (gaps >> 8);
  const SquareSet shield = ((kBias + shielded * kMissing) - gap_sum * kGap) ^ kBias;
  for (int x = 0; x < 8; ++x) {
    s.rear[x + 1] = static_cast<std::int8_t>((rear >> (8 * x)) & 0xff);
    s.home_shield[x] = static_cast<std::int8_t>((shield >> (8 * x)) & 0xff);
  }
  return s;
}

// The two forms agree on a spread of pawn sets, ranks 1 and 8 included.
constexpr bool shield_forms_agree() {
  SquareSet seed = 0x2545F4914F6CDD1D;
  for (int i = 0; i < 400; ++i) {
    seed ^= seed << 13;
    seed ^= seed >> 7;
    seed ^= seed << 17;
    // Sparse and dense sets alike.
    const SquareSet pawns = i % 3 == 0   ? seed
                            : i % 3 == 1 ? seed & (seed >> 11)
                                         : seed & (seed >> 5) & (seed >> 23);
    for (const SquareSet set : {pawns, pawns & ~kEdgeRanks, SquareSet{0}, ~SquareSet{0}}) {
      const ShieldStructure a = shield_structure<kWhite>(set);
      const ShieldStructure b = plain_shield_structure<kWhite>(set);
      const ShieldStructure d = shield_structure<kBlack>(set);
      const ShieldStructure e = plain_shield_structure<kBlack>(set);
      if (a.files != b.files || d.files != e.files) return false;
      for (int x = 0; x < 10; ++x)
        if (a.rear[x] != b.rear[x] || d.rear[x] != e.rear[x]) return false;
      for (int x = 0; x < 8; ++x)
        if (a.home_shield[x] != b.home_shield[x] || d.home_shield[x] != e.home_shield[x])
          return false;
    }
  }
  return true;
}
static_assert(shield_forms_agree());

// Fills in an entry the files holding colour c's pawns, its rear pawn per file and the shield
// of its king on its back rank per file (with the opening's weights).
template <int c>
inline void fill_shield_structure(PawnEntry& entry, SquareSet pawns) {
  const ShieldStructure s = shield_structure<c>(pawns);
  entry.files[c] = s.files;
  for (int x = 0; x < 10; ++x) entry.rear[c][x] = s.rear[x];
  for (int x = 0; x < 8; ++x) entry.home_shield[c][x] = s.home_shield[x];
}

// Scores a pawn structure into its cache entry for every phase: the terms of both colours
// (white first, for the order of the marks), the marks, the files and the rear pawn of every
// file, and the shield of a king on its back rank on each file.
[[gnu::noinline]] void score_pawn_structure(PawnEntry& entry, SquareSet white_pawns,
                                            SquareSet black_pawns) {
  Marks fresh;
  fresh.bits[kBlack] = fresh.bits[kWhite] = 0;
  const PawnCounts white = count_pawn_terms<kWhite>(white_pawns, black_pawns, fresh);
  const PawnCounts black = count_pawn_terms<kBlack>(black_pawns, white_pawns, fresh);
  entry.pawns[kBlack] = black_pawns;
  entry.pawns[kWhite] = white_pawns;
  entry.marks[kBlack] = fresh.bits[kBlack];
  entry.marks[kWhite] = fresh.bits[kWhite];
  for (int phase = kOpening; phase <= kEndGame; ++phase)
    entry.score[phase] = pawn_terms_in_phase(white, phase) - pawn_terms_in_phase(black, phase);
  fill_shield_structure<kBlack>(entry, black_pawns);
  fill_shield_structure<kWhite>(entry, white_pawns);
}

// Sum of two ints as 32-bit two's complement arithmetic gives it.
inline int wrapping_sum(int a, int b) {
  return static_cast<int>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

// Six times an int as 32-bit two's complement arithmetic gives it.
inline int wrapping_six_times(int a) {
  return static_cast<int>(6u * static_cast<std::uint32_t>(a));
}

// The score of the current position in a phase, from the side to move's point of view.
template <int phase>
inline int evaluate_in_phase() {
  const int castling = castle_status[game_ply] & 63;

  // The pawn structure's terms and marks, scored for white first.
  const SquareSet white_pawns = piece_sets[piece_code(kWhite, kPawn)];
  const SquareSet black_pawns = piece_sets[piece_code(kBlack, kPawn)];
  const PawnEntry& pawn_terms =
      find_pawn_entry(white_pawns, black_pawns, [&](PawnEntry& entry) {
        score_pawn_structure(entry, white_pawns, black_pawns);
      });
  int score = pawn_terms.score[phase];
  Marks marks;
  marks.bits[kBlack] = pawn_terms.marks[kBlack];
  marks.bits[kWhite] = pawn_terms.marks[kWhite];
  const SquareSet marked = marks.bits[kBlack] | marks.bits[kWhite];
  if (marked != 0) {
    const SquareSet white_minors = piece_sets[piece_code(kWhite, kKnight)] |
                                   piece_sets[piece_code(kWhite, kBishop)];
    const SquareSet black_minors = piece_sets[piece_code(kBlack, kKnight)] |
                                   piece_sets[piece_code(kBlack, kBishop)];
    if (((white_minors | black_minors) & marked) != 0) {
      score += marks_collected_by<kWhite>(marks, white_minors & marked) +
               marks_collected_by<kBlack>(marks, black_minors & marked);
    }
  }
  score += score_colour<kWhite, phase>(castling, pawn_terms) -
           score_colour<kBlack, phase>(castling, pawn_terms);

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

}  // namespace

// The score of the current position from the side to move's point of view: the scoring is
// specialised by game phase, chosen once here.
int evaluate() {
  switch (game_phase()) {
    case kOpening:
      return evaluate_in_phase<kOpening>();
    case kMiddleGame:
      return evaluate_in_phase<kMiddleGame>();
    default:
      return evaluate_in_phase<kEndGame>();
  }
}

}  // namespace tavik
