#include "position/game_replay.h"

#include <cstring>

#include "position/fen.h"
#include "position/game_move.h"
#include "position/legal_moves.h"
#include "position/movegen.h"
#include "position/position.h"

namespace tavik {

namespace {

// The record being replayed, copied first: the replay writes the game record again.
Move replayed_moves[kMaxGamePly];

// The game as it was before a walk through it: the replay gives back the position but not
// how its moves came to be made (with or without the piece lists rebuilt between them, typed
// or generated records), nor the side the engine plays or the result.
Game walked_game;

// The generated legal move with the record's squares and promotion; false when there is none.
bool find_recorded_move(const Move& recorded, Move& move) {
  MoveList list;
  const int count = generate_moves(list, false);
  for (int index = 1; index <= count; ++index) {
    const Move& candidate = list[index];
    if (candidate.from != recorded.from || candidate.to != recorded.to ||
        candidate.promotion != recorded.promotion)
      continue;
    if (!legal_when_made(candidate)) return false;
    move = candidate;
    return true;
  }
  return false;
}

}  // namespace

bool replay_game(int plies, ReplayVisit visit, void* context) {
  if (plies < 0) plies = 0;
  if (plies > game.game_ply) plies = game.game_ply;
  std::memcpy(replayed_moves, game.move_history, sizeof(Move) * static_cast<std::size_t>(plies));
  char start[kFenBufferSize];
  std::memcpy(start, game.setup_fen, sizeof start);
  set_position(start);
  for (int ply = 0; ply < plies; ++ply) {
    Move move{};
    if (!find_recorded_move(replayed_moves[ply], move)) return false;
    if (visit != nullptr) visit(move, context);
    // The record keeps its own fields; only its captured slot belongs to the lists of now.
    Move recorded = replayed_moves[ply];
    recorded.captured_slot = move.captured_slot;
    play_game_move(recorded, ListsAfterMove::kRebuilt);
  }
  return true;
}

bool walk_game(ReplayVisit visit, void (*at_end)(void* context), void* context) {
  const int plies = game.game_ply;
  walked_game = game;

  // Without moves there is nothing to replay (and the position need not be playable). A
  // replay cut short has left an earlier position of the game, which stays.
  if (plies > 0 && !replay_game(plies, visit, context)) return false;
  if (at_end != nullptr) at_end(context);

  game = walked_game;
  return true;
}

}  // namespace tavik
