#pragma once
// Reading the settings from etc/config_file.txt at start-up.

#include <cstdio>
#include <span>

#include "base/io.h"
#include "base/options.h"
#include "base/settings.h"
#include "base/types.h"

namespace tavik {

// Prepares the streams and the random generator, reads the settings, opens the log when
// asked, sets the mode flags and draws the Zobrist keys.
void read_config();

// Reads the lines of a settings file into the options that have a key: a key that no line
// gives a value takes its default, and one warning names every such key. False when the
// file could not be read to its end (the keys are then left as the lines read had set them).
bool read_settings_file(std::FILE* file, std::span<const Option> options);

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
