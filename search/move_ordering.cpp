#include "search/move_ordering.h"

#include "position/piece_values.h"
#include "position/position.h"
#include "search/search_state.h"

namespace tavik {

namespace {

constexpr int kPvBonus = 1000000;
constexpr int kCaptureBase = 1000;
constexpr int kKiller1Bonus = 900;
constexpr int kKiller2Bonus = 600;
constexpr int kKiller3Bonus = 300;

}  // namespace

// Gives every move of a node its ordering score and keeps follow_pv only when the previous
// line's move for this ply is among them; returns the entry that select_next_move would take
// first (0 when there is none).
int score_moves_for_selection(Move* list, int n) {
  const int ply = search_ply;
  const KillerRecord& killers = killer_table[ply];
  const int line_code = pv_table[1][ply].code;
  const bool on_line = follow_pv;
  const int shift = depth;
  bool line_move_found = false;
  int best = -1;
  int chosen = 0;

  for (int i = 1; i <= n; ++i) {
    Move& move = list[i];
    int score = 0;
    if (move.captured != 0) {
      score = material_value[kind_of(move.captured)] - material_value[kind_of(board[move.from])] +
              kCaptureBase;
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
      score += history_table[move.from][move.to] >> shift;
    }
    move.score = score;
    if (score > best) {
      best = score;
      chosen = i;
    }
  }
  if (on_line) follow_pv = line_move_found;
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
  KillerRecord& record = killer_table[ply];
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
// and among equal scores in list order (an insertion that passes only strictly lower scores).
void MoveSelector::order_rest() {
  int count = 0;
  for (int i = 1; i <= n_; ++i) {
    const int score = list_[i].score;
    if (score <= -1) continue;
    int slot = count++;
    while (slot > 0 && list_[order_[slot - 1]].score < score) {
      order_[slot] = order_[slot - 1];
      --slot;
    }
    order_[slot] = static_cast<std::uint16_t>(i);
  }
  ordered_ = count;
  cursor_ = 0;
}

Move* MoveSelector::next() {
  if (taken_ == 0 && first_ >= 0) {
    // The first move is known from the scoring pass.
    ++taken_;
    if (first_ == 0) return nullptr;
    list_[first_].score = -1;
    return &list_[first_];
  }
  if (taken_ < kScannedMoves) {
    ++taken_;
    return select_next_move(list_, n_);
  }
  if (ordered_ < 0) order_rest();
  if (cursor_ == ordered_) return nullptr;
  Move* const chosen = &list_[order_[cursor_++]];
  chosen->score = -1;
  return chosen;
}

}  // namespace tavik
