#pragma once
// The UCI protocol reader and its commands.

namespace tavik {

// True when the line was a UCI command (it has then been carried out).
bool parse_uci_command(const char* line);

void uci_go(const char* line);
void uci_isready();
void uci_position(const char* line);
void uci_uci();
void uci_newgame();
// The commands "debug", "ponderhit", "register", "setoption" and "stop" do nothing.
void uci_nothing();

}  // namespace tavik
