#pragma once
// The file name a console command is given (pgnsave FILE, pgnload FILE).

#include "base/safe_file.h"

namespace tavik {

// The longest file name taken: what a safe file takes.
constexpr int kLongestFileName = kSafePathSize - 1;

// True when name is a plain file name or path: not empty, not too long, without control
// characters, not a folder. Otherwise tells what is wrong (command names the command in the
// message) and answers false.
bool check_file_name(const char* command, const char* name);

}  // namespace tavik
