#include "position/game_replay.h"

#include <cstring>

#include "position/fen.h"
#include "position/legal_moves.h"
#include "position/make_move.h"
#include "position/movegen.h"
#include "position/position.h"

namespace tavik {

namespace {

// The record being replayed, copied first: the replay writes the game record again.
Move replayed_moves[kMaxGamePly];

// What a replay changes and the moves alone do not give back: how the moves came to be made
// (with or without the piece lists rebuilt between them, typed or generated records) and the
// side the engine plays.
struct PathState {
  int pieces_number[2];
  Square pieces[2][17];
  PieceSlot pieces_ptr[kBoardCells];
  int moved[kBoardCells];
  Move move_history[kMaxGamePly];
  int computer_color;
  int result;
  int repetition_count;
};
PathState saved_path;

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
  if (plies > game_ply) plies = game_ply;
  std::memcpy(replayed_moves, move_history, sizeof(Move) * static_cast<std::size_t>(plies));
  char start[kFenBufferSize];
  std::memcpy(start, setup_fen, sizeof start);
  set_position(start);
  for (int ply = 0; ply < plies; ++ply) {
    Move move{};
    if (!find_recorded_move(replayed_moves[ply], move)) return false;
    if (visit != nullptr) visit(move, context);
    // The record keeps its own fields; only its captured slot belongs to the lists of now.
    Move recorded = replayed_moves[ply];
    recorded.captured_slot = move.captured_slot;
    make_move(recorded);
    build_piece_lists();
  }
  return true;
}

bool walk_game(ReplayVisit visit, void (*at_end)(void* context), void* context) {
  const int plies = game_ply;
  std::memcpy(saved_path.pieces_number, pieces_number, sizeof pieces_number);
  std::memcpy(saved_path.pieces, pieces, sizeof pieces);
  std::memcpy(saved_path.pieces_ptr, pieces_ptr, sizeof pieces_ptr);
  std::memcpy(saved_path.moved, moved, sizeof moved);
  std::memcpy(saved_path.move_history, move_history, sizeof(Move) * static_cast<std::size_t>(plies));
  saved_path.computer_color = computer_color;
  saved_path.result = result;
  saved_path.repetition_count = repetition_count;

  // Without moves there is nothing to replay (and the position need not be playable). A
  // replay cut short has left an earlier position of the game, which stays.
  if (plies > 0 && !replay_game(plies, visit, context)) return false;
  if (at_end != nullptr) at_end(context);

  std::memcpy(pieces_number, saved_path.pieces_number, sizeof pieces_number);
  std::memcpy(pieces, saved_path.pieces, sizeof pieces);
  std::memcpy(pieces_ptr, saved_path.pieces_ptr, sizeof pieces_ptr);
  std::memcpy(moved, saved_path.moved, sizeof moved);
  std::memcpy(move_history, saved_path.move_history, sizeof(Move) * static_cast<std::size_t>(plies));
  computer_color = saved_path.computer_color;
  result = saved_path.result;
  repetition_count = saved_path.repetition_count;
  return true;
}

}  // namespace tavik
