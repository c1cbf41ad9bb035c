/*
 * Copies the process-wide game position to and from a snapshot through one shared list of variable
 * pairs, so saving and restoring cannot cover different sets. A variable missing from that list
 * would keep its current value through a restore.
 */
#include "position/position_snapshot.h"

#include "base/snapshot.h"

namespace tavik {

namespace {

// Visits every pair (the variable, its copy), in one order for saving and restoring alike.
template <typename Snapshot, typename Visit>
void for_each_part(Snapshot& s, Visit&& visit) {
  visit(board, s.board);
  visit(pieces, s.pieces);
  visit(pieces_number, s.pieces_number);
  visit(pieces_ptr, s.pieces_ptr);
  visit(moved, s.moved);
  visit(king_position, s.king_position);
  visit(piece_count, s.piece_count);
  visit(active_color, s.active_color);
  visit(computer_color, s.computer_color);
  visit(game_ply, s.game_ply);
  visit(move_history, s.move_history);
  visit(castle_status, s.castle_status);
  visit(ep_square, s.ep_square);
  visit(h_position, s.h_position);
  visit(h_position_history, s.h_position_history);
  visit(halfmove, s.halfmove);
  visit(fullmove, s.fullmove);
  visit(search_ply, s.search_ply);
  // Both stacks are indexed by search_ply, so they travel with it.
  visit(halfmove_stack, s.halfmove_stack);
  visit(halfmove_stack_owner, s.halfmove_stack_owner);
  visit(result, s.result);
  visit(repetition_count, s.repetition_count);
  // Copied although derivable from the piece lists, so a restore needs no rebuild_placement.
  visit(piece_sets, s.piece_sets);
  visit(placement_value, s.placement_value);
  visit(placement_history, s.placement_history);
  visit(kings_valid, s.kings_valid);
  visit(setup_fen, s.setup_fen);
}

}  // namespace

void save_position(PositionSnapshot& snapshot) { for_each_part(snapshot, SaveParts{}); }

// Snapshot deduces as const here, so the visitor cannot write to the saved copies.
void restore_position(const PositionSnapshot& snapshot) { for_each_part(snapshot, RestoreParts{}); }

}  // namespace tavik
