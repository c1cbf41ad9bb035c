#include "frontend/go_command.h"

#include <cctype>
#include <cstring>

#include "base/config.h"
#include "base/message.h"
#include "frontend/line_tokens.h"
#include "position/fen.h"
#include "position/move_text.h"
#include "position/position.h"
#include "search/root_lines.h"

namespace tavik {

namespace {

// A move text longer than this is never a move of "searchmoves".
constexpr std::size_t kLongestMoveText = 7;

// The words of "go" that carry a value: the clocks and the limits of the search about to
// start. A limit below its smallest sound value is taken as that value.
struct GoWord {
  const char* word;
  void (*store)(SearchLimits& limits, int value);
};

constexpr GoWord kGoWords[] = {
    {"wtime",
     [](SearchLimits& limits, int value) {
       limits.wtime = value;
       limits.clock = true;
     }},
    {"btime",
     [](SearchLimits& limits, int value) {
       limits.btime = value;
       limits.clock = true;
     }},
    {"winc", [](SearchLimits& limits, int value) { limits.winc = value; }},
    {"binc", [](SearchLimits& limits, int value) { limits.binc = value; }},
    {"depth", [](SearchLimits& limits, int value) { limits.depth = value < 1 ? 1 : value; }},
    {"mate", [](SearchLimits& limits, int value) { limits.mate = value < 1 ? 1 : value; }},
    {"movestogo",
     [](SearchLimits& limits, int value) { limits.movestogo = value < 0 ? 0 : value; }},
    {"movetime", [](SearchLimits& limits, int value) { limits.movetime = value < 0 ? 0 : value; }},
    {"nodes", [](SearchLimits& limits, int value) { limits.nodes = value < 1 ? 1 : value; }},
};

// True when the token is a whole number: a sign at most, then digits only. (Its value is
// taken as text_to_int takes it, held inside the int range.)
bool is_whole_number(const Token& token) {
  std::size_t at = 0;
  if (token.length > 0 && (token.text[0] == '+' || token.text[0] == '-')) ++at;
  if (at == token.length) return false;
  for (; at < token.length; ++at)
    if (!std::isdigit(static_cast<unsigned char>(token.text[at]))) return false;
  return true;
}

// Adds the move of the token to the root moves of "searchmoves" when it is a legal move of
// the position, and not listed yet; a token that is no legal move is told and left out.
void add_search_move(const Token& token, SearchLimits& limits) {
  const int length = static_cast<int>(token.length);
  Move move{};
  bool legal = false;
  if (game.kings_valid && token.length <= kLongestMoveText) {
    char text[kLongestMoveText + 1];
    std::memcpy(text, token.text, token.length);
    text[token.length] = '\0';
    legal = find_legal_move(text, move);
  }
  if (!legal) {
    print_message("\n   WARNING : %.*s is not a legal move here, searchmoves leaves it out.\n",
                  length, token.text);
    return;
  }
  if (limits.search_move_count == kLargestSearchMoves) return;
  for (int i = 0; i < limits.search_move_count; ++i)
    if (limits.search_moves[i] == move.code) return;
  limits.search_moves[limits.search_move_count++] = move.code;
}

}  // namespace

bool read_go_line(const char* line, SearchLimits& limits) {
  limits = SearchLimits{};
  limits.multi_pv = multi_pv;
  const char* cursor = line;
  next_token(cursor);          // the command word
  bool listing_moves = false;  // the tokens after "searchmoves", up to the next word of "go"
  for (Token token = next_token(cursor); token.text != nullptr; token = next_token(cursor)) {
    if (token_is(token, "searchmoves")) {
      listing_moves = true;
      continue;
    }
    if (token_is(token, "infinite") || token_is(token, "ponder")) {
      (token_is(token, "infinite") ? limits.infinite : limits.ponder) = true;
      listing_moves = false;
      continue;
    }
    const GoWord* word = nullptr;
    for (const GoWord& candidate : kGoWords)
      if (token_is(token, candidate.word)) word = &candidate;
    if (word == nullptr) {
      if (listing_moves) {
        add_search_move(token, limits);
      } else {
        print_message("\n   WARNING : go does not know the word %.*s, it is left out.\n",
                      static_cast<int>(token.length), token.text);
      }
      continue;
    }
    listing_moves = false;
    const Token value = next_token(cursor);
    if (value.text == nullptr) {
      print_message("ERROR : Missing argument with uci command.\n");
      limits = SearchLimits{};
      return false;
    }
    if (!is_whole_number(value)) {
      print_message("\n   WARNING : go %s takes a whole number, not %.*s, it is left out.\n",
                    word->word, static_cast<int>(value.length), value.text);
      continue;
    }
    word->store(limits, text_to_int(value.text));
  }
  return true;
}

}  // namespace tavik
