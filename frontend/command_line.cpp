#include "frontend/command_line.h"

#include <cstdio>
#include <cstring>

#include "base/io.h"
#include "base/program.h"
#include "base/settings.h"

namespace tavik {

namespace {

constexpr const char* kUsage = "Usage: tavik [--help | --version | [--strong] COMMAND...]\n";

// The command given by the arguments, as one input line.
char command_line[kLineSize];
// --strong was given.
bool strong_flag = false;

void print_help() {
  std::printf("%s", kUsage);
  std::printf(
      "%s %s, a chess engine for the console and for UCI interfaces.\n"
      "\n"
      "With no arguments, %s reads moves and commands from standard input. You play\n"
      "white: type a move (e2e4, e7e8q, Nf3, O-O) and %s answers. To play black,\n"
      "type play first: %s then moves for white. The command help lists every\n"
      "command, and quit leaves. Chess interfaces run it as a UCI engine.\n"
      "\n"
      "With arguments, it runs them as one input line, then quits, for example:\n"
      "  tavik bench        the fixed benchmark search\n"
      "  tavik \"perft 5\"    count the move tree of the start position to depth 5\n"
      "  tavik uci          the engine's UCI identification\n"
      "\n"
      "Options:\n"
      "  --help, -h         print this help and exit\n"
      "  --version          print the name and version and exit\n"
      "  --strong           search with the strong search instead of the exact one\n"
      "\n"
      "Files: etc/ of the working folder, else the installed data folder\n"
      "<prefix>/share/tavik (the program being in <prefix>/bin or <prefix>/games);\n"
      "log/ of the working folder.\n"
      "Documentation: the manual page (man tavik), and README.md in\n"
      "<prefix>/share/doc/tavik (/usr/share/doc/tavik from the Debian package).\n",
      kProgramName, kVersion, kProgramName, kProgramName, kProgramName);
}

// Joins the arguments into one line, a blank between them (a line feed in an argument becomes
// a blank too), cut to the length of an input line.
void join_arguments(int argc, const char* const* argv, char* line) {
  // Both writes stop at kLineSize - 1, which keeps the last byte for the terminator; text beyond
  // that is dropped without notice. The arguments perft and 5 become "perft 5", and an empty
  // argument still adds its blank.
  int length = 0;
  for (int index = 1; index < argc; ++index) {
    if (index > 1 && length < kLineSize - 1) line[length++] = ' ';
    for (const char* c = argv[index]; *c != '\0' && length < kLineSize - 1; ++c)
      line[length++] = *c == '\n' ? ' ' : *c;
  }
  line[length] = '\0';
}

}  // namespace

int read_arguments(int argc, const char* const* argv) {
  // --strong comes first and leaves the rest of the line as it would be without it.
  if (argc >= 2 && std::strcmp(argv[1], "--strong") == 0) {
    strong_flag = true;
    --argc;
    ++argv;
  }
  if (argc < 2) return kRunProgram;
  const char* first = argv[1];
  if (first[0] == '-') {
    if (argc == 2 && (std::strcmp(first, "--help") == 0 || std::strcmp(first, "-h") == 0)) {
      print_help();
      return 0;
    }
    if (argc == 2 && std::strcmp(first, "--version") == 0) {
      std::printf("%s %s\n", kProgramName, kVersion);
      return 0;
    }
    std::fprintf(stderr, "%s", kUsage);
    return 2;
  }
  join_arguments(argc, argv, command_line);
  queue_input(command_line);
  queue_input("\nquit\n");
  return kRunProgram;
}

void apply_command_line_settings() {
  if (strong_flag) search_kind = kStrongSearch;
}

}  // namespace tavik
