#pragma once
// Helpers shared by the position tests: playing moves by their text, snapshots of the whole
// position for exact comparison, and capturing the messages of a call.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "position/attack.h"
#include "position/fen.h"
#include "position/game_move.h"
#include "position/invariants.h"
#include "position/keys.h"
#include "position/make_move.h"
#include "position/move_text.h"
#include "position/movegen.h"
#include "position/position.h"

namespace tavik::testing {

constexpr const char* kStartFen = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
constexpr const char* kKiwipeteFen =
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1";
constexpr const char* kRookEndgameFen = "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1";
constexpr const char* kPromotionsFen =
    "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1";
constexpr const char* kCheckFen = "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8";
constexpr const char* kQuietFen =
    "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10";

// The text of a move, as move_to_text writes it.
inline std::string text_of(const Move& move) {
  char text[8];
  move_to_text(move, text);
  return text;
}

// The generated moves of the side to move (pseudo-legal), in generation order.
inline std::vector<Move> generated_moves(bool captures_only = false) {
  MoveList list;
  const int count = generate_moves(list, captures_only);
  return std::vector<Move>(list + 1, list + 1 + count);
}

inline std::vector<std::string> generated_texts(bool captures_only = false) {
  std::vector<std::string> texts;
  for (const Move& move : generated_moves(captures_only)) texts.push_back(text_of(move));
  return texts;
}

// The generated move with the given text; fails the test when there is none.
inline Move generated_move(const std::string& text) {
  for (const Move& move : generated_moves())
    if (text_of(move) == text) return move;
  ADD_FAILURE() << "no generated move " << text;
  return Move{};
}

// Plays a generated move as the game does (make, then rebuild the lists).
inline void play(const std::string& text) {
  play_game_move(generated_move(text), ListsAfterMove::kRebuilt);
  const char* fault = check_board_invariants();
  EXPECT_EQ(fault, nullptr) << "after " << text << ": " << (fault ? fault : "");
}

inline void play_all(const std::vector<std::string>& texts) {
  for (const std::string& text : texts) play(text);
}

// Everything make_move and unmake_move may touch.
struct Snapshot {
  std::array<PieceCode, kBoardCells> cells{};
  std::array<int, kBoardCells> moved_counts{};
  std::array<PieceSlot, kBoardCells> occupied_slots{};  // pieces_ptr of occupied squares
  std::array<Square, 34> slots{};
  std::array<int, 2> numbers{};
  std::array<Square, 2> kings{};
  int piece_total = 0;
  int half = 0;
  int full = 0;
  int side = 0;
  int ply = 0;
  int castling = 0;
  Square ep = 0;
  HashKey key{};

  static Snapshot take() {
    Snapshot s;
    for (int cell = 0; cell < kBoardCells; ++cell) {
      s.cells[cell] = board[cell];
      s.moved_counts[cell] = moved[cell];
      const bool occupied = board[cell] != kEmpty && board[cell] != kOffBoard;
      s.occupied_slots[cell] = occupied ? pieces_ptr[cell] : 0;
    }
    for (int colour = 0; colour < 2; ++colour) {
      for (int slot = 0; slot < 17; ++slot) s.slots[colour * 17 + slot] = pieces[colour][slot];
      s.numbers[colour] = pieces_number[colour];
      s.kings[colour] = king_position[colour];
    }
    s.piece_total = piece_count;
    s.half = halfmove;
    s.full = fullmove;
    s.side = active_color;
    s.ply = game_ply;
    s.castling = castle_status[game_ply];
    s.ep = ep_square[game_ply];
    s.key = h_position;
    return s;
  }

  bool operator==(const Snapshot& other) const {
    return cells == other.cells && moved_counts == other.moved_counts &&
           occupied_slots == other.occupied_slots && slots == other.slots &&
           numbers == other.numbers && kings == other.kings && piece_total == other.piece_total &&
           half == other.half && full == other.full && side == other.side && ply == other.ply &&
           castling == other.castling && ep == other.ep && key == other.key;
  }
};

// Runs call and returns what it printed on standard output.
template <typename Call>
std::string captured_output(Call call) {
  ::testing::internal::CaptureStdout();
  call();
  return ::testing::internal::GetCapturedStdout();
}

// Sets up a position and returns the messages the set-up printed.
inline std::string set_up(const std::string& fen) {
  return captured_output([&] { set_position(fen.c_str()); });
}

}  // namespace tavik::testing
