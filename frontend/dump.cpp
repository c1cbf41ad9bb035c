#include "frontend/dump.h"

#include <cstdint>
#include <cstdio>

#include "base/config.h"
#include "base/data_files.h"
#include "base/game_clock.h"
#include "base/io.h"
#include "base/message.h"
#include "base/program.h"
#include "base/routine_table.h"
#include "base/safe_file.h"
#include "evaluation/evaluate.h"
#include "frontend/board_display.h"
#include "position/position.h"
#include "search/search_state.h"
#include "search/time_management.h"

namespace tavik {

namespace {

// The letter of a promotion piece by piece code; a blank for codes that are no piece.
constexpr char kPromotionLetters[17] = " pnbrqk  pnbrqk ";

// A square read from the state, kept inside the board for the tables below.
Square on_board(int square) { return square >= 0 && square < kBoardCells ? square : 0; }

// The file letter (a..h) and rank number of a square; a grave accent and 0 for no square.
char file_letter(int square) { return static_cast<char>(file_of[on_board(square)] + 96); }
int rank_number(int square) { return rank_of[on_board(square)]; }

// The low 32 bits of an address, as the dump prints it.
unsigned low_address(const void* address) {
  return static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(address));
}

// The low 32 bits of the address of the pieces[][] entry a slot designates; 0 for no slot.
unsigned slot_address(PieceSlot slot) {
  if (slot == 0) return 0;
  const std::uintptr_t base = reinterpret_cast<std::uintptr_t>(&game.pieces[0][0]);
  const std::uintptr_t offset =
      static_cast<std::uintptr_t>(slot_color(slot) * 17 + slot_number(slot)) * sizeof(Square);
  return static_cast<unsigned>(base + offset);
}

// The moves of the game on one line.
void write_moves(std::FILE* file) {
  std::fprintf(file, "\nListe des coups de la partie :\n");
  for (int ply = 0; ply < game.game_ply; ++ply) {
    const Move& move = game.move_history[ply];
    const char fifth = move.type == kPromotion ? kPromotionLetters[move.promotion & 15] : ' ';
    std::fprintf(file, " %c%d%c%d%c", file_letter(move.from), rank_number(move.from),
                 file_letter(move.to), rank_number(move.to), fifth);
  }
  std::fprintf(file, "\n");
}

// The main process-wide values, in alphabetical order.
void write_globals(std::FILE* file) {
  std::fprintf(file,
               "\nValeurs des donn\xe9"
               "es globales :\n");
  std::fprintf(file, "active_color       : %d\n", game.active_color);
  std::fprintf(file, "base_time          : %d\n", base_time);
  std::fprintf(file, "castle_status[%2d]  : %x\n", game.game_ply,
               static_cast<unsigned>(game.castle_status[game.game_ply]));
  std::fprintf(file, "computer_color     : %d\n", game.computer_color);
  std::fprintf(file, "depth              : %d\n", search.depth);
  const Square ep = game.ep_square[game.game_ply];
  if (ep != 0)
    std::fprintf(file, "ep_square[%2d]      : %c%d\n", game.game_ply, file_letter(ep),
                 rank_number(ep));
  else
    std::fprintf(file, "ep_square[%2d]      : none\n", game.game_ply);
  std::fprintf(file, "forced_mode        : %d\n", forced_mode ? 1 : 0);
  std::fprintf(file, "fullmove           : %d\n", game.fullmove);
  std::fprintf(file, "game_ply           : %d\n", game.game_ply);
  std::fprintf(file, "halfmove           : %d\n", game.halfmove);
  std::fprintf(file, "h_position         : %8x %8x\n", game.h_position.low, game.h_position.high);
  std::fprintf(file, "king position      : black %c%d - white %c%d\n",
               file_letter(game.king_position[kBlack]), rank_number(game.king_position[kBlack]),
               file_letter(game.king_position[kWhite]), rank_number(game.king_position[kWhite]));
  std::fprintf(file, "nodes              : %lld\n", static_cast<long long>(search.nodes));
  std::fprintf(file, "piece_count        : %d\n", game.piece_count);
  std::fprintf(file, "pieces_number      : black %2d / white %2d\n", game.pieces_number[kBlack],
               game.pieces_number[kWhite]);
  std::fprintf(file, "qnodes             : %lld\n", static_cast<long long>(search.qnodes));
  std::fprintf(file, "result             : %d\n", game.result);
  std::fprintf(file, "search_ply         : %d\n", game.search_ply);
  std::fprintf(file, "show_board         : %d\n", show_board ? 1 : 0);
  std::fprintf(file, "start_piece_count  : %d\n", game.start_piece_count);
  std::fprintf(file, "uci_mode           : %d\n", uci_mode ? 1 : 0);
}

// Every used slot of both piece lists with its square and address.
void write_piece_lists(std::FILE* file) {
  std::fprintf(file,
               "\nContenu de la table des pi\xe8"
               "ces :\n");
  for (int color = kBlack; color <= kWhite; ++color) {
    const int count = game.pieces_number[color] < 16 ? game.pieces_number[color] : 16;
    for (int slot = 1; slot <= count; ++slot) {
      const Square square = game.pieces[color][slot];
      std::fprintf(file, "pieces[%d][%2d] %c%d - adress %8x\n", color, slot, file_letter(square),
                   rank_number(square), low_address(&game.pieces[color][slot]));
    }
  }
}

// Every square from a1 to h8: its piece code, its slot address and its disturbance counter.
void write_squares(std::FILE* file) {
  std::fprintf(file,
               "\nContenu de la table de l'\xe9"
               "chiquier :\n");
  for (int rank = 1; rank <= 8; ++rank) {
    for (int file_number = 1; file_number <= 8; ++file_number) {
      const Square square = square_of(file_number, rank);
      std::fprintf(file, "board[%c%d] %2d pieces_ptr %8x moved %2d\n", file_letter(square), rank,
                   game.board[square], slot_address(game.pieces_ptr[square]), game.moved[square]);
    }
  }
}

// The key of every position of the game, from the set-up position on.
void write_key_history(std::FILE* file) {
  std::fprintf(file, "\nHistorique des valeurs de hachage des positions :\n");
  for (int ply = 0; ply <= game.game_ply; ++ply)
    std::fprintf(file, "h_position[%2d]     : %8x %8x\n", ply, game.h_position_history[ply].low,
                 game.h_position_history[ply].high);
}

}  // namespace

// Writes the whole game state into the dump file, for finding faults in the position model.
void dump_state() {
  SafeFile dump;
  if (!open_safe_file(dump, kDumpFile)) {
    print_message("\n   ERROR : %s can't open the debug file %s\n", kProgramName, kDumpFile);
    report_write_cause(kDumpFile, dump.error);
    report_missing_folder(kDumpFile);
    return;
  }
  // Every write goes to the stream; a failed one leaves its error flag, which the commit reads.
  std::FILE* file = dump.stream;
  std::fprintf(file, "Position courante :\n");
  display_board(file);
  write_moves(file);
  write_globals(file);
  write_piece_lists(file);
  write_squares(file);
  write_key_history(file);
  if (!commit_safe_file(dump)) return;
  print_message("\n   Data are written in %s.\n", kDumpFile);
}

}  // namespace tavik
