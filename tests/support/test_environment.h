#pragma once
// Engine start-up for the unit tests: keys drawn as at program start, routine table set,
// settings as when the configuration file is missing, the standard start position set up.

namespace tavik::testing {

// Puts the process-wide state back as a freshly started engine has it (keys are drawn once).
void reset_engine();

}  // namespace tavik::testing
