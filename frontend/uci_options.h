#pragma once
// The options the engine offers an interface: their "option" lines and "setoption".

namespace tavik {

// Prints one "option" line for each option, with its current value as the default.
void print_uci_options();

// "setoption name <name> [value <value>]": sets the option. Names are compared without regard
// to case; an unknown name is ignored, as the protocol asks, and a bad value is reported.
void uci_setoption(const char* line);

}  // namespace tavik
