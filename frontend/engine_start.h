#pragma once
// The one start-up of the engine, for the program, the tests, the fuzz targets and the
// benchmarks alike.

namespace tavik {

// Where the settings come from at start-up.
enum class StartSettings {
  kConfigurationFile,  // etc/config_file.txt, as the program reads it (the log opened if asked)
  kDefaults,           // the values of a run without a configuration file, read from no file
};

// Starts the engine: fills the routine table and installs the search's hooks, takes the
// settings, seeds the pseudo-random generator with 4 and draws the Zobrist keys from it. The
// position is set up by the caller.
void start_engine(StartSettings start_settings);

}  // namespace tavik
