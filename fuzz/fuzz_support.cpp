/*
 * Gives the fuzz targets one started engine, a saved state to go back to, and checks that end the
 * process when they fail. The first prepare_engine call starts the engine, applies small settings
 * and saves the result in prepared_engine, which reset_engine copies back later, so it must run
 * first. The checks read the global game, print what is wrong to standard error and abort, which
 * libFuzzer records as a crash on the current input.
 */
#include "fuzz/fuzz_support.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/config.h"
#include "base/game_clock.h"
#include "base/io.h"
#include "base/routine_table.h"
#include "book/book.h"
#include "frontend/engine_start.h"
#include "position/fen.h"
#include "position/invariants.h"
#include "position/make_move.h"
#include "position/move_text.h"
#include "position/position.h"
#include "position/same_position.h"
#include "search/engine_state.h"
#include "search/time_management.h"

namespace tavik::fuzzing {

namespace {

// The engine as prepare_engine leaves it: its settings, position, search and turn.
EngineState prepared_engine;

// The settings and the position every input starts from.
void set_up_engine() {
  // Must come first, since the assignments below override some of these defaults.
  use_default_settings();
  // Searches stay tiny so that every input runs fast.
  maximum_depth = 2;
  minimum_depth = 1;
  // With depth 2 the sum that the configuration target bounds is 2 * 2 + 1 + 4 = 9 plies.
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

}  // namespace

void reset_engine() { restore_engine_state(prepared_engine); }

void prepare_engine() {
  // Static, so the set-up runs on the first input only; later calls return at once and keep
  // whatever position the last input left.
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
  // The result is not looked at: on a later run the folder already exists and mkdir just fails.
  mkdir("etc", 0755);
  mkdir("log", 0755);
  // Done before the engine starts, so its console output is dropped too; failure messages go to
  // stderr and stay visible.
  if (std::freopen("/dev/null", "w", stdout) == nullptr) std::abort();
  start_engine(StartSettings::kDefaults);
  set_up_engine();
  save_engine_state(prepared_engine);
}

void require(bool condition, const char* message) {
  if (condition) return;
  std::fprintf(stderr, "check failed: %s\n", message);
  std::abort();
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
  // Going on would let the target read the file an earlier input left.
  if (file == nullptr) std::abort();
  std::fwrite(text.data(), 1, text.size(), file);
  std::fclose(file);
}

void require_same_position(const PositionImage& image, const char* after) {
  // This comparison alone decides; everything below only describes the difference before the
  // abort.
  if (same_position(game, image)) return;
  const int ply = game.game_ply;
  std::fprintf(stderr, "position not restored after %s:", after);
  for (int cell = 0; cell < kBoardCells; ++cell) {
    // The current value is printed first, then the image's: "board[35] 0 for 1" means the cell
    // holds 0 now and held 1.
    if (game.board[cell] != image.board[cell])
      std::fprintf(stderr, " board[%d] %d for %d", cell, game.board[cell], image.board[cell]);
    if (game.moved[cell] != image.moved[cell])
      std::fprintf(stderr, " moved[%d] %d for %d", cell, game.moved[cell], image.moved[cell]);
  }
  if (std::memcmp(game.pieces, image.pieces, sizeof game.pieces) != 0 ||
      std::memcmp(game.pieces_number, image.pieces_number, sizeof game.pieces_number) != 0)
    std::fprintf(stderr, " piece lists");
  if (game.king_position[0] != image.king_position[0] ||
      game.king_position[1] != image.king_position[1])
    std::fprintf(stderr, " king_position %d %d for %d %d", game.king_position[0],
                 game.king_position[1], image.king_position[0], image.king_position[1]);
  if (game.piece_count != image.piece_count)
    std::fprintf(stderr, " piece_count %d for %d", game.piece_count, image.piece_count);
  // The per-ply arrays are compared only when both plies agree, as otherwise the entries would
  // belong to different moments of the game.
  if (game.active_color != image.active_color || ply != image.game_ply)
    std::fprintf(stderr, " side or ply");
  else if (game.castle_status[ply] != image.castle_status[ply] ||
           game.ep_square[ply] != image.ep_square[ply])
    std::fprintf(stderr, " castling or en passant");
  if (!(game.h_position == image.h_position)) std::fprintf(stderr, " key");
  if (game.halfmove != image.halfmove || game.fullmove != image.fullmove)
    std::fprintf(stderr, " clocks");
  std::fprintf(stderr, "\n");
  std::abort();
}

void play_book_move_if_any() {
  Move move{};
  if (!book_move(move)) return;
  char text[8];
  move_to_text(move, text);
  // Tested before make_move, while the position is still the one the move was chosen for.
  require(is_legal_move(text), "the book gives a move that is not legal");
  make_move(move);
  build_piece_lists();
  require_consistent_position("a book move");
}

}  // namespace tavik::fuzzing
