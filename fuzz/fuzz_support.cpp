#include "fuzz/fuzz_support.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "frontend/config.h"
#include "frontend/io.h"
#include "frontend/routine_table.h"
#include "position/fen.h"
#include "position/invariants.h"
#include "position/keys.h"
#include "position/position.h"
#include "search/time_management.h"

namespace tavik::fuzzing {

void reset_engine() {
  use_default_settings();
  // Searches stay tiny so that every input runs fast.
  maximum_depth = 2;
  minimum_depth = 1;
  maximum_quiet_depth = 4;
  time_in_console_mode = 20;
  maximum_search_time = 20;
  show_board = true;
  book_use = false;
  log_use = false;
  forced_mode = false;
  uci_mode = false;
  base_time = 0;
  set_position(kStandardStartPosition);
}

void prepare_engine() {
  static bool prepared = false;
  if (prepared) return;
  prepared = true;
  // The targets write etc/ and log/ files of the working directory: refuse to run anywhere
  // but in a scratch folder that tools/fuzz.sh made (libFuzzer reads its corpus by relative
  // paths, so the target cannot change directory itself).
  if (access(".tavik-fuzz-folder", F_OK) != 0) {
    std::fprintf(stderr, "run the fuzz targets through tools/fuzz.sh (scratch working folder)\n");
    std::abort();
  }
  mkdir("etc", 0755);
  mkdir("log", 0755);
  if (std::freopen("/dev/null", "w", stdout) == nullptr) std::abort();
  install_routines();
  std::srand(4);
  init_keys();
  reset_engine();
}

void require_consistent_position(const char* after) {
  const char* fault = check_board_invariants();
  if (fault == nullptr) return;
  std::fprintf(stderr, "inconsistent position after %s: %s\n", after, fault);
  std::abort();
}

std::string as_text(const std::uint8_t* data, std::size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

void write_scratch_file(const char* path, const std::string& text) {
  std::FILE* file = std::fopen(path, "wb");
  if (file == nullptr) std::abort();
  std::fwrite(text.data(), 1, text.size(), file);
  std::fclose(file);
}

}  // namespace tavik::fuzzing
