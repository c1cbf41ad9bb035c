#include "base/safe_file.h"

#include <cerrno>
#include <cstdarg>
#include <cstring>

#include "base/io.h"
#include "base/platform.h"
#include "base/program.h"

namespace tavik {

const char* safe_file_stand_in = nullptr;

namespace {

// Keeps the first failure of a file: its errno, or EIO when the library left none.
void record_failure(SafeFile& file, int error) {
  if (file.error == 0) file.error = error != 0 ? error : EIO;
}

}  // namespace

bool open_safe_file(SafeFile& file, const char* path) {
  file.stream = nullptr;
  file.path = path;
  file.error = 0;
  if (std::strlen(path) >= static_cast<std::size_t>(kSafePathSize)) return false;
  // A name of this process's own, so that two writers never share a temporary.
  std::snprintf(file.temporary, sizeof file.temporary, "%s.%d.tmp", path, process_id());
  file.stream = std::fopen(safe_file_stand_in != nullptr ? safe_file_stand_in : file.temporary,
                           "wb");
  return file.stream != nullptr;
}

void safe_write(SafeFile& file, const char* format, ...) {
  if (file.stream == nullptr || file.error != 0) return;
  std::va_list arguments;
  va_start(arguments, format);
  errno = 0;
  const int written = std::vfprintf(file.stream, format, arguments);
  va_end(arguments);
  if (written < 0) record_failure(file, errno);
}

bool commit_safe_file(SafeFile& file) {
  if (file.stream == nullptr) return false;
  // Writes made straight on the stream (the board picture) are checked through its error flag.
  errno = 0;
  if (std::fflush(file.stream) != 0 || std::ferror(file.stream) != 0) record_failure(file, errno);
  errno = 0;
  if (std::fclose(file.stream) != 0) record_failure(file, errno);
  file.stream = nullptr;
  if (file.error == 0 && safe_file_stand_in == nullptr) {
    const int error = replace_file(file.temporary, file.path);
    if (error != 0) record_failure(file, error);
  }
  if (file.error != 0) {
    std::remove(file.temporary);
    report_write_error(file.path, file.error);
    return false;
  }
  return true;
}

void abandon_safe_file(SafeFile& file) {
  if (file.stream == nullptr) return;
  std::fclose(file.stream);
  file.stream = nullptr;
  std::remove(file.temporary);
}

void report_read_error(const char* path, int error) {
  print_out(true, "\n   ERROR : %s can't read the file %s (%s).\n", kProgramName, path,
            std::strerror(error != 0 ? error : EIO));
}

void report_write_error(const char* path, int error) {
  print_out(true, "\n   ERROR : %s can't write the file %s (%s).\n", kProgramName, path,
            std::strerror(error != 0 ? error : EIO));
}

}  // namespace tavik
