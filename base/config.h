#pragma once
// Reading the settings from etc/config_file.txt at start-up.

#include "base/io.h"
#include "base/settings.h"
#include "base/types.h"

namespace tavik {

// Prepares the streams and the random generator, reads the settings, opens the log when
// asked, sets the mode flags and draws the Zobrist keys.
void read_config();

}  // namespace tavik

namespace tavik {

// The settings used when the configuration file cannot be opened.
void use_default_settings();
// The deepest iteration whose history shift stays inside an int.
constexpr int kDeepestIteration = 31;
// Brings the depth settings into the range the per-ply tables allow, with a warning line
// for each one changed.
void bound_depth_settings();
// Converts text as atoi does (leading blanks, sign, digits), saturating at the int range.
int text_to_int(const char* text);

}  // namespace tavik
