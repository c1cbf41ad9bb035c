#pragma once
// The words of a "go" line, read into the limits of the one turn it starts.

#include "search/turn.h"

namespace tavik {

// Reads the words of a "go" line into limits, which start from no limits at all: a word the
// line leaves out has its UCI meaning (no "winc": no increment), whatever an earlier "go"
// said. A word or a value that is not understood is told and left out; the rest stands.
// False, with the error told, when a word's value is missing: no search is to start then.
bool read_go_line(const char* line, SearchLimits& limits);

}  // namespace tavik
