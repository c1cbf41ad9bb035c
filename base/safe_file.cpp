#include "base/safe_file.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "base/io.h"
#include "base/message.h"
#include "base/platform.h"
#include "base/program.h"

namespace tavik {

const char* safe_file_stand_in = nullptr;

namespace {

// Keeps the first failure of a file: its errno, or EIO when the library left none.
void record_failure(SafeFile& file, int error) {
  if (file.error == 0) file.error = error != 0 ? error : EIO;
}

// The temporaries of one target: its folder (with its last separator) and its name there.
struct TemporarySearch {
  char folder[kSafePathSize];
  const char* name;  // the target's name within the folder
  std::size_t name_length;
};

// The mark of the temporaries' names, after the target's name: no one names a file so.
constexpr const char* kTemporaryMark = ".tavik-temporary-";

// The check in a temporary's name: a hash (FNV-1a) of the target's name within its folder and
// the writer's process id, so that a name of the temporaries' form that Tavik did not make
// (a user's file, a copy renamed by hand) is not taken for one.
unsigned name_check(const char* name, int process) {
  unsigned hash = 2166136261u;
  const auto mix = [&hash](unsigned char c) { hash = (hash ^ c) * 16777619u; };
  for (const char* c = name; *c != '\0'; ++c) mix(static_cast<unsigned char>(*c));
  mix(0);
  for (unsigned id = static_cast<unsigned>(process); id != 0; id >>= 8) mix(id & 0xff);
  return hash;
}

// The process id in entry when it has the form of a temporary of the search's target
// ("<name>.tavik-temporary-<id>-<check>.tmp") and its check holds; 0 otherwise.
int temporary_owner(const TemporarySearch& search, const char* entry) {
  const std::size_t mark_length = std::strlen(kTemporaryMark);
  if (std::strncmp(entry, search.name, search.name_length) != 0 ||
      std::strncmp(entry + search.name_length, kTemporaryMark, mark_length) != 0)
    return 0;
  const char* digits = entry + search.name_length + mark_length;
  long id = 0;
  const char* cursor = digits;
  for (; *cursor >= '0' && *cursor <= '9' && cursor - digits < 10; ++cursor)
    id = id * 10 + (*cursor - '0');
  if (cursor == digits || id <= 0 || id > 0x7fffffff) return 0;
  const int owner = static_cast<int>(id);
  char expected[kSafePathSize + 64];
  temporary_name(expected, sizeof expected, search.name, owner);
  return std::strcmp(entry, expected) == 0 ? owner : 0;
}

// Removes the entry when it is a temporary of the target left by a process that no longer
// runs (a run killed while it wrote the file).
void remove_if_stale(const char* entry, void* context) {
  const TemporarySearch& search = *static_cast<const TemporarySearch*>(context);
  const int owner = temporary_owner(search, entry);
  if (owner == 0 || owner == process_id() || process_running(owner)) return;
  char stale[kSafePathSize + 64];
  if (std::snprintf(stale, sizeof stale, "%s%s", search.folder, entry) <
      static_cast<int>(sizeof stale))
    std::remove(stale);
}

// Removes the temporaries of path that killed runs left beside it.
void remove_stale_temporaries(const char* path) {
  TemporarySearch search{};
  const char* name = path;
  for (const char* c = path; *c != '\0'; ++c)
    if (is_path_separator(*c)) name = c + 1;
  const std::size_t folder_length = static_cast<std::size_t>(name - path);
  std::memcpy(search.folder, path, folder_length);
  search.folder[folder_length] = '\0';
  search.name = name;
  search.name_length = std::strlen(name);
  if (search.name_length == 0) return;
  list_folder(folder_length > 0 ? search.folder : ".", remove_if_stale, &search);
}

}  // namespace

void temporary_name(char* buffer, std::size_t size, const char* path, int process) {
  const char* name = path;
  for (const char* c = path; *c != '\0'; ++c)
    if (is_path_separator(*c)) name = c + 1;
  std::snprintf(buffer, size, "%s%s%d-%08x.tmp", path, kTemporaryMark, process,
                name_check(name, process));
}

bool open_safe_file(SafeFile& file, const char* path) {
  file.stream = nullptr;
  file.path = path;
  file.error = 0;
  if (std::strlen(path) >= static_cast<std::size_t>(kSafePathSize)) {
    file.error = ENAMETOOLONG;
    return false;
  }
  remove_stale_temporaries(path);
  // A name of this process's own, so that two writers never share a temporary.
  temporary_name(file.temporary, sizeof file.temporary, path, process_id());
  errno = 0;
  file.stream =
      std::fopen(safe_file_stand_in != nullptr ? safe_file_stand_in : file.temporary, "wb");
  if (file.stream == nullptr) record_failure(file, errno);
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
  print_message("\n   ERROR : %s can't read the file %s (%s).\n", kProgramName, path,
                std::strerror(error != 0 ? error : EIO));
}

void report_write_error(const char* path, int error) {
  print_message("\n   ERROR : %s can't write the file %s (%s).\n", kProgramName, path,
                std::strerror(error != 0 ? error : EIO));
}

void report_write_cause(const char* path, int error) {
  print_message("   %s can't write the file %s (%s).\n", kProgramName, path,
                std::strerror(error != 0 ? error : EIO));
}

}  // namespace tavik
