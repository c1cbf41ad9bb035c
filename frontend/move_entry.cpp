/*
 * Plays a move typed at the console or prints why it is refused. A line arrives already
 * interpreted as a reading, or is read here by read_typed_move; a legal move goes on to
 * play_typed_game_move, and the other verdicts choose an error text. Wording depends on the shared
 * game state, chiefly the side to move, so a refusal must be explained before the position
 * changes. Whether the kings are valid has to be settled before a line is read as a move, and
 * whether the game is over before a move is played.
 */
#include "frontend/move_entry.h"

#include <cstdio>
#include <cstring>

#include "base/io.h"
#include "base/message.h"
#include "frontend/board_display.h"
#include "position/castling_obstacle.h"
#include "position/fen.h"
#include "position/game_move.h"
#include "position/legal_moves.h"
#include "position/move_text.h"
#include "position/move_typo.h"
#include "position/position.h"
#include "position/san.h"

namespace tavik {

namespace {

// Indexed by colour code, black 0 and white 1, so active_color ^ 1 names the opponent.
constexpr const char* kColorNames[2] = {"black", "white"};
// Indexed by the kind in a reading; the empty names at 0 and 7 fill out the eight entries.
constexpr const char* kKindNames[8] = {"", "pawn", "knight", "bishop", "rook", "queen", "king", ""};

// The name of a square, such as "e4".
struct SquareName {
  // Two characters and the terminator. Returning the array by value lets name_of(x).text stand
  // directly in a print call, where the temporary lives until the call ends.
  char text[3];
};
// Files and ranks count from 1: file 5, rank 4 gives 'a' + 5 - 1 = 'e' and '4'.
SquareName name_of(Square square) {
  return {{static_cast<char>('a' + file_of[square] - 1), static_cast<char>('0' + rank_of[square]),
           '\0'}};
}

// Why the side to move cannot castle as the reading names it, for the error: such as "f1 is
// not empty".
struct CastlingReason {
  char text[80];
};
CastlingReason castling_reason(const MoveTextReading& reading) {
  const CastlingBar bar = castling_bar(reading.castling);
  // Kept in a local because the pointer below refers into it; a pointer into the temporary would
  // dangle after its statement.
  const SquareName name = name_of(bar.square);
  const char* const square = name.text;
  // Zeroed, so that kNone, which writes nothing, yields an empty string.
  CastlingReason reason{};
  switch (bar.obstacle) {
    case CastlingObstacle::kKingNotHome:
      std::snprintf(reason.text, sizeof reason.text, "its king is not on %s", square);
      break;
    case CastlingObstacle::kRookNotHome:
      std::snprintf(reason.text, sizeof reason.text, "it has no rook on %s", square);
      break;
    case CastlingObstacle::kRightNotSetUp:
      std::snprintf(reason.text, sizeof reason.text, "the position was set up without that right");
      break;
    case CastlingObstacle::kRightLost:
      std::snprintf(reason.text, sizeof reason.text, "its king or that rook has moved");
      break;
    case CastlingObstacle::kSquareOccupied:
      std::snprintf(reason.text, sizeof reason.text, "%s is not empty", square);
      break;
    case CastlingObstacle::kKingInCheck:
      std::snprintf(reason.text, sizeof reason.text, "the king is in check");
      break;
    case CastlingObstacle::kCrossesAttack:
      std::snprintf(reason.text, sizeof reason.text, "the king would cross %s, which %s attacks",
                    square, kColorNames[game.active_color ^ 1]);
      break;
    case CastlingObstacle::kLandsInAttack:
      std::snprintf(reason.text, sizeof reason.text, "the king would land on %s, which %s attacks",
                    square, kColorNames[game.active_color ^ 1]);
      break;
    case CastlingObstacle::kNone: break;
  }
  return reason;
}

// Tells why the move the line names cannot be played.
void explain(const char* line, const MoveTextReading& reading) {
  const char* colour = kColorNames[game.active_color];
  switch (reading.verdict) {
    // The wording follows how much the reading holds: castling first, then a known from square (0
    // means none), then the piece kind alone. With white to move, kind knight and target f3, the
    // last form says "no white knight can go to f3".
    case MoveTextVerdict::kNoSuchMove:
      if (reading.castling != 0)
        print_message("\n   ERROR : The move %s is not possible: %s cannot castle %s (%s).\n", line,
                      colour, reading.castling == kKingsideCastling ? "kingside" : "queenside",
                      castling_reason(reading).text);
      else if (reading.from != 0)
        print_message(
            "\n   ERROR : The move %s is not possible: no %s piece can go from %s"
            " to %s.\n",
            line, colour, name_of(reading.from).text, name_of(reading.to).text);
      else
        print_message("\n   ERROR : The move %s is not possible: no %s %s can go to %s.\n", line,
                      colour, kKindNames[reading.kind], name_of(reading.to).text);
      break;
    case MoveTextVerdict::kLeavesKingInCheck:
      if (reading.castling != 0)
        print_message(
            "\n   ERROR : The move %s is not legal: the king may not castle out of,"
            " through or into check (%s).\n",
            line, castling_reason(reading).text);
      else
        print_message(
            "\n   ERROR : The move %s is not legal: it would leave the %s king in"
            " check.\n",
            line, colour);
      break;
    // The two candidate moves are spelt out in full notation, so the user sees what to type
    // instead.
    case MoveTextVerdict::kAmbiguous: {
      char first[kSanSize];
      char second[kSanSize];
      move_to_san(reading.move, first);
      move_to_san(reading.other, second);
      print_message("\n   ERROR : The move %s is ambiguous: it could be %s or %s.\n", line, first,
                    second);
      break;
    }
    case MoveTextVerdict::kNoPromotionPiece: {
      char example[kSanSize];
      move_to_san(reading.move, example);
      print_message("\n   ERROR : The move %s needs the piece the pawn becomes, as in %s.\n", line,
                    example);
      break;
    }
    // Nothing is printed here; the caller sends kNotMoveText to explain_move_typo instead.
    case MoveTextVerdict::kLegal:
    case MoveTextVerdict::kNotMoveText: break;
  }
}

// Tells what is wrong with a line written almost as a move; false (and nothing said) when it
// is not.
bool explain_move_typo(const char* line) {
  // The reading's at is an offset into line. If it is 3 for "Nf3xyz", the first case prints "Nf3"
  // followed by "xyz"; in the file and rank cases it points at the wrong character.
  const MoveTypoReading reading = find_move_typo(line);
  switch (reading.typo) {
    case MoveTypo::kNone: return false;
    case MoveTypo::kTextAfterMove:
      print_message("\n   ERROR : %s is not a move: it is %.*s followed by \"%s\".\n", line,
                    reading.at, line, line + reading.at);
      return true;
    case MoveTypo::kNotAFile:
      print_message("\n   ERROR : %s is not a move: \"%c\" is not a file (a to h).\n", line,
                    line[reading.at]);
      return true;
    case MoveTypo::kNotARank:
      print_message("\n   ERROR : %s is not a move: \"%c\" is not a rank (1 to 8).\n", line,
                    line[reading.at]);
      return true;
    // Only the first letter is raised: "nf3" gives 'n' - 'a' + 'A' = 'N', then the rest of the
    // line, "f3".
    case MoveTypo::kLowerCasePiece:
      print_message("\n   ERROR : %s is not a move: piece letters are capitals, as in %c%s.\n",
                    line, static_cast<char>(line[0] - 'a' + 'A'), line + 1);
      return true;
    case MoveTypo::kCastling:
      print_message(
          "\n   ERROR : %s is not a move: castling is written O-O (kingside) or O-O-O"
          " (queenside).\n",
          line);
      return true;
    case MoveTypo::kMalformed:
      print_message(
          "\n   ERROR : %s is not a move: it is not written as one (as in Nf3, exd5, Nbd2,"
          " O-O or e8=Q).\n",
          line);
      return true;
  }
  return false;
}

}  // namespace

// Expects a move already found legal in a game still open. The length check comes first, so a
// refused move leaves the game and the display untouched.
bool play_typed_game_move(const Move& move) {
  if (game_is_full()) {
    print_message("\n   ERROR : The game is too long, no more moves can be played.\n");
    return false;
  }
  play_game_move(move, ListsAfterMove::kRebuilt);
  show_board_on_streams();
  return true;
}

// True means the line has been dealt with, by a move or by a message. False means nothing was
// printed, and handle_input_line goes on to its unknown input error.
bool play_or_explain_written_move(const char* line) {
  // Without valid kings the line is judged by its form alone, and legality is not looked at.
  if (!game.kings_valid) {
    if (!is_move_text(line)) return false;
    report_unplayable_position();
    return true;
  }
  const TypedMoveReading reading = read_typed_move(line);
  // Tested before the end of the game, so that after mate a stray word is still reported as a typo
  // or unknown input, not as a move in a finished game.
  if (reading.verdict != TypedMoveVerdict::kLegal &&
      reading.written.verdict == MoveTextVerdict::kNotMoveText)
    return explain_move_typo(line);
  if (refuse_move_after_game_end()) return true;
  if (reading.verdict == TypedMoveVerdict::kLegal)
    play_typed_game_move(reading.move);
  else
    explain(line, reading.written);
  return true;
}

// True, with the error printed, when the game is over.
bool refuse_move_after_game_end() {
  // The callback accepts whichever move it is given, so the scan only tells whether a legal move
  // exists; this catches mate and stalemate even while result is still kNoResult. With invalid
  // kings the scan is skipped and the answer is false, so callers check kings_valid themselves.
  if (game.result == kNoResult &&
      (!game.kings_valid || for_each_legal_move([](const Move&) { return true; })))
    return false;
  print_message(
      "\n   ERROR : The game is over. Type new to start a new game (or undo to take"
      " back a move).\n");
  return true;
}

// For a line whose reading is not kLegal. The line must hold at least four characters, which
// is_move_shaped has established for play_typed_move.
void explain_coordinate_move(const char* line, const TypedMoveReading& reading) {
  // The two squares the line begins with.
  const int length = reading.move_length;
  // Zero-filled, so the four copied characters end in a terminator. For "e7e8" the promotion
  // message then offers e7e8q, e7e8r, e7e8b and e7e8n; for "e2e4q" the other message gives back
  // "e2e4".
  char squares[8] = {};
  if (reading.verdict == TypedMoveVerdict::kNoPromotionPiece ||
      reading.verdict == TypedMoveVerdict::kNotAPromotion)
    std::memcpy(squares, line, 4);
  switch (reading.verdict) {
    case TypedMoveVerdict::kNotAPossibleMove:
      print_message("\n   ERROR : This is not a possible move.\n");
      break;
    case TypedMoveVerdict::kNotLegal: print_message("\n   ERROR : The move is not legal.\n"); break;
    case TypedMoveVerdict::kNoPromotionPiece:
      print_message(
          "\n   ERROR : The move %s needs the piece the pawn becomes: %sq, %sr, %sb or"
          " %sn.\n",
          line, squares, squares, squares, squares);
      break;
    case TypedMoveVerdict::kNotAPromotion:
      print_message(
          "\n   ERROR : The move %s is no promotion: it is written %s, without a"
          " piece.\n",
          line, squares);
      break;
    // With a move_length of 4, "e2e4xyz" is split into "e2e4" and "xyz".
    case TypedMoveVerdict::kTextAfterMove:
      // The legal move the line begins with, and what follows it.
      print_message("\n   ERROR : %s is not a move: it is the move %.*s followed by \"%s\".\n",
                    line, length, line, line + length);
      break;
    case TypedMoveVerdict::kLegal: break;
  }
}

}  // namespace tavik
