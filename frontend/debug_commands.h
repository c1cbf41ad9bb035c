#pragma once
// The debug commands: inspection and tests.

namespace tavik {

// True when the line was a debug command (it has then been carried out).
bool parse_debug_command(const char* line);

}  // namespace tavik
