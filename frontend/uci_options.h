#pragma once
// The options the engine offers an interface: their "option" lines and "setoption".

namespace tavik {

// Prints one "option" line for each option, with its current value as the default.
void print_uci_options();

// "setoption name <name> [value <value>]": sets the option. Names are compared without regard
// to case. An unknown name is answered "No such option", a bad value is reported, and a number
// out of range is brought into it, with a warning.
void uci_setoption(const char* line);

}  // namespace tavik
