#pragma once
// Helpers shared by the position tests: playing moves by their text, snapshots of the whole
// position for exact comparison, and capturing the messages of a call.

#include <gtest/gtest.h>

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
#include "position/same_position.h"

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

// A copy of the game, compared as a position: everything make_move and unmake_move may
// touch (position/same_position.h).
struct Snapshot {
  Game copy;

  static Snapshot take() { return Snapshot{game}; }
  bool operator==(const Snapshot& other) const { return same_position(copy, other.copy); }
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
