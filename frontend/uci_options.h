#pragma once
// The options the engine offers an interface: their "option" lines and "setoption", over the
// rows of a table of options (base/options.h), the engine's own unless another is given.

#include <span>

#include "base/options.h"

namespace tavik {

// Prints one "option" line for each option that has a UCI name, with its current value as
// the default.
void print_uci_options(std::span<const Option> options = engine_options());

// "setoption name <name> [value <value>]": sets the option. Names are compared without regard
// to case. An unknown name is answered "No such option", a bad value is reported, and a number
// out of range is brought into it, with a warning. A button is pressed, whatever the value.
void uci_setoption(const char* line, std::span<const Option> options);
void uci_setoption(const char* line);

}  // namespace tavik
