#include "search/computer_move.h"

#include <cstdio>
#include <cstring>

#include "base/config.h"
#include "base/io.h"
#include "base/message.h"
#include "base/program.h"
#include "base/routine_table.h"
#include "position/draw_rules.h"
#include "position/fen.h"
#include "position/legal_moves.h"
#include "position/position.h"
#include "search/search_control.h"
#include "search/search_state.h"
#include "search/strength_level.h"
#include "search/time_management.h"

namespace tavik {

int announced_phase = 3;

namespace {

constexpr const char* kPhaseNames[3] = {"opening", "middle of game", "end of game"};

// The text announced for a game result.
const char* result_text() {
  switch (result) {
    case kWhiteMates:
      return "1-0 (white mates)\n";
    case kBlackMates:
      return "0-1 (black mates)\n";
    case kFiftyMoveDraw:
      return "1/2-1/2 (draw - fifty move)\n";
    case kRepetitionDraw:
      return "1/2-1/2 (draw - 3 repetitions)\n";
    case kStalemate:
      return "1/2-1/2 (draw - stalemate)\n";
    case kInsufficientMaterial:
      return "1/2-1/2 (draw - insufficient material)\n";
    default:
      return nullptr;
  }
}

// Announces the game's result.
void announce_result() {
  if (const char* text = result_text(); text != nullptr) {
    print_message("\n   %s", text);
  } else {
    print_message("\n   Warning unknown result (%d)\n", result);
  }
}

// Answers the interface with the move (in UCI mode): "0000" when there is none.
// With the Ponder option on, it also names the reply the engine expects, when there is one.
void answer_move(const char* text, const char* reply = "") {
  if (!uci_mode) return;
  if (*reply != '\0') {
    routines.print_out(true, "bestmove %s ponder %s\n", text, reply);
  } else {
    routines.print_out(true, "bestmove %s\n", text);
  }
}

// Writes the text of the reply that the search expects to the engine's move just made into
// text, when the Ponder option is on and the reply is a legal move; otherwise the empty text.
void write_expected_reply(char* text) {
  *text = '\0';
  if (!ponder_enabled || expected_reply.code == 0) return;
  const int code = expected_reply.code;
  if (for_each_legal_move([&](const Move& legal) { return legal.code == code; }))
    routines.move_to_text(expected_reply, text);
}

// Refuses the engine's turn with an error line; the null move is answered once "go infinite"
// or pondering has been told to stop.
void refuse_turn(const char* reason) {
  print_message("\n   ERROR : %s %s\n", kProgramName, reason);
  wait_before_answer();
  answer_move("0000");
}

// Fills move with the first legal move in generation order; false when there is none.
bool first_legal_move(Move& move) {
  return for_each_legal_move([&](const Move& legal) {
    move = legal;
    return true;
  });
}

// The same among the moves the search may play ("go searchmoves").
bool first_allowed_move(Move& move) {
  return for_each_legal_move([&](const Move& legal) {
    if (!search_move_allowed(legal.code)) return false;
    move = legal;
    return true;
  });
}

// True when the side to move is mated: in check without a legal move.
bool gives_mate() {
  Move reply;
  const int side = active_color;
  return !first_legal_move(reply) && routines.is_attacked(king_position[side], side ^ 1);
}

// Sets result for a side to move that has no legal move: mated or stalemated.
void declare_no_move_result() {
  const int side = active_color;
  if (routines.is_attacked(king_position[side], side ^ 1)) {
    result = side == kBlack ? kWhiteMates : kBlackMates;
  } else {
    result = kStalemate;
  }
}

bool drawn_by_rule() {
  return result == kFiftyMoveDraw || result == kRepetitionDraw || result == kInsufficientMaterial;
}

// True when result says that the engine has no move to play: a draw, or the engine mated.
bool game_over_for_engine() {
  if (drawn_by_rule() || result == kStalemate) return true;
  return (result == kWhiteMates && computer_color == kBlack) ||
         (result == kBlackMates && computer_color == kWhite);
}

// True when the game began at the standard start position, where every line of the book
// starts; the move counters of the set-up do not matter.
bool began_at_standard_start() {
  const char* standard = kStandardStartPosition;
  int fields = 0;
  std::size_t length = 0;
  while (standard[length] != '\0' && !(standard[length] == ' ' && ++fields == 4)) ++length;
  return std::strncmp(setup_fen, standard, length) == 0 && setup_fen[length] == ' ';
}

// True when the engine's turn asks the book: in the opening of a game from the start
// position, while the book is on, the interface does not analyse and no root moves are named.
bool asks_book(int phase) {
  return phase == kOpening && book_use && game_ply <= 20 && !search_limits.no_book &&
         search_limits.search_move_count == 0 && began_at_standard_start();
}

// Makes the engine's move on the game position and sets result when the position it leaves
// ends the game: a threefold repetition, the fifty-move rule, mate, or a dead position.
void make_game_move(const Move& move) {
  routines.make_move(move);
  if (routines.is_repetition()) {
    result = kRepetitionDraw;
  } else if (halfmove > 100) {
    // A move that mates ends the game before the fifty-move rule does.
    result = gives_mate() ? (active_color == kBlack ? kWhiteMates : kBlackMates)
                          : kFiftyMoveDraw;
  } else if (insufficient_material()) {
    result = kInsufficientMaterial;
  }
}

// Answers the interface with the move without playing it: the game position and record stay
// as they were. A position drawn by rule is announced and still answered with the move; the
// result of the move itself is announced after it.
void answer_without_playing(const Move& move) {
  char text[8];
  routines.move_to_text(move, text);
  if (game_over_for_engine()) {
    announce_result();
    answer_move(drawn_by_rule() ? text : "0000");
    return;
  }
  make_game_move(move);
  char reply[8];
  write_expected_reply(reply);
  routines.unmake_move(move);
  answer_move(text, reply);
  if (result != kNoResult) announce_result();
}

// The engine's turn: book or search, the move itself, its report and the result.
void play_turn() {
  if (!kings_valid) {
    report_unplayable_position();
    wait_before_answer();
    answer_move("0000");
    return;
  }
  if (game_is_full()) {
    refuse_turn("can't play on: the game record is full");
    return;
  }

  const int phase = routines.game_phase();
  if (phase != announced_phase) {
    const char* name = phase >= 0 && phase <= 2 ? kPhaseNames[phase] : "?";
    print_message("\n   %s is in the %s.\n", kProgramName, name);
    announced_phase = phase;
  }

  // A dead position ends the game: at the console before any search; an interface gets the
  // search's move as usual, and the draw is told with it.
  const bool dead = insufficient_material();
  if (dead && !search_limits.keep_position) {
    result = kInsufficientMaterial;
    announce_result();
    return;
  }

  start_clock = clock_now();

  Move move = empty_move;
  expected_reply = empty_move;
  const bool from_book = asks_book(phase) && routines.book_move(move);
  bool have_move = from_book;
  if (!have_move) {
    if (!uci_mode) routines.print_out(true, "\n");
    search_for_move(move);
    have_move = move.code != 0;
  }

  // A position drawn by rule is answered with a move too, when the position is kept.
  const bool must_move =
      !game_over_for_engine() || (search_limits.keep_position && drawn_by_rule());
  if (!have_move && must_move && !first_allowed_move(move)) declare_no_move_result();
  wait_before_answer();
  if (dead && result == kNoResult) result = kInsufficientMaterial;

  if (search_limits.keep_position) {
    answer_without_playing(move);
    return;
  }

  const bool play = !game_over_for_engine();
  if (play) {
    char text[8];
    routines.move_to_text(move, text);
    make_game_move(move);
    char reply[8];
    write_expected_reply(reply);
    routines.build_piece_lists();

    if (uci_mode) {
      answer_move(text, reply);
    } else {
      routines.print_out(true, "\n   %s plays %s\n", kProgramName, text);
      // A book move has no search figures (nodes still counts an earlier search).
      if (!from_book && nodes != 0) {
        const double seconds = static_cast<double>(clock_now() - start_clock) / 1000000.0;
        const long long per_second =
            seconds > 0.0 ? static_cast<long long>(static_cast<double>(nodes) / seconds) : 0;
        routines.print_out(true, "\n   Elapsed time %.1f - ", seconds);
        routines.print_out(true, "Nodes %lld (%lld nps)\n", static_cast<long long>(nodes),
                           per_second);
      }
      if (show_board) routines.display_board(stdout);
      if (log_use && log_file != nullptr) {
        routines.display_board(log_file);
      }
    }
    if (result == kNoResult) return;
  }

  announce_result();
  if (!play) answer_move("0000");
}

}  // namespace

// Plays the engine's turn, then ends it: the limits of "go" are used up.
// When the position is kept, so is its result: the search may have found the game over.
void computer_move() {
  begin_turn_control();
  const int result_before = result;
  if (search_limits.keep_position) result = kNoResult;
  play_turn();
  if (search_limits.keep_position) result = result_before;
  end_search_control();
}

}  // namespace tavik
