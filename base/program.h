#pragma once
// The program's name, version and author, printed in the banner and the UCI id lines.

namespace tavik {

constexpr const char* kProgramName = "Tavik";
constexpr const char* kVersion = "1.0.0 KT";
constexpr const char* kAuthor = "the Tavik developers";

// Paths of the run-time files, relative to the working directory.
constexpr const char* kConfigFile = "etc/config_file.txt";
constexpr const char* kHelpFile = "etc/help_file.txt";
constexpr const char* kBookFile = "etc/opening_book.txt";
constexpr const char* kGamesFile = "etc/games.txt";
constexpr const char* kLogFile = "log/log_file.txt";
constexpr const char* kDumpFile = "log/dump_file.txt";
constexpr const char* kHashTestFile = "log/hash_test.txt";

}  // namespace tavik
