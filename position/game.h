#pragma once
// The game: the one position, its piece lists and placement sums, and the record of the game
// that led to it, as one object. A copy of it is a snapshot, an assignment puts one back, and
// one == compares two. The search plays its trial moves on this very object.

#include <cstdint>

#include "base/per_thread.h"
#include "base/types.h"
#include "position/castling_setup.h"

namespace tavik {

// A buffer for the FEN of a position as write_fen writes it.
constexpr int kFenBufferSize = 128;

struct Game {
  // Board and piece lists. The border holds its sentinel even before the first set-up, so
  // that no walk over the board can leave it.
  PieceCode board[kBoardCells] = {
      15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15,
      15, 0,  0,  0,  0,  0,  0,  0,  0,  15, 15, 0,  0,  0,  0,  0,  0,  0,  0,  15,
      15, 0,  0,  0,  0,  0,  0,  0,  0,  15, 15, 0,  0,  0,  0,  0,  0,  0,  0,  15,
      15, 0,  0,  0,  0,  0,  0,  0,  0,  15, 15, 0,  0,  0,  0,  0,  0,  0,  0,  15,
      15, 0,  0,  0,  0,  0,  0,  0,  0,  15, 15, 0,  0,  0,  0,  0,  0,  0,  0,  15,
      15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15,
  };
  Square pieces[2][17]{};  // per colour, slots 1..16; 0 = captured during the search
  int pieces_number[2]{};
  PieceSlot pieces_ptr[kBoardCells]{};  // slot of the piece on each occupied square
  int moved[kBoardCells]{};             // per-square disturbance counter
  Square king_position[2]{};
  int piece_count = 0;  // knights, bishops, rooks and queens of both colours

  // The placement as the evaluation reads it (position/placement.h): per piece code (0 and 15
  // unused) the squares its pieces stand on; per colour the sum of the fixed values of its
  // pieces; per game ply that sum before the move made at that ply.
  SquareSet piece_sets[16]{};
  int placement_value[2]{};
  int placement_history[kGameRecordSize][2]{};

  // Game state and record.
  int active_color = 0;
  int computer_color = 0;
  int game_ply = 0;
  Move move_history[kGameRecordSize]{};
  int castle_status[kGameRecordSize]{};
  Square ep_square[kGameRecordSize]{};
  HashKey h_position{};
  HashKey h_position_history[kGameRecordSize]{};
  int halfmove = 0;
  int fullmove = 0;
  int search_ply = 0;                       // ply of the node being searched, 1 at the root
  int halfmove_stack[kMaxSearchPly + 1]{};  // indexed by search_ply
  // Per search_ply, the move whose clock halfmove_stack holds there and that is still to be
  // taken back: its game ply + 1, 0 for none. Kept by Debug builds alone, to catch nested
  // moves made at one search_ply (make_move.h).
  int halfmove_stack_owner[kMaxSearchPly + 1]{};
  int result = 0;  // 0 none, 1 white mates, 2 black mates, 3 fifty moves, 4 repetition,
                   // 5 stalemate, 6 insufficient material
  int repetition_count = 0;
  // Where castling takes the king and the rook, derived when the position was set up.
  CastlingSetup castling_setup = kStandardCastling;
  // True in a game of Chess960: castling is written as the king taking its own rook (e1h1),
  // KQkq of a FEN name the outermost rooks, and the opening book is not asked.
  bool chess960 = false;
  // The piece_count at the start of the search (the evaluation's trade terms read it), 0
  // outside a search.
  int start_piece_count = 0;

  // True when the position last set up is playable (position/fen.h), and the FEN of that
  // position as write_fen wrote it: the position the game record starts from.
  bool kings_valid = false;
  char setup_fen[kFenBufferSize]{};

  bool operator==(const Game&) const = default;
};

// The game the engine plays; every searching thread has a copy of its own.
extern TAVIK_PER_THREAD Game game;

}  // namespace tavik
