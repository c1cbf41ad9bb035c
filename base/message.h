#pragma once
// The one printer of messages (errors, warnings, notices of set-up, play and refusal): it
// decides their form by the mode in force, at the console as written, in UCI mode as "info
// string" lines, so that an interface only ever reads protocol lines. Every message goes
// through it; print_out (base/io.h) writes the protocol lines and the command output.

#include "base/platform.h"

namespace tavik {

// Prints a message. At the console the formatted text goes out as it is (its own line feeds
// and indent included). In UCI mode each of its lines, without its leading blanks, goes out
// as one "info string" line; empty lines are dropped.
void print_message(const char* format, ...) TAVIK_PRINTF_FORMAT(1, 2);

// The same for a message whose UCI wording differs from the console's: uci_format (already
// made of whole "info string" lines) is printed in UCI mode, console_format at the console;
// both take the same values.
void print_message_forms(const char* uci_format, const char* console_format, ...)
    TAVIK_PRINTF_FORMAT(2, 3);

}  // namespace tavik
