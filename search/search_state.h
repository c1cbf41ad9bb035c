#pragma once
// The search-wide state shared by iterative deepening, alpha-beta, quiescence, move ordering
// and the reports. Process-wide; one search at a time.

#include <cstdint>

#include "position/position.h"

namespace tavik {

struct KillerRecord {
  int best_score;
  int second_score;
  int killer1;
  int killer2;
  int killer3;
};

extern std::int64_t nodes;   // children entered by alpha-beta and quiescence in this search
extern std::int64_t qnodes;  // children entered by quiescence
extern int depth;            // the iteration under way
extern Move pv_table[kMaxSearchPly][kMaxSearchPly];
extern int pv_length[kMaxSearchPly];
// History counters by from-square and to-square; the rows are padded to 128 entries so that
// an entry is found by a shift rather than a multiplication.
constexpr int kHistoryRowSize = 128;
extern int history_table[kBoardCells][kHistoryRowSize];
extern KillerRecord killer_table[kMaxSearchPly];
extern bool extension_allowed;
extern bool time_is_up;
extern bool iteration_aborted;
extern bool score_dropped;
extern bool follow_pv;
extern int last_iteration_score;
// The second move of the line of the last usable iteration: the reply the search expects to
// its move (empty_move when the line has none).
extern Move expected_reply;
// The root's progress in the iteration under way: its game ply (the root move being searched
// is move_history[root_game_ply]) and the number of legal root moves searched before it.
extern int root_game_ply;
extern int root_moves_searched;
inline void begin_root_moves() {
  root_game_ply = game_ply;
  root_moves_searched = 0;
}
// The highest ply whose pv_length entry any node has set since the program started (or
// reset_search_state): no entry of pv_length exceeds it, and no row or column of pv_table
// beyond it has been written.
extern int pv_extent;

// Zeroes every entry of pv_table that a search can have written.
void clear_pv_table();
// Puts every table, counter and flag above back as they are when the program starts.
void reset_search_state();

// Copies the child's line (row ply + 1 of pv_table) behind the move just stored at the front
// of row ply, and ends row ply where the child's line ends.
inline void copy_child_line(int ply) {
  const int end = pv_length[ply + 1];
  Move* row = pv_table[ply];
  const Move* child = pv_table[ply + 1];
  for (int column = ply + 1; column < end; ++column) row[column] = child[column];
  pv_length[ply] = end;
}

constexpr int kInfinity = 1000000;
constexpr int kMateScore = 1000000;

}  // namespace tavik
