#pragma once
// Reading a game from a PGN file: the main line of the first game, with its FEN tag.

#include <cstdio>

#include "position/san.h"

namespace tavik {

// What reading the PGN text found.
enum class PgnVerdict {
  kComplete,     // every move of the main line was played
  kNoGame,       // the text holds no game; nothing was changed
  kIllegalMove,  // a move is not legal; the game stops before it
  kTooLong,      // the game is longer than the engine's game record
  kBadSetUp,     // the FEN tag is refused; nothing was set up or played
};

struct PgnLoad {
  PgnVerdict verdict = PgnVerdict::kNoGame;
  int plies = 0;       // half-moves played
  char move[64] = {};  // the move that stopped the game (kIllegalMove, kTooLong)
  MoveTextVerdict reading = MoveTextVerdict::kLegal;  // why it is not legal (kIllegalMove)
};

// Sets up the first game of the stream (its FEN tag, or the standard start position) and
// plays the moves of its main line up to the end of the game or the first move that is not
// legal; a FEN tag that cannot be set up changes nothing, and so does a file without tags
// whose first move cannot be played (it holds no game). Tags other than FEN, comments,
// variations, NAGs, move numbers and annotation marks are skipped.
PgnLoad read_pgn_game(std::FILE* stream);

// "pgnload FILE": loads the first game of the file and reports the outcome; the game goes
// on from the position reached, with the user to move.
void load_game_pgn(const char* file_name);

}  // namespace tavik
