#pragma once
// Patterns for checking printed text. In a pattern:
//   #  stands for one or more digits,       %  for an optional minus sign and one or more digits,
//   ~  for one or more blanks,              @  for a move text (e2e4, e7e8q),
//   $  for one or more characters other than blanks and line feeds,
//   *  for any characters other than a line feed (as few as fit);
// every other character stands for itself.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace tavik::testing {

// The texts that #, %, @ and $ stood for in a match, in the order of the pattern.
using PatternFields = std::vector<std::string>;

// True when the whole of text fits pattern.
bool fits_pattern(const std::string& text, const std::string& pattern,
                  PatternFields* fields = nullptr);
// True when some part of text fits pattern (the first such part fills fields).
bool holds_pattern(const std::string& text, const std::string& pattern,
                   PatternFields* fields = nullptr);
// True when text ends with a part that fits pattern.
bool ends_with_pattern(const std::string& text, const std::string& pattern,
                       PatternFields* fields = nullptr);
// text with every part that fits pattern, from left to right, replaced by replacement.
std::string replace_pattern(const std::string& text, const std::string& pattern,
                            const std::string& replacement);
// The same, each part replaced by what rewrite makes of it.
std::string replace_pattern(const std::string& text, const std::string& pattern,
                            const std::function<std::string(const std::string&)>& rewrite);

}  // namespace tavik::testing
