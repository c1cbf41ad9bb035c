/*
 * Matches text against patterns by recursive backtracking. A placeholder tries its possible
 * lengths in turn, and for each one match is asked to fit the rest of the pattern; the first
 * length that works is kept. The search functions differ in where a match may start and whether it
 * must reach the end of the text, and find_part supplies the moving start. Replacement repeats
 * that search from the end of the previous match.
 */
#include "tests/support/text_pattern.h"

namespace tavik::testing {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Holds references, so text and pattern must outlive it. While matching, fields holds the captures
// of the pattern steps taken so far; it may be null when nobody wants them.
struct Matcher {
  const std::string& text;
  const std::string& pattern;
  bool to_the_end;  // the match must end where the text ends
  PatternFields* fields;

  // Tries the field text[at, at + length) for the placeholder, then the rest of the pattern.
  bool take(std::size_t at, std::size_t length, std::size_t next, std::size_t* end) {
    // Pushed before the recursion so that the fields keep the pattern's order, and popped on
    // failure so that an abandoned length leaves nothing behind.
    if (fields != nullptr) fields->push_back(text.substr(at, length));
    if (match(at + length, next, end)) return true;
    if (fields != nullptr) fields->pop_back();
    return false;
  }

  // The longest run from at whose characters pass the test.
  template <typename Test>
  std::size_t run_length(std::size_t at, Test test) const {
    std::size_t length = 0;
    while (at + length < text.size() && test(text[at + length])) ++length;
    return length;
  }

  // True when text from at fits pattern from step; *end is where the match stops.
  bool match(std::size_t at, std::size_t step, std::size_t* end) {
    // Refusing an early stop here sends the callers back to try other lengths: "*" against "ab" to
    // the end fails with lengths 0 and 1 and succeeds with 2.
    if (step == pattern.size()) {
      if (to_the_end && at != text.size()) return false;
      *end = at;
      return true;
    }
    const char token = pattern[step];
    const std::size_t next = step + 1;
    switch (token) {
      case '#':
      case '%': {
        // The minus sign counts only before %, and a sign without digits does not fit because at
        // least one digit is required.
        const std::size_t sign = token == '%' && at < text.size() && text[at] == '-' ? 1 : 0;
        const std::size_t digits = run_length(at + sign, is_digit);
        // Longest first, giving back digits as needed: for "#5" on "125" the run of 3 leaves no 5,
        // so the field becomes "12".
        for (std::size_t length = digits; length >= 1; --length)
          if (take(at, sign + length, next, end)) return true;
        return false;
      }
      case '~': {
        // Blanks, like the text for *, go straight to match instead of take, so they never appear
        // in the fields.
        const std::size_t blanks = run_length(at, [](char c) { return c == ' '; });
        for (std::size_t length = blanks; length >= 1; --length)
          if (match(at + length, next, end)) return true;
        return false;
      }
      case '$': {
        const std::size_t word = run_length(at, [](char c) { return c != ' ' && c != '\n'; });
        for (std::size_t length = word; length >= 1; --length)
          if (take(at, length, next, end)) return true;
        return false;
      }
      case '*': {
        const std::size_t rest = run_length(at, [](char c) { return c != '\n'; });
        // Shortest first and possibly empty; the run stops before a line feed, so a match of *
        // cannot cross lines.
        for (std::size_t length = 0; length <= rest; ++length)
          if (match(at + length, next, end)) return true;
        return false;
      }
      case '@': {
        // This bound also protects square, which reads up to at + 3.
        if (at + 4 > text.size()) return false;
        const auto square = [&](std::size_t i) {
          return text[i] >= 'a' && text[i] <= 'h' && text[i + 1] >= '1' && text[i + 1] <= '8';
        };
        if (!square(at) || !square(at + 2)) return false;
        // The five-character reading goes first, with a fallback to four: "@n" on "e2e4n" fits
        // only when the n is left for the pattern.
        if (at + 4 < text.size() && std::string("nbrq").find(text[at + 4]) != std::string::npos &&
            take(at, 5, next, end))
          return true;
        return take(at, 4, next, end);
      }
      // Placeholder characters have no escape, so a pattern cannot ask for a literal # or *.
      default: return at < text.size() && text[at] == token && match(at + 1, next, end);
    }
  }
};

// The first place from start where a part of text fits pattern: its start and end.
bool find_part(const std::string& text, const std::string& pattern, std::size_t start,
               bool to_the_end, PatternFields* fields, std::size_t* begin, std::size_t* end) {
  // The position just past the last character is tried too, so a pattern that can match nothing
  // fits even an empty text.
  for (std::size_t at = start; at <= text.size(); ++at) {
    if (fields != nullptr) fields->clear();
    Matcher matcher{text, pattern, to_the_end, fields};
    if (matcher.match(at, 0, end)) {
      *begin = at;
      return true;
    }
  }
  return false;
}

}  // namespace

bool fits_pattern(const std::string& text, const std::string& pattern, PatternFields* fields) {
  if (fields != nullptr) fields->clear();
  std::size_t end = 0;
  Matcher matcher{text, pattern, true, fields};
  return matcher.match(0, 0, &end);
}

bool holds_pattern(const std::string& text, const std::string& pattern, PatternFields* fields) {
  std::size_t begin = 0;
  std::size_t end = 0;
  return find_part(text, pattern, 0, false, fields, &begin, &end);
}

bool ends_with_pattern(const std::string& text, const std::string& pattern, PatternFields* fields) {
  std::size_t begin = 0;
  std::size_t end = 0;
  // The leftmost start wins, so "#" on "a123" yields the field "123", not "3".
  return find_part(text, pattern, 0, true, fields, &begin, &end);
}

std::string replace_pattern(const std::string& text, const std::string& pattern,
                            const std::string& replacement) {
  return replace_pattern(text, pattern, [&](const std::string&) { return replacement; });
}

std::string replace_pattern(const std::string& text, const std::string& pattern,
                            const std::function<std::string(const std::string&)>& rewrite) {
  std::string result;
  std::size_t copied = 0;
  std::size_t begin = 0;
  std::size_t end = 0;
  // An empty match ends the loop, since copied would not advance and the same place would be found
  // forever.
  while (copied <= text.size() && find_part(text, pattern, copied, false, nullptr, &begin, &end) &&
         end > begin) {
    // With "#" replaced by "N", "a12b3" gives "aN" and then "bN". The search goes on in the
    // original text, so inserted text is never matched again.
    result += text.substr(copied, begin - copied) + rewrite(text.substr(begin, end - begin));
    copied = end;
  }
  return result + text.substr(copied);
}

}  // namespace tavik::testing
