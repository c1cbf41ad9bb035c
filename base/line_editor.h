#pragma once
// Line editing and history for input typed at a terminal, through libedit when the build
// found it. Everything else (a pipe, a file, a build without libedit) is read plainly.

#include "base/input.h"

namespace tavik {

// Reads the next line with line editing when standard input and output are a terminal and
// the build has the line editor: the line goes into buffer (kInputLineSize bytes) without its
// line feed, and got tells what was read, as take_input_line does. prompt is the text already
// printed at the start of the terminal's line; the editor draws it again over itself, so that
// it stays in place whenever the line is redrawn. False (and nothing read) otherwise.
bool read_edited_line(char* buffer, const char* prompt, InputLine& got);

}  // namespace tavik
