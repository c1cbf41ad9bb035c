#pragma once
// The basic types shared by every subsystem: squares, piece codes, moves, move lists, keys.

#include <cstdint>

namespace tavik {

// An index into the 10 x 12 mailbox; a1 = 21, h8 = 98, 0 = no square.
using Square = int;
// colour x 8 + kind: black 1..6, white 9..14, 0 empty, 15 off the board.
using PieceCode = int;

constexpr int kBlack = 0;
constexpr int kWhite = 1;

constexpr int kPawn = 1;
constexpr int kKnight = 2;
constexpr int kBishop = 3;
constexpr int kRook = 4;
constexpr int kQueen = 5;
constexpr int kKing = 6;

constexpr PieceCode kEmpty = 0;
constexpr PieceCode kOffBoard = 15;

constexpr int kBoardCells = 120;

// Game-record entries for the game itself; a game holds one half-move less (position.h).
constexpr int kMaxGamePly = 1024;
// Per-ply rows of the search (principal variation, killers, halfmove stack): search_ply < this.
constexpr int kMaxSearchPly = 1024;
// The game-record arrays hold the longest game plus the deepest search line.
constexpr int kGameRecordSize = kMaxGamePly + kMaxSearchPly;

// The square of file f and rank r, both 1..8.
constexpr Square square_of(int file, int rank) { return 10 * rank + 10 + file; }

constexpr int color_of(PieceCode code) { return code >> 3; }
constexpr int kind_of(PieceCode code) { return code & 7; }
constexpr PieceCode piece_code(int color, int kind) { return color * 8 + kind; }

// Move types.
constexpr int kNormalMove = 0;
constexpr int kKingsideCastling = 1;
constexpr int kQueensideCastling = 2;
constexpr int kEnPassant = 3;
constexpr int kPromotion = 4;

// A slot of the piece lists: colour x 17 + slot number (1..16), the index of its entry when
// the two lists are read as one array of 2 x 17 squares; 0 is no slot.
using PieceSlot = int;
constexpr PieceSlot piece_slot(int color, int slot) { return color * 17 + slot; }
constexpr int slot_color(PieceSlot slot) { return slot >= 17 ? 1 : 0; }
constexpr int slot_number(PieceSlot slot) { return slot - 17 * slot_color(slot); }

// The move record of move lists, of the game record and of the principal-variation table.
struct Move {
  std::uint8_t from;           // origin square
  std::uint8_t to;             // target square
  std::uint8_t type;           // kNormalMove .. kPromotion
  std::uint8_t captured;       // PieceCode of the captured piece, 0 when none
  std::int32_t code;           // from + 256 x to + 65536 x promotion: the move's identity
  std::uint8_t promotion;      // PieceCode of the piece a pawn becomes, 0 otherwise
  std::uint8_t captured_slot;  // PieceSlot of the captured piece, 0 when none
  std::int32_t score;          // ordering score, written by the search

  bool operator==(const Move&) const = default;
};

// The all-zero move, the search's "no move".
inline constexpr Move empty_move{};

constexpr int move_code(Square from, Square to, PieceCode promotion) {
  return from + 256 * to + 65536 * promotion;
}

// A caller-owned move list: generate_moves fills entries 1..n. It holds every pseudo-legal
// move that any position with at most 16 pieces per colour can have (at most 15 x 27 + 10).
constexpr int kMoveListSize = 512;
using MoveList = Move[kMoveListSize];

// A 64-bit Zobrist key as two 32-bit halves, low half first; combined only by exclusive-or.
struct HashKey {
  std::uint32_t low;
  std::uint32_t high;
};

constexpr bool operator==(const HashKey& a, const HashKey& b) {
  return a.low == b.low && a.high == b.high;
}

}  // namespace tavik

static_assert(sizeof(tavik::Move) == 16, "the move record is kept to 16 bytes");
