#pragma once
// The control of the search of a turn: the limits of "go" besides the clock, and what the
// front end asks for while the engine thinks (stop, ponder hit, quit). The state is the
// turn's (turn.h), the time rules are time management's.

#include <cstdint>

#include "search/turn.h"

namespace tavik {

// The Ponder option (ponder_enabled, base/settings.h): bestmove also names the reply the engine
// expects ("ponder"), so that the interface can have it think on the opponent's time.

// Starts the engine's turn under the limits of "go": nothing stopped yet, pondering when
// asked. Called before the book is asked, so that its move waits for "stop" as well.
void begin_turn_control();
// Sets the state above up for the search about to start, after allocate_time.
void begin_search_control();
// Looks at the hard bound, the node limit and the input that came in; called by alpha-beta
// once nodes reaches next_poll_nodes. True when the search must end.
bool poll_search();
// True when the score of an iteration ends the search: a mate found within "go mate".
bool mate_limit_reached(int score);
// Called once the move is known: after "go infinite", or while still pondering, waits for
// "stop" (or "ponderhit"), answering "isready" meanwhile.
void wait_before_answer();
// What the front end asks of the search while it thinks, for the lines that come in:
// the search ends now;
void stop_search();
// the move pondered on was played: the search goes on under the clock;
void hit_ponder();
// the run is to end once the move is out;
void quit_after_move();
// the interface has moved on: a search that only a stop ends ("go infinite", pondering) ends.
void stop_search_until_told();

// Ends the engine's turn: the limits are cleared, and a quit that came while it thought
// ends the process.
void end_search_control();

}  // namespace tavik
