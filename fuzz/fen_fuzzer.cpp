// Fuzz target: set_up_position and set_position on arbitrary text, then every generated move
// made and unmade (and a second ply below the legal ones), with the position checked after each
// step; a refused set_up_position must leave the position as it was. On a playable
// position every step must keep the board invariants, and every legal move must read back
// through its text (parse_move, is_legal_move) as the very move the generator made, since that
// is how typed and UCI moves reach the game. On a position the engine does not play (no king,
// two kings, the side not to move in check), the debug commands still make and unmake its
// moves: there every move taken back must restore the position exactly.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "evaluation/evaluate.h"
#include "fuzz/fuzz_support.h"
#include "position/attack.h"
#include "position/draw_rules.h"
#include "position/fen.h"
#include "position/make_move.h"
#include "position/move_text.h"
#include "position/movegen.h"
#include "position/perft.h"
#include "position/position.h"
#include "search/search_state.h"

namespace {

using tavik::fuzzing::require;

// The text of a legal move must give back the generated move's record.
void check_move_text(const tavik::Move& move) {
  char text[8];
  tavik::move_to_text(move, text);
  require(tavik::is_legal_move(text), "is_legal_move refuses the text of a legal move");
  tavik::Move parsed{};
  require(tavik::parse_move(text, parsed), "parse_move refuses the text of a legal move");
  require(parsed.from == move.from && parsed.to == move.to && parsed.type == move.type &&
              parsed.captured == move.captured && parsed.promotion == move.promotion &&
              parsed.captured_slot == move.captured_slot,
          "parse_move gives another move than the generator for the same text");
}

// Makes and unmakes every move below the current position, plies deep along the legal moves
// (below the first ply along the first four of them only, so that each input stays quick).
void walk(int plies, bool playable) {
  const tavik::fuzzing::PositionImage before = tavik::fuzzing::take_image();
  tavik::MoveList list;
  const int all = tavik::generate_moves(list, false);
  require(all >= 0 && all < tavik::kMoveListSize, "move list overflow");
  int deeper = 0;
  for (int i = 1; i <= all; ++i) {
    const tavik::Move move = list[i];
    tavik::make_move(move);
    if (playable) tavik::fuzzing::require_consistent_position("make_move");
    const bool legal = tavik::king_safe_after(move);
    // What the "moves" command and the search ask of the positions after the first ply.
    if (plies == 2) {
      tavik::evaluate();
      tavik::game_phase();
      tavik::is_repetition();
    }
    if (plies > 1 && legal && deeper++ < 4) {
      // One search ply deeper, as the search and perft do: make_move saves the halfmove clock
      // per search ply.
      ++tavik::game.search_ply;
      walk(plies - 1, playable);
      --tavik::game.search_ply;
    }
    tavik::unmake_move(move);
    tavik::fuzzing::require_same_position(before, "unmake_move");
    if (playable) tavik::fuzzing::require_consistent_position("unmake_move");
    if (playable && legal && plies == 2) check_move_text(move);
  }
}

// The leaves of the legal-move tree counted the plain way: every move made and tested with
// the full attack test. Perft (and the search) settle most moves by a quicker test.
std::uint64_t plain_perft(int depth) {
  tavik::MoveList list;
  const int all = tavik::generate_moves(list, false);
  std::uint64_t leaves = 0;
  for (int i = 1; i <= all; ++i) {
    tavik::make_move(list[i]);
    if (tavik::king_safe_after(list[i])) {
      if (depth == 1) {
        ++leaves;
      } else {
        ++tavik::game.search_ply;
        leaves += plain_perft(depth - 1);
        --tavik::game.search_ply;
      }
    }
    tavik::unmake_move(list[i]);
  }
  return leaves;
}

// The first legal move, played as the game plays it (parse_move's record, then the piece lists
// rebuilt), keeps the position consistent and playable. (The position is not needed afterwards:
// no move may be taken back across a rebuild of the lists.)
void play_first_legal_move() {
  tavik::MoveList list;
  const int all = tavik::generate_moves(list, false);
  for (int i = 1; i <= all; ++i) {
    char text[8];
    tavik::move_to_text(list[i], text);
    if (!tavik::is_legal_move(text)) continue;
    tavik::Move move{};
    tavik::parse_move(text, move);
    tavik::make_move(move);
    tavik::build_piece_lists();
    tavik::fuzzing::require_consistent_position("a game move");
    require(!tavik::is_attacked(tavik::game.king_position[tavik::game.active_color ^ 1],
                                tavik::game.active_color),
            "a legal move leaves the mover in check");
    return;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tavik::fuzzing::prepare_engine();
  const std::string text = tavik::fuzzing::as_text(data, size);
  // A set-up by command takes the text whole or leaves the position as it was (here the one
  // the last input left).
  const tavik::fuzzing::PositionImage earlier = tavik::fuzzing::take_image();
  if (!tavik::set_up_position(text.c_str()))
    tavik::fuzzing::require_same_position(earlier, "a refused set_up_position");
  tavik::set_position(text.c_str());
  tavik::fuzzing::require_consistent_position("set_position");
  const bool playable = tavik::game.kings_valid;
  require(!playable || !tavik::is_attacked(tavik::game.king_position[tavik::game.active_color ^ 1],
                                           tavik::game.active_color),
          "a position whose side not to move is in check is taken as playable");
  tavik::MoveList captures;
  const int count = tavik::generate_moves(captures, true);
  require(count >= 0 && count < tavik::kMoveListSize, "capture list overflow");
  walk(2, playable);
  // The debug command "perft" works on any position; on a playable one it counts as the plain
  // way does.
  const tavik::fuzzing::PositionImage before = tavik::fuzzing::take_image();
  const std::uint64_t leaves = tavik::perft(2);
  tavik::fuzzing::require_same_position(before, "perft");
  if (playable) require(leaves == plain_perft(2), "perft counts other leaves than the plain count");
  if (playable) play_first_legal_move();
  return 0;
}
