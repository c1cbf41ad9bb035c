/*
 * Fills the shared routine table with functions of the position, search, evaluation, book and
 * front-end code, so that callers such as the main loop reach them through its pointers. It has to
 * run before the first call through the table: start_program does so ahead of reading the
 * configuration and printing the greeting. Filling the table only stores addresses and runs none
 * of the routines.
 */
#include "frontend/install_routines.h"

#include "base/io.h"
#include "base/routine_table.h"
#include "book/book.h"
#include "evaluation/evaluate.h"
#include "frontend/board_display.h"
#include "frontend/dump.h"
#include "frontend/search_output.h"
#include "frontend/uci.h"
#include "frontend/uci_options.h"
#include "position/attack.h"
#include "position/draw_rules.h"
#include "position/fen.h"
#include "position/key_collisions.h"
#include "position/keys.h"
#include "position/make_move.h"
#include "position/move_text.h"
#include "position/movegen.h"
#include "search/computer_move.h"
#include "search/report.h"
#include "search/time_management.h"

namespace tavik {

namespace {

// The table's placeholders, which nothing calls.
void do_nothing() {}
// Kept apart from do_nothing because the entry it fills gets a function with an int result.
int return_zero() { return 0; }

// Prints the sizes of the basic number types.
void report_type_sizes() {
  print_out(true, "\n   char %zu, short %zu, int %zu, long %zu, long long %zu, pointer %zu\n",
            sizeof(char), sizeof(short), sizeof(int), sizeof(long), sizeof(long long),
            sizeof(void*));
}

}  // namespace

// An entry added to the table needs its own line here, or it keeps the value it started with.
void install_routines() {
  routines.allocate_time = allocate_time;
  routines.parse_move = parse_move;
  routines.move_to_text = move_to_text;
  routines.random_key = random_key;
  routines.is_repetition = is_repetition;
  routines.display_board = display_board;
  routines.read_line = read_line;
  routines.print_out = print_out;
  routines.build_piece_lists = build_piece_lists;
  routines.is_legal_move = is_legal_move;
  routines.set_position = set_position;
  routines.computer_move = computer_move;
  routines.generate_moves = generate_moves;
  routines.is_attacked = is_attacked;
  routines.king_safe_after = king_safe_after;
  routines.make_move = make_move;
  routines.unmake_move = unmake_move;
  // The debug, ponderhit, register and stop entries share this one function, so calls through them
  // can't be told apart by address.
  routines.uci_debug = uci_nothing;
  routines.uci_go = uci_go;
  routines.report_search = report_search;
  routines.uci_isready = uci_isready;
  routines.uci_ponderhit = uci_nothing;
  routines.uci_position = uci_position;
  routines.quit_program = quit_program;
  routines.uci_register = uci_nothing;
  routines.uci_setoption = uci_setoption;
  routines.uci_stop = uci_nothing;
  routines.uci_uci = uci_uci;
  routines.uci_newgame = uci_newgame;
  routines.book_move = book_move;
  routines.make_book = make_book;
  routines.game_phase = game_phase;
  routines.evaluate = evaluate;
  // The placeholders hold real functions, so even a stray call would return instead of jumping
  // through a null pointer.
  routines.placeholder_34 = do_nothing;
  routines.dump_state = dump_state;
  routines.placeholder_36 = do_nothing;
  routines.placeholder_37 = return_zero;
  routines.report_type_sizes = report_type_sizes;
  routines.placeholder_39 = do_nothing;
  routines.placeholder_40 = do_nothing;
  routines.hash_test = hash_test;
  routines.placeholder_42 = do_nothing;
  routines.compute_hash = compute_hash;
  routines.init_keys = init_keys;
  routines.xor_key = xor_key;
  // The search's hooks are set by their own installer; calling it here lets one call at start-up
  // prepare both.
  install_search_hooks();
}

}  // namespace tavik
