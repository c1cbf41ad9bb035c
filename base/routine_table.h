/*
 * Lets a module reach another module's routines by signature alone: a caller reads a pointer out
 * of the shared table and calls through it, so it needs this header and the types it names rather
 * than the header of the module that does the work. The printer of messages, for instance, sends
 * its text out through print_out this way. Nothing in the table checks a pointer before the call,
 * so the table has to be filled before the first routine that uses it runs.
 */
#pragma once
// The routine table: one process-wide pointer per public routine, set once at start-up (by
// install_routines, beside the program's entry) and never changed. The modules call each other
// through it; the search calls the move generator, make and unmake directly on its hot path.

#include <cstdint>
#include <cstdio>

#include "base/types.h"

namespace tavik {

// The members have no default values, so a pointer left out when the table is filled gives no
// error here and shows only when it is called.
struct RoutineTable {
  void (*allocate_time)();                                  // 1
  bool (*parse_move)(const char* text, Move& move);         // 2
  // No size goes with text, so the caller must provide enough room.
  void (*move_to_text)(const Move& move, char* text);       // 3
  std::uint32_t (*random_key)();                            // 4
  bool (*is_repetition)();                                  // 5
  void (*display_board)(std::FILE* stream);                 // 6
  bool (*read_line)(char* buffer);                          // 7
  // The pointer carries no printf format check, so the caller must match the values to the format
  // itself. Finished text goes through "%s", as print_message does, or a percent sign in it would
  // be read as a conversion.
  int (*print_out)(bool console, const char* format, ...);  // 8
  void (*build_piece_lists)();                              // 9
  bool (*is_legal_move)(const char* text);                  // 10
  void (*set_position)(const char* text);                   // 11
  void (*computer_move)();                                  // 12
  int (*generate_moves)(Move* list, bool captures_only);    // 13
  bool (*is_attacked)(Square square, int colour);           // 14
  bool (*king_safe_after)(const Move& move);                // 15
  void (*make_move)(const Move& move);                      // 16
  void (*unmake_move)(const Move& move);                    // 17
  void (*uci_debug)();                                      // 18
  void (*uci_go)(const char* line);                         // 19
  void (*report_search)(int score);                         // 20
  void (*uci_isready)();                                    // 21
  void (*uci_ponderhit)();                                  // 22
  void (*uci_position)(const char* line);                   // 23
  void (*quit_program)(int code);                           // 24
  void (*uci_register)();                                   // 25
  void (*uci_setoption)(const char* line);                  // 26
  void (*uci_stop)();                                       // 27
  void (*uci_uci)();                                        // 28
  void (*uci_newgame)();                                    // 29
  bool (*book_move)(Move& move);                            // 30
  void (*make_book)();                                      // 31
  int (*game_phase)();                                      // 32
  int (*evaluate)();                                        // 33
  void (*placeholder_34)();                                 // 34
  void (*dump_state)();                                     // 35
  void (*placeholder_36)();                                 // 36
  int (*placeholder_37)();                                  // 37
  void (*report_type_sizes)();                              // 38
  void (*placeholder_39)();                                 // 39
  void (*placeholder_40)();                                 // 40
  void (*hash_test)();                                      // 41
  void (*placeholder_42)();                                 // 42
  HashKey (*compute_hash)();                                // 43
  void (*init_keys)();                                      // 44
  void (*xor_key)(HashKey& target, const HashKey& key);     // 45
};

// Defined without an initialiser, so each pointer is null until start-up sets it; even
// print_message cannot be used before then.
extern RoutineTable routines;

}  // namespace tavik
