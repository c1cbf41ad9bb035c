#pragma once
// Standard input, read in blocks into a buffer of the program's own and taken from it a line
// at a time. Because nothing read waits unseen in a library buffer, the search can look at
// the lines that come in while it thinks and leave the others, in order, for later. Only the
// head of an overlong line is kept, so no amount of input fills the buffer with lines that
// the search has not looked at, except the lines behind one it holds.

namespace tavik {

// An input line and its NUL: the longest "position" line of a game (a FEN, then the longest
// game's 1023 moves of up to five characters and a blank each) fits with room to spare.
constexpr int kInputLineSize = 8192;

enum class InputLine {
  kLine,     // a line was taken
  kTooLong,  // a line longer than kInputLineSize - 1 characters was dropped whole
  kEnd,      // the input has ended; the buffer holds the empty line
};

// Takes the next line into buffer (kInputLineSize bytes), waiting for it: without its line
// feed and without a carriage return just before it.
InputLine take_input_line(char* buffer);

// True when the buffer holds input not taken yet (lines that came in while the engine thought).
bool input_pending();

// What the search does with a line that came in while it thinks.
enum class LineUse {
  kTaken,  // handled now: the line is removed
  kHeld,   // left for take_input_line, and the lines after it wait behind it
};

// Hands each whole line that has come in and is not held (without its carriage return) to
// look, which says what becomes of it; a line too long for kInputLineSize is reported and
// dropped instead. Reads only what standard input already holds unless wait is set, in which
// case it waits until at least one line has been looked at. Returns false when the input has
// ended and no new line was looked at.
bool look_at_new_lines(LineUse (*look)(char* line), bool wait);
// True when the input has ended and every line before its end has been taken.
bool input_exhausted();
// The same, found without taking or reading anything where the system can tell: the lines
// that wait (typed ahead at a terminal, the rest of a script) stay where they are. Always
// false until take_commands_from_input has been called.
bool input_exhausted_now();
// Tells that the program's commands come from standard input (the main loop reads them), so
// that its end ends a search at the console; a program that drives the engine by calls (the
// tests, the benchmarks) leaves standard input alone.
void take_commands_from_input();

// Squeezes every run of blanks and tabs to one blank and drops those at both ends: in UCI
// mode, blanks around and between the words of a command are not part of it.
void squeeze_blanks(char* line);

// Makes the line reads take text (lines ended by line feeds) before anything of standard
// input, after the text of earlier calls; called before the first line is read. Text beyond
// kQueuedInputSize - 1 characters in all is dropped.
constexpr int kQueuedInputSize = 2 * kInputLineSize;
void queue_input(const char* text);

// Puts the input buffer back as at start (for tests that feed lines of their own).
void reset_input();

}  // namespace tavik
