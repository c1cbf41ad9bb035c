#pragma once
// Files written safely: the text goes to a temporary file beside the target, every write and
// the close are checked, and only a complete file is renamed over the old one, so that a reader
// sees either the old file or the whole new one. A failure is reported with an ERROR line that
// names the file and the cause; the old file then stays as it was and the temporary is removed.
// A temporary that a killed run left behind is removed by the next write of its file: only a
// temporary of Tavik's own, told by the mark and the check in its name.

#include <cstddef>
#include <cstdio>

#include "base/platform.h"

namespace tavik {

// The longest target path a safe file takes (its temporary's name is longer by a few bytes).
constexpr int kSafePathSize = 512;

// One file being written.
struct SafeFile {
  std::FILE* stream = nullptr;         // the temporary while it is being written
  const char* path = nullptr;          // the file it replaces
  char temporary[kSafePathSize + 64];  // the temporary's path, in the target's folder
  int error = 0;                       // errno of the first failure; 0 while all went well
};

// Test hook: when set, safe files are written into this file instead of their temporaries
// (tests point it at /dev/full, a device that is always full).
extern const char* safe_file_stand_in;

// Writes into buffer (size bytes) the path of the temporary that the process writes for path:
// "<path>.tavik-temporary-<process id>-<check>.tmp", the check made of the file's name and the
// id, so that no other file is taken for a temporary.
void temporary_name(char* buffer, std::size_t size, const char* path, int process);

// Removes the temporaries of path left by processes that no longer run, then creates the
// temporary of path for writing; false when it cannot be created, with the cause in
// file.error. Nothing is printed then: each writer has its own can't-open message, which
// report_write_cause follows.
bool open_safe_file(SafeFile& file, const char* path);
// printf-style write into the temporary; a failure is recorded and later writes are skipped.
void safe_write(SafeFile& file, const char* format, ...) TAVIK_PRINTF_FORMAT(2, 3);
// Flushes and closes the temporary and renames it over the target; true when the target now
// holds the whole new text. On a failure prints the ERROR line, removes the temporary and
// leaves the target untouched.
bool commit_safe_file(SafeFile& file);
// Closes and removes the temporary, leaving the target untouched (a writer that gave up).
void abandon_safe_file(SafeFile& file);

// True when the reads of stream ended on an error (a folder, an I/O error) rather than at the
// end of the file.
inline bool read_failed(std::FILE* stream) { return std::ferror(stream) != 0; }
// Prints "ERROR : ... can't read the file ..." with the cause of error (an errno value).
void report_read_error(const char* path, int error);
// Prints "ERROR : ... can't write the file ..." with the cause of error (an errno value).
void report_write_error(const char* path, int error);
// The same line without its ERROR word, for the cause under a can't-open message of its own.
void report_write_cause(const char* path, int error);

}  // namespace tavik
