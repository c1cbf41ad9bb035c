/*
 * Opens run-time files by trying the caller's path first, then the same file name in a folder
 * worked out from the program's own location. That folder is located once, on first need, and kept
 * in a static buffer that later calls share. A separate report explains a failed write when the
 * folder part of its path does not exist.
 */
#include "base/data_files.h"

#include <cstring>

#include "base/io.h"
#include "base/message.h"
#include "base/platform.h"
#include "base/program.h"
#include "base/routine_table.h"

namespace tavik {

namespace {

// Room for a path of the file system.
constexpr int kPathSize = 4096;

char data_folder[kPathSize];
bool data_folder_located = false;

// Sets data_folder from the program's own path: its folder, then kDataFolderFromProgram.
void locate_data_folder() {
  // Set before the work, so a failure is remembered too: the text stays empty and later calls do
  // not try again.
  data_folder_located = true;
  data_folder[0] = '\0';
  char program[kPathSize];
  if (!program_path(program, kPathSize)) return;
  int folder_length = static_cast<int>(std::strlen(program));
  while (folder_length > 0 && !is_path_separator(program[folder_length - 1])) --folder_length;
  if (folder_length == 0) return;
  // For /opt/bin/tavik the folder part is the 9 characters /opt/bin/, giving
  // /opt/bin/../share/tavik/.
  const int written = std::snprintf(data_folder, kPathSize, "%.*s%s/", folder_length, program,
                                    kDataFolderFromProgram);
  // A cut path could name another folder, so it counts as none.
  if (written < 0 || written >= kPathSize) data_folder[0] = '\0';
}

// The length of the folder part of path, its last separator included (0 when it has none).
int folder_part_length(const char* path) {
  int length = static_cast<int>(std::strlen(path));
  while (length > 0 && !is_path_separator(path[length - 1])) --length;
  return length;
}

}  // namespace

const char* installed_data_folder() {
  if (!data_folder_located) locate_data_folder();
  return data_folder;
}

std::FILE* open_data_file(const char* path, const char* mode) {
  std::FILE* file = std::fopen(path, mode);
  if (file != nullptr) return file;
  const char* folder = installed_data_folder();
  if (folder[0] == '\0') return nullptr;
  char installed_path[kPathSize];
  // The folder part of path is dropped: etc/opening_book.txt adds only opening_book.txt.
  const int written =
      std::snprintf(installed_path, kPathSize, "%s%s", folder, path + folder_part_length(path));
  if (written < 0 || written >= kPathSize) return nullptr;
  return std::fopen(installed_path, mode);
}

void report_missing_folder(const char* path) {
  const int length = folder_part_length(path);
  // A bare file name needs no folder besides the working one.
  if (length == 0) return;
  char folder[kPathSize];
  std::snprintf(folder, kPathSize, "%.*s", length, path);
  if (folder_exists(folder)) return;
  char working[kPathSize];
  if (!working_folder(working, kPathSize)) std::snprintf(working, kPathSize, ".");
  print_message("   The working folder %s has no folder %s, and %s does not create it.\n", working,
                folder, kProgramName);
}

}  // namespace tavik
