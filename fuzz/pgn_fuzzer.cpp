// Fuzz target: the PGN reader and the move-text reader on arbitrary text. The text is loaded
// as a PGN file; the position reached must be consistent, every line of the text read as a
// move must leave the position as it was (and a legal move's SAN must read back as that very
// move), the game saved as PGN must load back to the same position, and taking a move back
// must give a consistent position again.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "frontend/pgn_export.h"
#include "frontend/pgn_import.h"
#include "fuzz/fuzz_support.h"
#include "position/fen.h"
#include "position/game_replay.h"
#include "position/position.h"
#include "position/san.h"

namespace {

using tavik::fuzzing::require;

// Reads each line of the text (up to a few) as a move of the current position.
void read_lines_as_moves(const std::string& text) {
  std::size_t begin = 0;
  for (int count = 0; count < 8 && begin < text.size(); ++count) {
    std::size_t end = text.find('\n', begin);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(begin, end - begin).c_str();
    begin = end + 1;
    const tavik::fuzzing::PositionImage before = tavik::fuzzing::take_image();
    const tavik::MoveTextReading reading = tavik::read_move_text(line.c_str());
    tavik::fuzzing::require_same_position(before, "read_move_text");
    require(tavik::is_move_text(line.c_str()) ==
                (reading.verdict != tavik::MoveTextVerdict::kNotMoveText),
            "is_move_text and read_move_text disagree");
    if (reading.verdict != tavik::MoveTextVerdict::kLegal) continue;
    char san[tavik::kSanSize];
    tavik::move_to_san(reading.move, san);
    tavik::fuzzing::require_same_position(before, "move_to_san");
    const tavik::MoveTextReading again = tavik::read_move_text(san);
    require(again.verdict == tavik::MoveTextVerdict::kLegal &&
                again.move.from == reading.move.from && again.move.to == reading.move.to &&
                again.move.promotion == reading.move.promotion,
            "the SAN of a legal move reads back as another move");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tavik::fuzzing::prepare_engine();
  tavik::fuzzing::reset_engine();
  const std::string text = tavik::fuzzing::as_text(data, size);
  tavik::fuzzing::write_scratch_file("log/game.pgn", text);
  tavik::load_game_pgn("log/game.pgn");
  if (tavik::game.kings_valid) tavik::fuzzing::require_consistent_position("load_game_pgn");
  if (tavik::game.kings_valid) read_lines_as_moves(text);

  // What pgnsave writes loads back to the same position.
  const int plies = tavik::game.game_ply;
  const tavik::HashKey key = tavik::game.h_position;
  const tavik::fuzzing::PositionImage before = tavik::fuzzing::take_image();
  tavik::save_game_pgn("log/saved.pgn");
  tavik::fuzzing::require_same_position(before, "save_game_pgn");
  if (!tavik::game.kings_valid) return 0;
  tavik::fuzzing::reset_engine();
  tavik::load_game_pgn("log/saved.pgn");
  require(tavik::game.game_ply == plies && tavik::game.h_position == key,
          "a saved game loads back to another position");

  if (plies > 0) {
    require(tavik::replay_game(plies - 1, nullptr, nullptr), "a take-back cannot replay the game");
    tavik::fuzzing::require_consistent_position("replay_game");
    require(tavik::game.game_ply == plies - 1, "a take-back leaves another game length");
  }
  return 0;
}
