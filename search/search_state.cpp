#include "search/search_state.h"

#include <cstring>

#include "evaluation/evaluate.h"
#include "search/turn.h"

namespace tavik {

std::int64_t nodes = 0;
std::int64_t qnodes = 0;
int depth = 0;
Move pv_table[kMaxSearchPly][kMaxSearchPly];
int pv_length[kMaxSearchPly];
int history_table[kBoardCells][kHistoryRowSize];
KillerRecord killer_table[kMaxSearchPly];
bool extension_allowed = false;
bool time_is_up = false;
bool iteration_aborted = false;
bool score_dropped = false;
bool follow_pv = false;
int last_iteration_score = 0;
Move expected_reply{};
int root_game_ply = 0;
int root_moves_searched = 0;
int pv_extent = 0;

// Zeroes pv_table. Every entry of pv_length is at most pv_extent, so no search has written a
// row or column beyond it, and only that corner of the table needs clearing.
void clear_pv_table() {
  const int extent = pv_extent < kMaxSearchPly ? pv_extent : kMaxSearchPly - 1;
  for (int row = 0; row <= extent; ++row) {
    std::memset(pv_table[row], 0, sizeof(Move) * static_cast<std::size_t>(extent + 1));
  }
}

// Brings the search back to the state of a freshly started program.
void reset_search_state() {
  nodes = 0;
  qnodes = 0;
  depth = 0;
  start_piece_count = 0;
  search_ply = 0;
  // Searches write only the corner within pv_extent; row 1, the root's line, is also
  // written from outside a search (reports of a given line), so it is cleared whole.
  clear_pv_table();
  std::memset(pv_table[1], 0, sizeof pv_table[1]);
  std::memset(pv_length, 0, sizeof pv_length);
  std::memset(history_table, 0, sizeof history_table);
  std::memset(killer_table, 0, sizeof killer_table);
  extension_allowed = false;
  time_is_up = false;
  iteration_aborted = false;
  score_dropped = false;
  follow_pv = false;
  last_iteration_score = 0;
  expected_reply = Move{};
  root_game_ply = 0;
  root_moves_searched = 0;
  pv_extent = 0;
  reset_search_control();
}

}  // namespace tavik
