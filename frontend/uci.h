#pragma once
// The UCI protocol reader and its commands.

namespace tavik {

// True when the line was a UCI command (it has then been carried out).
bool parse_uci_command(const char* line);
// Carries out a UCI command that acts while the engine thinks (stop, ponderhit, isready,
// quit, setoption, debug, register); false for any other line, which waits for the move.
bool take_uci_command_while_thinking(const char* line);

void uci_go(const char* line);
void uci_isready();
void uci_position(const char* line);
void uci_uci();
void uci_newgame();
// The commands "debug" and "register" do nothing; "ponderhit" and "stop" have nothing to do
// when no search runs (during a search they are taken at once).
void uci_nothing();

}  // namespace tavik
