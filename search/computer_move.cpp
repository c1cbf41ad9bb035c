#include "search/computer_move.h"

#include "base/config.h"
#include "base/routine_table.h"
#include "position/draw_rules.h"
#include "position/fen.h"
#include "position/game_move.h"
#include "position/legal_moves.h"
#include "position/position.h"
#include "search/helper_threads.h"
#include "search/root_lines.h"
#include "search/search_control.h"
#include "search/search_hooks.h"
#include "search/search_state.h"
#include "search/strength_level.h"
#include "search/time_management.h"

namespace tavik {

namespace {

// Announces the game's result.
void announce_result() { search.hooks.announce_result(game.result); }

// Seconds since the engine's turn began.
double seconds_of_turn() { return static_cast<double>(clock_now() - start_clock) / 1000000.0; }

// Answers with the move, made on the game position or not: "0000" when there is none. With
// the Ponder option on, reply names the reply the engine expects, when there is one.
void answer_move(const char* text, const char* reply = "", bool played = false,
                 bool from_book = false) {
  search.hooks.answer({text, reply, played, from_book, searched_nodes(), seconds_of_turn()});
}

// Writes the text of the reply that the search expects to the engine's move just made into
// text, when the Ponder option is on and the reply is a legal move; otherwise the empty text.
void write_expected_reply(char* text) {
  *text = '\0';
  if (!ponder_enabled || search.expected_reply.code == 0) return;
  const int code = search.expected_reply.code;
  // The replies are tried one search ply deeper than the move they answer, which may be
  // taken back after them.
  const NestedMoves nested;
  if (for_each_legal_move([&](const Move& legal) { return legal.code == code; }))
    routines.move_to_text(search.expected_reply, text);
}

// Refuses the engine's turn with the message that says why; the null move is answered once
// "go infinite" or pondering has been told to stop.
void refuse_turn(TurnMessage reason) {
  search.hooks.message(reason, 0);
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

// True when the side to move is mated: in check without a legal move. The replies are tried
// one search ply deeper than the move just made, which may be taken back after them.
bool gives_mate() {
  const NestedMoves nested;
  Move reply;
  const int side = game.active_color;
  return !first_legal_move(reply) && routines.is_attacked(game.king_position[side], side ^ 1);
}

// Sets result for a side to move that has no legal move: mated or stalemated.
void declare_no_move_result() {
  const int side = game.active_color;
  if (routines.is_attacked(game.king_position[side], side ^ 1)) {
    game.result = side == kBlack ? kWhiteMates : kBlackMates;
  } else {
    game.result = kStalemate;
  }
}

bool drawn_by_rule() {
  return game.result == kFiftyMoveDraw || game.result == kRepetitionDraw ||
         game.result == kInsufficientMaterial;
}

// True when result says that the engine has no move to play: a draw, or the engine mated.
bool game_over_for_engine() {
  if (drawn_by_rule() || game.result == kStalemate) return true;
  return (game.result == kWhiteMates && game.computer_color == kBlack) ||
         (game.result == kBlackMates && game.computer_color == kWhite);
}

// True when the engine's turn asks the book: in the opening, while the book is on, the
// interface does not analyse, no root moves are named and the game is not one of Chess960.
bool asks_book(int phase) {
  return phase == kOpening && book_use && !game.chess960 && game.game_ply <= 20 &&
         !search_limits.no_book && search_limits.search_move_count == 0;
}

// Sets result when the position the engine's move has just left ends the game: a threefold
// repetition, the fifty-move rule, mate, or a dead position.
void note_result_of_move() {
  if (routines.is_repetition()) {
    game.result = kRepetitionDraw;
  } else if (game.halfmove > 100) {
    // A move that mates ends the game before the fifty-move rule does.
    game.result =
        gives_mate() ? (game.active_color == kBlack ? kWhiteMates : kBlackMates) : kFiftyMoveDraw;
  } else if (insufficient_material()) {
    game.result = kInsufficientMaterial;
  }
}

// Answers the interface with the move without playing it: the game position and record stay
// as they were. A position drawn by rule is announced and still answered with the move; the
// result of the move itself is announced after it. from_book tells a move of the book.
void answer_without_playing(const Move& move, bool from_book) {
  char text[8];
  routines.move_to_text(move, text);
  if (game_over_for_engine()) {
    announce_result();
    answer_move(drawn_by_rule() ? text : "0000");
    return;
  }
  routines.make_move(move);
  note_result_of_move();
  char reply[8];
  write_expected_reply(reply);
  routines.unmake_move(move);
  answer_move(text, reply, false, from_book);
  if (game.result != kNoResult) announce_result();
}

// The engine's turn: book or search, the move itself, its report and the result.
void play_turn() {
  if (!game.kings_valid) {
    refuse_turn(TurnMessage::kUnplayablePosition);
    return;
  }
  if (game_is_full()) {
    refuse_turn(TurnMessage::kGameRecordFull);
    return;
  }

  const int phase = routines.game_phase();
  if (phase != search.announced_phase) {
    search.hooks.message(TurnMessage::kPhase, phase);
    search.announced_phase = phase;
  }

  // A dead position ends the game: at the console before any search; an interface gets the
  // search's move as usual, and the draw is told with it.
  const bool dead = insufficient_material();
  if (dead && !search_limits.keep_position) {
    game.result = kInsufficientMaterial;
    announce_result();
    return;
  }

  start_clock = clock_now();

  Move move = empty_move;
  search.expected_reply = empty_move;
  const bool from_book = asks_book(phase) && routines.book_move(move);
  bool have_move = from_book;
  if (!have_move) {
    search.hooks.search_begins();
    search_for_move(move);
    have_move = move.code != 0;
  }

  // A position drawn by rule is answered with a move too, when the position is kept.
  const bool must_move =
      !game_over_for_engine() || (search_limits.keep_position && drawn_by_rule());
  if (!have_move && must_move && !first_allowed_move(move)) declare_no_move_result();
  wait_before_answer();
  if (dead && game.result == kNoResult) game.result = kInsufficientMaterial;

  if (search_limits.keep_position) {
    answer_without_playing(move, from_book);
    return;
  }

  const bool play = !game_over_for_engine();
  if (play) {
    char text[8];
    routines.move_to_text(move, text);
    play_game_move(move, ListsAfterMove::kRebuilt);
    note_result_of_move();
    char reply[8];
    write_expected_reply(reply);

    answer_move(text, reply, true, from_book);
    if (game.result == kNoResult) return;
  }

  announce_result();
  if (!play) answer_move("0000");
}

}  // namespace

// Plays the engine's turn under the limits, then ends it: the limits are used up.
// When the position is kept, so is its result: the search may have found the game over.
void computer_move(const SearchLimits& limits) {
  search_limits = limits;
  begin_turn_control();
  const int result_before = game.result;
  if (search_limits.keep_position) game.result = kNoResult;
  play_turn();
  if (search_limits.keep_position) game.result = result_before;
  end_search_control();
}

void computer_move() {
  SearchLimits limits;
  limits.multi_pv = multi_pv;
  computer_move(limits);
}

}  // namespace tavik
