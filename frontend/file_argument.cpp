/*
 * Screens a file name given to a console command and stops at the first fault, so a bad name gets
 * one message. The tests on the text come before the one that asks the file system.
 */
#include "frontend/file_argument.h"

#include <cstring>

#include "base/message.h"
#include "base/platform.h"
#include "base/routine_table.h"

namespace tavik {

namespace {

// True when the name's last part names a folder by itself: nothing after the last separator,
// "." or "..".
bool names_folder_by_itself(const char* name) {
  // Starting at the name itself lets a name without separators be judged whole; "games/.." leaves
  // "..", and "games/" leaves the empty end.
  const char* last = name;
  for (const char* c = name; *c != '\0'; ++c)
    if (is_path_separator(*c)) last = c + 1;
  return *last == '\0' || std::strcmp(last, ".") == 0 || std::strcmp(last, "..") == 0;
}

}  // namespace

bool check_file_name(const char* command, const char* name) {
  const std::size_t length = std::strlen(name);
  // Tested first, since names_folder_by_itself would take an empty name for a folder.
  if (length == 0) {
    print_message("\n   ERROR : %s needs a file name, as in %s game.pgn\n", command, command);
    return false;
  }
  if (length > static_cast<std::size_t>(kLongestFileName)) {
    print_message("\n   ERROR : The file name is longer than %d characters.\n", kLongestFileName);
    return false;
  }
  for (std::size_t i = 0; i < length; ++i) {
    // Where char is signed, bytes from 128 up would be negative and fail as control characters.
    const unsigned char c = static_cast<unsigned char>(name[i]);
    if (c < 32 || c == 127) {
      print_message("\n   ERROR : The file name holds a control character.\n");
      return false;
    }
  }
  if (names_folder_by_itself(name) || folder_exists(name)) {
    print_message("\n   ERROR : %s is a folder, not a file.\n", name);
    return false;
  }
  return true;
}

}  // namespace tavik
