#include "position/draw_rules.h"

#include "position/position.h"

namespace tavik {

bool is_repetition() {
  if (halfmove < 6) {
    repetition_count = 1;
    return false;
  }
  int count = 1;
  // Only positions since the last pawn move or capture, and none from before the set-up.
  const int lowest = game_ply - halfmove < 0 ? 0 : game_ply - halfmove;
  for (int ply = game_ply - 2; ply >= lowest; ply -= 2) {
    if (h_position_history[ply] == h_position && ++count > 2) return true;
  }
  repetition_count = count;
  return false;
}

int game_phase() {
  if (piece_count < 5) return kEndGame;
  const int castling = castle_status[game_ply];
  // Per colour (black first): its rights together with both castled flags.
  constexpr int kRightsOrCastled[2] = {60, 51};
  for (int colour = kBlack; colour <= kWhite; ++colour) {
    const int back_rank = relative_rank[colour][1];
    int disturbed = 0;
    for (int file = 2; file <= 7; ++file)
      if (moved[square_of(file, back_rank)] != 0) ++disturbed;
    if ((castling & castled_flag[colour]) != 0) return kMiddleGame;
    if ((castling & kRightsOrCastled[colour]) == 0 && disturbed >= 3) return kMiddleGame;
    if (game_ply > 20) return kMiddleGame;
  }
  return kOpening;
}

}  // namespace tavik
