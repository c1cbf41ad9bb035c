#include "search/move_ordering.h"

#include "position/evaluation_weights.h"
#include "position/move_generator.h"
#include "position/movegen.h"
#include "position/placement.h"
#include "position/position.h"
#include "search/search_state.h"

namespace tavik {

namespace {

constexpr int kPvBonus = 1000000;
constexpr int kCaptureBase = 1000;
constexpr int kKiller1Bonus = 900;
constexpr int kKiller2Bonus = 600;
constexpr int kKiller3Bonus = 300;

// Capture value + kCaptureBase by the captured piece's code.
constexpr auto make_victim_values() {
  struct {
    int value[16];
  } table{};
  for (int code = 0; code < 16; ++code)
    table.value[code] = material_value[kind_of(code)] + kCaptureBase;
  return table;
}
constexpr auto kVictimValue = make_victim_values();

// The square set bits of the mailbox cells, padded to 128 (0 off the board).
constexpr auto make_from_bits() {
  struct {
    SquareSet bit[128];
  } table{};
  for (int q = 0; q < kBoardCells; ++q) table.bit[q] = kPlacement.bit[q];
  return table;
}
constexpr auto kFromBits = make_from_bits();

// The generator's scoring policy for a node off the previous principal variation: each entry
// gets the score of score_moves_for_selection (capture part, killer bonus and shifted history
// counter), worked out where the generator knows the moving piece's kind and square; the best
// entry (the first among equals) is kept as the entries come. The killer codes are compared
// only for moves of a piece that stands on a killer's from-square: no other can match.
class OrderingScores {
 public:
  static constexpr bool kScores = true;

  explicit OrderingScores(Move* list) : list_(list), shift_(search.depth) {
    const KillerRecord& killers = search.killer_table[game.search_ply];
    killer1_ = killers.killer1;
    killer2_ = killers.killer2;
    killer3_ = killers.killer3;
    killer_squares_ =
        from_square_bit(killer1_) | from_square_bit(killer2_) | from_square_bit(killer3_);
  }

  template <int kKind>
  struct Piece {
    const int* history;  // the history row of the from-square
    int from;
    bool killer_from;  // a killer starts on from
  };

  template <int kKind>
  Piece<kKind> piece(Square from) const {
    return {search.history_table[from], from, (kPlacement.bit[from] & killer_squares_) != 0};
  }

  template <int kKind>
  int quiet(const Piece<kKind>& piece, Square to) const {
    int score = piece.history[to] >> shift_;
    if (piece.killer_from) score += killer_bonus(move_code(piece.from, to, 0));
    return score;
  }

  template <int kKind>
  int capture(const Piece<kKind>& piece, Square to, PieceCode victim) const {
    return kVictimValue.value[victim] - material_value[kKind] + quiet(piece, to);
  }

  int other(const Move& move) const {
    int score = 0;
    if (move.captured != 0) {
      score = material_value[kind_of(move.captured)] -
              material_value[kind_of(game.board[move.from])] + kCaptureBase;
    }
    return score + killer_bonus(move.code) + (search.history_table[move.from][move.to] >> shift_);
  }

  void note(Move* entry, int score) {
    if (score > best_) {
      best_ = score;
      best_entry_ = entry;
    }
  }

  // The entry that select_next_move would take first, 0 when there is none.
  int first() const { return best_entry_ == nullptr ? 0 : static_cast<int>(best_entry_ - list_); }

 private:
  // The square set bit of a move code's from-square (none for the code 0). Only the low seven
  // bits of the from byte are looked at: they are the whole square of any generated move, and
  // a code whose from byte is larger matches no move whatever its bit.
  static SquareSet from_square_bit(int code) { return kFromBits.bit[code & 0x7f]; }

  // The killer bonus of a move: the first of the ply's killers that its code matches counts.
  int killer_bonus(int code) const {
    if (code == killer1_) return kKiller1Bonus;
    if (code == killer2_) return kKiller2Bonus;
    if (code == killer3_) return kKiller3Bonus;
    return 0;
  }

  Move* list_;
  int shift_;
  int killer1_;
  int killer2_;
  int killer3_;
  SquareSet killer_squares_;
  int best_ = -1;
  Move* best_entry_ = nullptr;
};

// A node on the previous principal variation: plain generation and the scoring pass, which
// looks for the line's move.
[[gnu::noinline]] int generate_on_line(Move* list, bool captures_only, int& first) {
  const int n = generate_moves(list, captures_only);
  first = score_moves_for_selection(list, n);
  return n;
}

// The moves of a node off the previous line, all of them or the captures and promotions, with
// their scores; first is the entry that select_next_move would take first.
template <bool kCapturesOnly>
[[gnu::noinline]] int generate_with_scores(Move* list, int& first) {
  OrderingScores scores(list);
  const int n = generation::generate_moves_with<kCapturesOnly>(list, scores);
  first = scores.first();
  return n;
}

}  // namespace

// Generates the node's moves and scores them; first is the entry that select_next_move
// would take first (0 when there is none). The same list, scores and follow_pv as
// generate_moves followed by score_moves_for_selection.
int generate_scored_moves(Move* list, bool captures_only, int& first) {
  if (search.follow_pv) return generate_on_line(list, captures_only, first);
  return captures_only ? generate_with_scores<true>(list, first)
                       : generate_with_scores<false>(list, first);
}

// Gives every move of a node its ordering score and keeps follow_pv only when the previous
// line's move for this ply is among them; returns the entry that select_next_move would take
// first (0 when there is none).
int score_moves_for_selection(Move* list, int n) {
  const int ply = game.search_ply;
  const KillerRecord& killers = search.killer_table[ply];
  const int line_code = search.principal_variations.rows[1][ply].code;
  const bool on_line = search.follow_pv;
  const int shift = search.depth;
  bool line_move_found = false;
  int best = -1;
  int chosen = 0;

  for (int i = 1; i <= n; ++i) {
    Move& move = list[i];
    int score = 0;
    if (move.captured != 0) {
      score = material_value[kind_of(move.captured)] -
              material_value[kind_of(game.board[move.from])] + kCaptureBase;
    }
    if (on_line && move.code == line_code) {
      score += kPvBonus;
      line_move_found = true;
    } else {
      if (move.code == killers.killer1) {
        score += kKiller1Bonus;
      } else if (move.code == killers.killer2) {
        score += kKiller2Bonus;
      } else if (move.code == killers.killer3) {
        score += kKiller3Bonus;
      }
      score += search.history_table[move.from][move.to] >> shift;
    }
    move.score = score;
    if (score > best) {
      best = score;
      chosen = i;
    }
  }
  if (on_line) search.follow_pv = line_move_found;
  return chosen;
}

void score_moves(Move* list, int n) { score_moves_for_selection(list, n); }

// Takes the move with the highest remaining score (the first listed among equals).
Move* select_next_move(Move* list, int n) {
  int best = -1;
  int chosen = 0;
  for (int i = 1; i <= n; ++i) {
    const int score = list[i].score;
    const bool better = score > best;
    best = better ? score : best;
    chosen = better ? i : chosen;
  }
  if (chosen == 0) return nullptr;
  list[chosen].score = -1;
  return &list[chosen];
}

// Records a move that raised alpha at a ply among the ply's killers.
void update_killers(int ply, int score, int code) {
  KillerRecord& record = search.killer_table[ply];
  if (score > record.best_score) {
    record.second_score = record.best_score;
    record.best_score = score;
    record.killer3 = record.killer2;
    record.killer2 = record.killer1;
    record.killer1 = code;
  } else if (score > record.second_score) {
    record.second_score = score;
    record.killer3 = record.killer2;
    record.killer2 = code;
  }
}

// Puts the entries not yet taken in the order of select_next_move: by score, highest first,
// and among equal scores in list order. Each entry is kept as one key, its score above the
// complement of its index, so that a higher key is a higher score or, for equal scores, an
// earlier entry; the keys are sorted by insertion, highest first.
void MoveSelector::order_rest() {
  // order_[0] is a key above every other, so that an insertion stops there at the latest.
  order_[0] = ~std::uint64_t{0};
  int count = 0;
  for (int i = 1; i <= n_; ++i) {
    const int score = list_[i].score;
    if (score <= -1) continue;
    const std::uint64_t key = static_cast<std::uint64_t>(score) << 16 | (kIndexMask - i);
    int slot = ++count;
    while (order_[slot - 1] < key) {
      order_[slot] = order_[slot - 1];
      --slot;
    }
    order_[slot] = key;
  }
  ordered_ = count;
  cursor_ = 1;
}

Move* MoveSelector::next() {
  if (taken_ == 0 && first_ >= 0) {
    // The first move is known from the scoring pass.
    ++taken_;
    if (first_ == 0) return nullptr;
    list_[first_].score = -1;
    return &list_[first_];
  }
  if (taken_ < scanned_) {
    ++taken_;
    return select_next_move(list_, n_);
  }
  if (ordered_ < 0) order_rest();
  if (cursor_ > ordered_) return nullptr;
  Move* const chosen = &list_[kIndexMask - (order_[cursor_++] & kIndexMask)];
  chosen->score = -1;
  return chosen;
}

}  // namespace tavik
