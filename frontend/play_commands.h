#pragma once
// Console commands for play: taking moves back, setting up a position, the thinking time and
// depth of the search, the strength level, and saving and loading games in PGN.

namespace tavik {

// "undo": takes back the last half-move; "remove": the last two. It is then the user's move.
void undo_command(const char* line);
void remove_command(const char* line);
// "setboard FEN": sets up the position given in FEN.
void setboard_command(const char* line);
// "chess960 N": a new game of Chess960 from start position N (0 to 959); "chess960" alone
// draws the start position at random.
void chess960_command(const char* line);
// "st N": N seconds per move at the console from now on.
void st_command(const char* line);
// "sd N": a search of at most N plies from now on.
void sd_command(const char* line);
// "level": shows the strength the engine plays at; "level N" sets the level of N Elo,
// "level off" full strength.
void level_command(const char* line);
// Chooses the search: "search classic" or "search strong"; alone, tells which is in force.
void search_command(const char* line);
// "pgnsave FILE" and "pgnload FILE".
void pgnsave_command(const char* line);
void pgnload_command(const char* line);

}  // namespace tavik
