#pragma once
// The console commands: game control.

namespace tavik {

// True when the line was a console command (it has then been carried out).
bool parse_console_command(const char* line);

}  // namespace tavik
