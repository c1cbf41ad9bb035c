#include "position/move_text.h"

#include <cstring>

#include "position/legal_moves.h"
#include "position/movegen.h"
#include "position/position.h"

namespace tavik {

namespace {

// File and rank of a cell, 0 for cells off the board.
int file_at(int square) { return square < kBoardCells ? file_of[square] : 0; }
int rank_at(int square) { return square < kBoardCells ? rank_of[square] : 0; }

// The letter that names the piece a pawn promotes to, or the zero character.
char promotion_letter(int promotion) {
  switch (promotion) {
    case 2:
    case 10: return 'n';
    case 3:
    case 11: return 'b';
    case 4:
    case 12: return 'r';
    case 5:
    case 13: return 'q';
    default: return '\0';
  }
}

bool is_file_letter(char c) { return c >= 'a' && c <= 'h'; }
bool is_rank_digit(char c) { return c >= '1' && c <= '8'; }

// A piece on the cell: not empty, not the border.
bool holds_piece(Square square) {
  return game.board[square] != kEmpty && game.board[square] != kOffBoard;
}

}  // namespace

Square written_target(const Move& move) {
  if (!game.chess960 || (move.type != kKingsideCastling && move.type != kQueensideCastling))
    return move.to;
  // The colour by the king's rank: the move need not be one of the current position.
  const int colour = rank_at(move.from) == 1 ? kWhite : kBlack;
  return game.castling_setup.side[castling_index(colour, move.type)].rook_from;
}

void move_to_text(const Move& move, char* text) {
  const Square to = written_target(move);
  // The ranks are single digits (0 for a cell off the board), so this is what "%c%d%c%d%c" gives.
  text[0] = static_cast<char>(file_at(move.from) + 96);
  text[1] = static_cast<char>('0' + rank_at(move.from));
  text[2] = static_cast<char>(file_at(to) + 96);
  text[3] = static_cast<char>('0' + rank_at(to));
  text[4] = promotion_letter(move.promotion);
  text[5] = '\0';
}

bool parse_move(const char* text, Move& move) {
  move = Move{};
  bool squares = false;
  int next = 0;  // the character after the last one examined
  bool reached_end = false;
  if (is_file_letter(text[0]) && is_rank_digit(text[1])) {
    move.from = static_cast<std::uint8_t>(square_of(text[0] - 'a' + 1, text[1] - '0'));
    if (is_file_letter(text[2]) && is_rank_digit(text[3])) {
      move.to = static_cast<std::uint8_t>(square_of(text[2] - 'a' + 1, text[3] - '0'));
      squares = true;
      next = 4;
    } else {
      next = is_file_letter(text[2]) ? 4 : 3;
      reached_end = text[next - 1] == '\0';
    }
  } else {
    next = is_file_letter(text[0]) ? 2 : 1;
    reached_end = text[next - 1] == '\0';
  }

  if (!reached_end) {
    const int side = game.active_color;
    switch (text[next]) {
      case 'n': move.promotion = static_cast<std::uint8_t>(piece_code(side, kKnight)); break;
      case 'b': move.promotion = static_cast<std::uint8_t>(piece_code(side, kBishop)); break;
      case 'r': move.promotion = static_cast<std::uint8_t>(piece_code(side, kRook)); break;
      case 'q': move.promotion = static_cast<std::uint8_t>(piece_code(side, kQueen)); break;
      default: break;
    }
    if (move.promotion != 0) move.type = kPromotion;
  }

  const Square from = move.from;
  const Square to = move.to;
  if (from == 0 || !holds_piece(from)) return false;
  // Without a target square there is nothing more to read from the position.
  if (to == 0) return squares;

  if (holds_piece(to)) {
    move.captured = static_cast<std::uint8_t>(game.board[to]);
    move.captured_slot = static_cast<std::uint8_t>(game.pieces_ptr[to]);
  }
  const int kind = kind_of(game.board[from]);
  if (kind == kPawn && !holds_piece(to) && file_of[to] != file_of[from]) {
    move.type = kEnPassant;
    move.captured = static_cast<std::uint8_t>(
        game.active_color == kWhite ? piece_code(kBlack, kPawn) : piece_code(kWhite, kPawn));
    move.captured_slot =
        static_cast<std::uint8_t>(game.pieces_ptr[square_of(file_of[to], rank_of[from])]);
  }
  if (game.chess960) {
    // Castling is the king taking its own castling rook.
    if (kind == kKing && game.board[to] == piece_code(color_of(game.board[from]), kRook)) {
      const int type = to > from ? kKingsideCastling : kQueensideCastling;
      const CastlingSide& side =
          game.castling_setup.side[castling_index(color_of(game.board[from]), type)];
      if (side.king_from == from && side.rook_from == to) {
        move.type = static_cast<std::uint8_t>(type);
        move.to = static_cast<std::uint8_t>(side.king_to);
        move.captured = 0;
        move.captured_slot = 0;
      }
    }
  } else if (kind == kKing && (to - from == 2 || from - to == 2)) {
    if (file_of[to] == 7) move.type = kKingsideCastling;
    if (file_of[to] == 3) move.type = kQueensideCastling;
  }
  return squares;
}

bool find_legal_move(const char* text, Move& move) {
  MoveList list;
  const int count = generate_moves(list, false);
  char move_text[8];
  for (int index = count; index >= 1; --index) {
    move_to_text(list[index], move_text);
    if (std::strcmp(move_text, text) != 0 || !legal_when_made(list[index])) continue;
    move = list[index];
    return true;
  }
  return false;
}

bool is_legal_move(const char* text) {
  Move move;
  return find_legal_move(text, move);
}

}  // namespace tavik
