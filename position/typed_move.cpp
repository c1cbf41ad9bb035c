#include "position/typed_move.h"

#include <cstring>

#include "base/routine_table.h"
#include "position/move_text.h"
#include "position/position.h"

namespace tavik {

namespace {

// Reads the text as coordinates: kLegal when it is exactly the text of a legal move, with the
// move as read from the text in move; kNotLegal when it begins with two squares (the first
// holding a piece), kNotAPossibleMove otherwise.
TypedMoveVerdict read_coordinates(const char* text, Move& move) {
  if (!routines.parse_move(text, move)) return TypedMoveVerdict::kNotAPossibleMove;
  return routines.is_legal_move(text) ? TypedMoveVerdict::kLegal : TypedMoveVerdict::kNotLegal;
}

// Why coordinates that begin with two squares but are no legal move as typed are none: the
// squares name a legal move (alone or as a promotion) whose rest the text gets wrong.
TypedMoveVerdict explain_coordinates(const char* text, TypedMoveReading& reading) {
  // The squares alone, and as a promotion (to a queen: when one promotion is legal, all are).
  char squares[8] = {};
  std::memcpy(squares, text, 4);
  Move move{};
  const bool plain = find_legal_move(squares, move);
  char promotion[8] = {};
  std::memcpy(promotion, text, 4);
  promotion[4] = 'q';
  const bool promotes = !plain && find_legal_move(promotion, move);
  if (!plain && !promotes) return TypedMoveVerdict::kNotLegal;

  const char* rest = text + 4;
  if (promotes && (*rest == '\0' || std::strchr("nbrq", *rest) == nullptr))
    return TypedMoveVerdict::kNoPromotionPiece;
  if (plain && *rest != '\0' && std::strchr("nbrq", *rest) != nullptr && rest[1] == '\0')
    return TypedMoveVerdict::kNotAPromotion;
  reading.move_length = promotes ? 5 : 4;
  return TypedMoveVerdict::kTextAfterMove;
}

}  // namespace

TypedMoveReading read_typed_move(const char* text) {
  TypedMoveReading reading;
  // Coordinates give the move as read from the text, the written forms the generated one.
  reading.verdict = read_coordinates(text, reading.move);
  if (reading.verdict == TypedMoveVerdict::kLegal) return reading;
  reading.written = read_move_text(text);
  if (reading.written.verdict == MoveTextVerdict::kLegal) {
    reading.verdict = TypedMoveVerdict::kLegal;
    reading.move = reading.written.move;
    return reading;
  }
  reading.move = Move{};
  if (reading.verdict == TypedMoveVerdict::kNotLegal)
    reading.verdict = explain_coordinates(text, reading);
  return reading;
}

TypedMove play_move_text(const char* text, ListsAfterMove lists) {
  Move move{};
  switch (read_coordinates(text, move)) {
    case TypedMoveVerdict::kLegal: break;
    case TypedMoveVerdict::kNotLegal: return TypedMove::kIllegal;
    default: return TypedMove::kNotAMove;
  }
  if (game_is_full()) return TypedMove::kGameTooLong;
  play_game_move(move, lists);
  return TypedMove::kPlayed;
}

}  // namespace tavik
