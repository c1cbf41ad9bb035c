#include "position/fen.h"

#include <climits>
#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "base/message.h"
#include "base/platform.h"
#include "position/attack.h"
#include "position/invariants.h"
#include "position/keys.h"
#include "position/make_move.h"
#include "position/placement.h"
#include "position/position.h"

namespace tavik {

namespace {

// The faults the set-up under way has reported.
int set_up_faults = 0;

// Reports a fault of the FEN text and counts it.
void report_fault(const char* format, ...) TAVIK_PRINTF_FORMAT(1, 2);
void report_fault(const char* format, ...) {
  char text[256];
  std::va_list values;
  va_start(values, format);
  std::vsnprintf(text, sizeof text, format, values);
  va_end(values);
  print_message("%s", text);
  ++set_up_faults;
}

// FEN text is read up to this many characters.
constexpr int kFenTextSize = 4095;
constexpr int kFieldCount = 6;
// The largest clock value read: a game record can add no more than its length to it, so the
// clocks never leave the int range.
constexpr int kClockLimit = INT_MAX - kGameRecordSize;

// One blank-separated field of the FEN text: [begin, end) inside the text.
struct Field {
  const char* begin = nullptr;
  const char* end = nullptr;
  bool present() const { return begin != nullptr; }
  char first() const { return begin != end ? *begin : '\0'; }
  bool is(const char* word) const {
    const std::size_t length = static_cast<std::size_t>(end - begin);
    return present() && std::strlen(word) == length && std::strncmp(begin, word, length) == 0;
  }
};

// The fields of the FEN text, and where the text after the sixth begins (null when none).
struct Fields {
  Field field[kFieldCount];
  const char* rest = nullptr;
};

// Blanks, tabs and line ends separate the fields (a line end can close a configuration line).
bool is_separator(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Splits the first 4095 characters of text into at most six fields, and finds what follows.
Fields split_fields(const char* text) {
  Fields fields;
  int count = 0;
  int index = 0;
  while (index < kFenTextSize && text[index] != '\0') {
    if (is_separator(text[index])) {
      ++index;
      continue;
    }
    if (count == kFieldCount) {
      fields.rest = text + index;
      break;
    }
    Field& field = fields.field[count++];
    field.begin = text + index;
    while (index < kFenTextSize && text[index] != '\0' && !is_separator(text[index])) ++index;
    field.end = text + index;
  }
  return fields;
}

// Text of the FEN in double quotes, for a message: at most 24 characters (then "..."), and
// a control character as "?".
struct Quoted {
  char text[32];
};
Quoted quoted(const char* begin, const char* end) {
  constexpr std::ptrdiff_t kShown = 24;
  Quoted result{};
  int length = 0;
  result.text[length++] = '"';
  for (const char* c = begin; c != end && *c != '\0' && c - begin < kShown; ++c) {
    const unsigned char byte = static_cast<unsigned char>(*c);
    result.text[length++] = byte < 0x20 || byte == 0x7f ? '?' : *c;
  }
  result.text[length++] = '"';
  if (end - begin > kShown) {
    for (const char* dots = "..."; *dots != '\0'; ++dots) result.text[length++] = *dots;
  }
  return result;
}
Quoted quoted(const Field& field) { return quoted(field.begin, field.end); }
Quoted quoted(const char* character) { return quoted(character, character + 1); }

// The text from begin to the first separator (or the end of the read text).
Quoted quoted_word(const char* begin) {
  const char* end = begin;
  while (*end != '\0' && !is_separator(*end) && end - begin < 64) ++end;
  return quoted(begin, end);
}

// The piece code of a FEN piece letter, or 0 for any other character.
PieceCode piece_of_letter(char letter) {
  switch (letter) {
    case 'P': return piece_code(kWhite, kPawn);
    case 'N': return piece_code(kWhite, kKnight);
    case 'B': return piece_code(kWhite, kBishop);
    case 'R': return piece_code(kWhite, kRook);
    case 'Q': return piece_code(kWhite, kQueen);
    case 'K': return piece_code(kWhite, kKing);
    case 'p': return piece_code(kBlack, kPawn);
    case 'n': return piece_code(kBlack, kKnight);
    case 'b': return piece_code(kBlack, kBishop);
    case 'r': return piece_code(kBlack, kRook);
    case 'q': return piece_code(kBlack, kQueen);
    case 'k': return piece_code(kBlack, kKing);
    default: return kEmpty;
  }
}

// True for a character that stands for squares: a piece letter or a digit 1..8.
bool names_squares(char c) { return piece_of_letter(c) != kEmpty || (c >= '1' && c <= '8'); }

// Reads the placement field into the 64 squares. Every rank holds exactly eight squares, and
// the ranks 8 to 1 are separated by "/", with nothing after rank 1; every fault is reported.
void load_placement(const Field& field) {
  bool unknown_reported = false;
  bool overflow_reported = false;
  bool surplus_reported = false;
  bool short_reported = false;
  int placed[2] = {0, 0};
  int kings[2] = {0, 0};
  Square found_king[2] = {0, 0};
  auto report_overflow = [&](int rank) {
    if (!overflow_reported)
      report_fault("\n   ERROR : Bad position (rank too long): rank %d\n", rank);
    overflow_reported = true;
  };

  const char* cursor = field.begin;
  const char* const end = field.end;
  for (int rank = 8; rank >= 1; --rank) {
    int file = 1;
    while (file <= 8) {
      if (cursor == end) {
        // The placement stops early: the rest of the board stays empty.
        if (!short_reported) {
          if (file == 1)
            report_fault("\n   ERROR : Bad position (too few squares): rank %d is missing\n", rank);
          else
            report_fault("\n   ERROR : Bad position (too few squares): rank %d has %d\n", rank,
                         file - 1);
          short_reported = true;
        }
        for (; file <= 8; ++file) game.board[square_of(file, rank)] = kEmpty;
        break;
      }
      const char* const at = cursor++;
      const char character = *at;
      if (character >= '1' && character <= '8') {
        int count = character - '0';
        if (count > 9 - file) {
          report_overflow(rank);
          count = 9 - file;
        }
        for (int i = 0; i < count; ++i) game.board[square_of(file + i, rank)] = kEmpty;
        file += count;
        continue;
      }
      if (character == '/') {
        // A separator before the rank is full ends the rank; it stands for the expected one.
        report_fault("\n   ERROR : Bad position (rank): rank %d has %d squares\n", rank, file - 1);
        for (; file <= 8; ++file) game.board[square_of(file, rank)] = kEmpty;
        --cursor;
        break;
      }
      const Square square = square_of(file, rank);
      const PieceCode piece = piece_of_letter(character);
      ++file;
      game.board[square] = kEmpty;
      if (piece == kEmpty) {
        if (!unknown_reported) {
          report_fault("\n   ERROR : Bad position (unknown piece): %s on rank %d\n",
                       quoted(at).text, rank);
          unknown_reported = true;
        }
        continue;
      }
      const int colour = color_of(piece);
      if (placed[colour] == 16) {
        if (!surplus_reported) {
          report_fault("\n   ERROR : Bad position (more than 16 pieces of a colour): %s\n",
                       colour == kWhite ? "white" : "black");
          surplus_reported = true;
        }
        continue;
      }
      ++placed[colour];
      game.board[square] = piece;
      const int kind = kind_of(piece);
      if (kind == kKing) {
        ++kings[colour];
        found_king[colour] = square;
      } else if (kind != kPawn) {
        ++game.piece_count;
      }
    }
    if (cursor == end) continue;
    // After the eighth square of a rank: the separator of the next rank, and after rank 1
    // nothing. Squares there make the rank too long, and are skipped up to the next separator.
    if (names_squares(*cursor)) {
      report_overflow(rank);
      while (cursor != end && *cursor != '/') ++cursor;
      if (rank > 1 && cursor != end) ++cursor;
    } else if (rank > 1) {
      if (*cursor != '/')
        report_fault("\n   ERROR : Bad position (rank): %s after rank %d\n", quoted(cursor).text,
                     rank);
      ++cursor;
    }
    if (rank == 1 && cursor != end) {
      if (*cursor == '/')
        report_fault("\n   ERROR : Bad position (more than 8 ranks): %s after rank 1\n",
                     quoted(cursor, end).text);
      else
        report_fault("\n   ERROR : Bad position (rank): %s after rank 1\n",
                     quoted(cursor, end).text);
    }
  }

  game.king_position[kBlack] = found_king[kBlack];
  game.king_position[kWhite] = found_king[kWhite];
  game.kings_valid = kings[kBlack] == 1 && kings[kWhite] == 1;
  if (!game.kings_valid)
    report_fault("\n   ERROR : Bad position (there must be one king of each colour)\n");
}

// The side to move of the field ("w" or "b"); white when it is missing or faulty.
int read_side(const Field& field) {
  if (!field.present() || field.is("w")) return kWhite;
  if (field.is("b")) return kBlack;
  report_fault("\n   ERROR : Bad position (unknown color): %s\n", quoted(field).text);
  return kWhite;
}

// The square of colour's rook that a castling letter names, 0 for none: K and Q the rook
// on the h-file and the a-file with the king on the e-file (in Chess960 the outermost rook on
// that side of the king), a file letter the rook on that file. The king must stand on its
// back rank.
Square castling_rook(int colour, char letter) {
  const int rank = colour == kWhite ? 1 : 8;
  const Square king = game.king_position[colour];
  if (king == 0 || rank_of[king] != rank) return 0;
  const PieceCode rook = piece_code(colour, kRook);
  const char upper = static_cast<char>(letter & ~0x20);
  if (upper == 'K' || upper == 'Q') {
    const bool kingside = upper == 'K';
    if (!game.chess960) {
      const Square corner = square_of(kingside ? 8 : 1, rank);
      return file_of[king] == 5 && game.board[corner] == rook ? corner : 0;
    }
    const int step = kingside ? -1 : 1;
    for (int file = kingside ? 8 : 1; file != file_of[king]; file += step)
      if (game.board[square_of(file, rank)] == rook) return square_of(file, rank);
    return 0;
  }
  const Square square = square_of(upper - 'A' + 1, rank);
  return square != king && game.board[square] == rook ? square : 0;
}

// True for a letter of the castling field: K, Q, k, q or a file letter in either case.
bool is_castling_letter(char c) {
  return c == 'K' || c == 'Q' || c == 'k' || c == 'q' || (c >= 'A' && c <= 'H') ||
         (c >= 'a' && c <= 'h');
}

// The castling rights of the field: "-", or letters K, Q, k, q (in this order, each at most
// once) and the files of the rooks (Shredder-FEN: HAha), white's before black's. A right is
// kept only where the king and the rook stand at home; the set-up of castling is derived from
// the rights kept, and a right off the squares of standard chess makes the game Chess960.
int read_castling(const Field& field) {
  game.castling_setup = kStandardCastling;
  if (!field.present() || field.is("-")) return 0;
  constexpr char kOrder[] = "KQkq";
  int castling = 0;
  int named = 0;       // the rights named so far, kept or not
  int next = 0;        // the first of KQkq the next such letter may be
  bool black = false;  // a black letter has been read
  Square rook_of[4] = {0, 0, 0, 0};
  for (const char* cursor = field.begin; cursor != field.end; ++cursor) {
    const char letter = *cursor;
    const bool white = letter >= 'A' && letter <= 'Z';
    bool fault = !is_castling_letter(letter) || (white && black);
    if (!fault && std::strchr(kOrder, letter) != nullptr) {
      while (next < 4 && kOrder[next] != letter) ++next;
      fault = next == 4;
      ++next;
    }
    int index = -1;
    Square rook = 0;
    if (!fault) {
      const int colour = white ? kWhite : kBlack;
      rook = castling_rook(colour, letter);
      const char upper = static_cast<char>(letter & ~0x20);
      const int king_file = file_of[game.king_position[colour]];
      const bool kingside = upper == 'K' || (upper != 'Q' && upper - 'A' + 1 > king_file);
      index = castling_index(colour, kingside ? kKingsideCastling : kQueensideCastling);
      fault = (named & (1 << index)) != 0;
    }
    if (fault) {
      report_fault(
          "\n   ERROR : Bad position (castling field): %s in %s (- or the letters KQkq, in this"
          " order, or the files of the rooks: HAha)\n",
          quoted(cursor).text, quoted(field).text);
      game.castling_setup = kStandardCastling;
      return 0;
    }
    black = !white;
    named |= 1 << index;
    if (rook == 0) continue;
    rook_of[index] = rook;
    castling |= kCastlingRightBit[index];
  }

  for (int& keep : game.castling_setup.keep) keep = ~0;
  for (int index = 0; index < 4; ++index) {
    if (rook_of[index] == 0) continue;
    const Square king = game.king_position[index < 2 ? kBlack : kWhite];
    game.castling_setup.side[index] = make_castling_side(king, rook_of[index]);
    game.castling_setup.keep[rook_of[index]] &= ~kCastlingRightBit[index];
    if (!(game.castling_setup.side[index] == kStandardCastling.side[index])) game.chess960 = true;
  }
  return castling;
}

// The en-passant square of the field: "-", or the square that a double step of the side not
// to move has just passed (rank 6 with white to move, rank 3 with black). The square is kept
// only where the pawn stands in front of it and the square and the pawn's origin are empty.
Square read_en_passant(const Field& field) {
  if (!field.present() || field.is("-")) return 0;
  const char file_letter = field.first();
  if (file_letter < 'a' || file_letter > 'h') {
    report_fault("\n   ERROR : Bad position (file for ep square): %s", quoted(field).text);
    return 0;
  }
  const char rank_digit = field.end - field.begin >= 2 ? field.begin[1] : '\0';
  if (field.end - field.begin != 2 || rank_digit < '1' || rank_digit > '8') {
    report_fault("\n   ERROR : Bad position (rank for ep square): %s", quoted(field).text);
    return 0;
  }
  const int file = file_letter - 'a' + 1;
  const int rank = rank_digit - '0';
  const int expected_rank = relative_rank[game.active_color][6];
  if (rank != expected_rank) {
    report_fault(
        "\n   ERROR : Bad position (rank for ep square): %s, but with %s to move it is on rank %d",
        quoted(field).text, game.active_color == kWhite ? "white" : "black", expected_rank);
    return 0;
  }
  // White to move: the square on rank 6, passed by a black pawn from rank 7 to rank 5.
  const int forward = game.active_color == kWhite ? 10 : -10;
  const Square square = square_of(file, rank);
  if (game.board[square] != kEmpty || game.board[square + forward] != kEmpty ||
      game.board[square - forward] != piece_code(game.active_color ^ 1, kPawn))
    return 0;
  return square;
}

// The clock of the field: its leading digits, saturated. False when the field is anything but
// digits (the clock is then the leading digits, or none is set when there are none).
bool read_clock(const Field& field, int& clock) {
  if (field.first() < '0' || field.first() > '9') return false;
  long long value = 0;
  const char* cursor = field.begin;
  for (; cursor != field.end && *cursor >= '0' && *cursor <= '9'; ++cursor) {
    value = value * 10 + (*cursor - '0');
    if (value > kClockLimit) value = kClockLimit;
  }
  clock = static_cast<int>(value);
  return cursor == field.end;
}

// Reads a clock field into clock: a missing field gives the clock of a new game, a field that
// does not start with a digit too, with the message.
void read_clock_field(const Field& field, int& clock, int new_game_value, const char* message) {
  if (!field.present()) {
    clock = new_game_value;
    return;
  }
  clock = new_game_value;
  if (!read_clock(field, clock)) report_fault("%s: %s", message, quoted(field).text);
}

}  // namespace

void report_unplayable_position() { print_message("%s", kUnplayablePositionMessage); }

void set_position(const char* text) {
  set_up_faults = 0;
  game.game_ply = 0;
  for (int cell = 0; cell < kBoardCells; ++cell) {
    game.board[cell] = kOffBoard;
    game.moved[cell] = 0;
  }
  game.piece_count = 0;
  game.castle_status[0] = 0;

  const Fields fields = split_fields(text);

  load_placement(fields.field[0]);
  build_piece_lists_unchecked();

  game.active_color = read_side(fields.field[1]);
  game.castle_status[0] = read_castling(fields.field[2]);
  game.ep_square[0] = read_en_passant(fields.field[3]);
  read_clock_field(fields.field[4], game.halfmove, 0,
                   "\n   ERROR : Bad position (Halfmove is not a digit)");
  read_clock_field(fields.field[5], game.fullmove, 1,
                   "\n   ERROR : Bad position (Fullmove is not a digit)");
  if (fields.rest != nullptr)
    report_fault("\n   ERROR : Bad position (text after the fullmove number): %s\n",
                 quoted_word(fields.rest).text);

  // The side to move could take the other side's king: no game can go on from here.
  if (game.kings_valid &&
      is_attacked(game.king_position[game.active_color ^ 1], game.active_color)) {
    report_fault("\n   ERROR : Bad position (the side not to move is in check)\n");
    game.kings_valid = false;
  }

  game.result = kNoResult;
  game.computer_color = game.active_color ^ 1;

  game.h_position = compute_hash();
  game.h_position_history[0] = game.h_position;
  write_fen(game.setup_fen);
  check_invariants_after("set_position");
}

}  // namespace tavik

namespace tavik {

namespace {

// The game as it was before a set-up under way, so that a refused one can be taken back.
Game before_set_up;

}  // namespace

bool set_up_position(const char* text) {
  before_set_up = game;
  set_position(text);
  if (set_up_faults == 0) return true;
  game = before_set_up;
  check_invariants_after("set_up_position");
  print_message(
      "\n   ERROR : The position is not set up; the position and the game stay as they"
      " were.\n");
  return false;
}

}  // namespace tavik
