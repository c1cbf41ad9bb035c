#pragma once
// The search's state: everything that iterative deepening, alpha-beta, quiescence, move
// ordering, the root lines and the reports share, as one object. A copy of it is a snapshot,
// an assignment puts one back, and one == compares two. The engine has one instance, search,
// whose members the search reads directly (search.nodes, search.killer_table, ...).

#include <cstdint>

#include "base/per_thread.h"
#include "base/settings.h"  // kLargestMultiPv
#include "position/position.h"
#include "search/search_hooks.h"

namespace tavik {

struct KillerRecord {
  int best_score;
  int second_score;
  int killer1;
  int killer2;
  int killer3;

  bool operator==(const KillerRecord&) const = default;
};

// History counters by from-square and to-square; the rows are padded to 128 entries so that
// an entry is found by a shift rather than a multiplication.
constexpr int kHistoryRowSize = 128;

// The moves of a line kept for its report.
constexpr int kRootLineMoves = 7;

// One of the best lines of the root when a search reports several of them ("MultiPV").
struct RootLine {
  int score;
  int length;  // moves held in moves
  Move moves[kRootLineMoves];

  bool operator==(const RootLine&) const = default;
};

// What a choice among the root moves looks at (search/root_lines.h).
struct FinishedLines {
  RootLine lines[kLargestMultiPv]{};
  int count = 0;  // 0: no such iteration yet

  bool operator==(const FinishedLines&) const = default;
};

// The principal variations: row p holds the best line found below a node at ply p, in columns
// p .. pv_length[p] - 1; row 1 is the root's line. Searches write only the corner of rows and
// columns up to extent (no pv_length entry exceeds it), and row 1 is also written from outside
// a search (reports of a given line); every other entry stays zero. A copy, a comparison and a
// clearing look at those parts alone, so that they cost what a search wrote, not the 16 MB of
// the whole table.
struct PrincipalVariations {
  int extent = 0;
  Move rows[kMaxSearchPly][kMaxSearchPly]{};

  PrincipalVariations() = default;
  // Made in place only: a table this large is never built as a copy on the stack.
  PrincipalVariations(const PrincipalVariations&) = delete;
  PrincipalVariations& operator=(const PrincipalVariations& other);
  bool operator==(const PrincipalVariations& other) const;
  // Zeroes every entry that a search or a report can have written; extent stays.
  void clear();
};

// A SearchState starts as all zero bytes, so that an instance in static or thread storage
// needs no image in the program and no code at start-up; a fresh search's values other than
// zero (fresh_search_state) are given to each thread's instance before it searches. The
// tables take about 17 MB, so a SearchState lives in static or thread storage only.
struct SearchState {
  SearchState() = default;

  std::int64_t nodes = 0;   // children entered by alpha-beta and quiescence in this search
  std::int64_t qnodes = 0;  // children entered by quiescence
  int depth = 0;            // the iteration under way
  bool extension_allowed = false;
  bool time_is_up = false;
  bool iteration_aborted = false;
  bool score_dropped = false;
  bool follow_pv = false;
  int last_iteration_score = 0;
  // The root's progress in the iteration under way: its game ply (the root move being
  // searched is move_history[root_game_ply]) and the number of legal root moves searched
  // before it.
  int root_game_ply = 0;
  int root_moves_searched = 0;
  // The second move of the line of the last usable iteration: the reply the search expects
  // to its move (empty_move when the line has none).
  Move expected_reply{};
  // The game phase last announced at the engine's turn; 3, which no phase has, at start.
  int announced_phase = 0;

  // The root lines (search/root_lines.h): the lines a choice among the root moves needs (a
  // strength level below full; 0: none), the lines the search under way keeps and those it
  // reports, and the lines of the iteration under way, best first.
  int lines_for_choice = 0;
  int lines_wanted = 0;    // 1 when fresh
  int lines_reported = 0;  // 1 when fresh
  int root_line_count = 0;
  RootLine root_lines[kLargestMultiPv]{};
  FinishedLines first_lines;
  FinishedLines deepest_lines;

  // The hooks the search speaks through; the silent ones until the front end installs its
  // own (none in a SearchState not yet made fresh).
  SearchHooks hooks{};

  // True in the threads that help the strong search of the engine's thread: they search the
  // same root, report nothing and stop when it does.
  bool helper = false;
  // The strong search's null move, per ply: true while the node there is the verification
  // search of a null move's cut, which plays no null move itself.
  bool verifying_null_move[kMaxSearchPly + 1]{};
  // The strong search's deepest ply reached by a node of the iteration under way ("seldepth").
  int deepest_ply = 0;

  int pv_length[kMaxSearchPly]{};
  KillerRecord killer_table[kMaxSearchPly]{};
  int history_table[kBoardCells][kHistoryRowSize]{};
  PrincipalVariations principal_variations;

  bool operator==(const SearchState&) const = default;
};

// The engine's search; every searching thread has an instance of its own.
extern TAVIK_PER_THREAD SearchState search;
// The node count at which the search next looks at the clock, the node limit and the input
// (a helper of the strong search: at its stop).
extern TAVIK_PER_THREAD std::int64_t next_poll_nodes;

inline void begin_root_moves() {
  search.root_game_ply = game.game_ply;
  search.root_moves_searched = 0;
}

// A fresh search's state, as the engine's search is before its first search (with the
// silent hooks).
const SearchState& fresh_search_state();
// Zeroes every entry of pv_table that a search can have written.
void clear_pv_table();
// Puts the search back as the engine's start-up left it: search is a fresh SearchState but
// for the hooks, which stay as installed; the search's ply, the limits of the turn and the
// flags of search control are cleared too.
void reset_search_state();

// Copies the child's line (row ply + 1 of pv_table) behind the move just stored at the front
// of row ply, and ends row ply where the child's line ends.
inline void copy_child_line(int ply) {
  const int end = search.pv_length[ply + 1];
  Move* row = search.principal_variations.rows[ply];
  const Move* child = search.principal_variations.rows[ply + 1];
  for (int column = ply + 1; column < end; ++column) row[column] = child[column];
  search.pv_length[ply] = end;
}

constexpr int kInfinity = 1000000;
constexpr int kMateScore = 1000000;

}  // namespace tavik
