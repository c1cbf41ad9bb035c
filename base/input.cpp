#include "base/input.h"

#include <cstring>

#include "base/io.h"
#include "base/platform.h"

namespace tavik {

namespace {

// Room for the lines that wait while the engine thinks.
constexpr int kBufferSize = 8 * kInputLineSize;

char input_buffer[kBufferSize];
int input_begin = 0;  // first byte not taken
int input_end = 0;    // one past the last byte read
bool input_ended = false;
int queued_total = 0;  // characters given by queue_input
bool commands_from_input = false;
// The characters read so far of the line that standard input is giving (up to one more than
// a line may have: the rest of a line that long is dropped as it comes).
int line_read = 0;

// Moves the bytes not taken yet to the front of the buffer.
void compact_buffer() {
  if (input_begin == 0) return;
  std::memmove(input_buffer, input_buffer + input_begin,
               static_cast<std::size_t>(input_end - input_begin));
  input_end -= input_begin;
  input_begin = 0;
}

// Of the count bytes just read at position from, keeps every line feed and the first
// kInputLineSize characters of each line: a longer line is dropped whole anyway, and those
// characters are enough to tell that it is too long. So no line, however long, fills the
// buffer and keeps the lines behind it out. Returns the bytes kept.
int keep_line_heads(int from, int count) {
  int kept = from;
  for (int at = from; at < from + count; ++at) {
    const char c = input_buffer[at];
    if (c == '\n') {
      line_read = 0;
    } else if (line_read < kInputLineSize) {
      ++line_read;
    } else {
      continue;
    }
    input_buffer[kept++] = c;
  }
  return kept - from;
}

// Reads more of standard input into the buffer, waiting for it; false when nothing more can
// come: the input has ended (a last line without its line feed is then ended), or the
// buffer is full.
bool fill_buffer() {
  if (input_ended) return false;
  compact_buffer();
  if (input_end == kBufferSize) return false;
  const int count = read_input(input_buffer + input_end, kBufferSize - input_end);
  if (count <= 0) {
    input_ended = true;
    // There is room: the buffer was not full before the read.
    if (input_end > input_begin && input_buffer[input_end - 1] != '\n') {
      input_buffer[input_end++] = '\n';
      line_read = 0;
    }
    return false;
  }
  input_end += keep_line_heads(input_end, count);
  return true;
}

// Reads whatever standard input holds now, without waiting.
void fill_buffer_now() {
  while (!input_ended && input_end - input_begin < kBufferSize && input_waiting()) {
    if (!fill_buffer()) return;
    // One read takes what a pipe holds; stop when the last read ended a line.
    if (input_end > 0 && input_buffer[input_end - 1] == '\n') return;
  }
}

// The line feed at or after position from, or -1.
int line_feed_from(int from) {
  const void* found =
      std::memchr(input_buffer + from, '\n', static_cast<std::size_t>(input_end - from));
  return found == nullptr ? -1 : static_cast<int>(static_cast<const char*>(found) - input_buffer);
}

// Drops a carriage return at the end of a line of the given length; the new length.
int without_carriage_return(const char* line, int length) {
  return length > 0 && line[length - 1] == '\r' ? length - 1 : length;
}

}  // namespace

InputLine take_input_line(char* buffer) {
  int length = 0;
  bool too_long = false;
  bool got_any = false;
  for (;;) {
    const int line_feed = line_feed_from(input_begin);
    const int stop = line_feed >= 0 ? line_feed : input_end;
    if (stop > input_begin || line_feed >= 0) got_any = true;
    for (int i = input_begin; i < stop; ++i) {
      if (length < kInputLineSize - 1) {
        buffer[length++] = input_buffer[i];
      } else {
        too_long = true;
      }
    }
    input_begin = line_feed >= 0 ? line_feed + 1 : stop;
    if (line_feed >= 0) break;
    if (!fill_buffer()) break;  // the input ended, perhaps inside a last line
  }
  // A carriage return just before the line feed of a line kept whole is dropped; one at the
  // cut of an overlong line does not matter.
  if (!too_long) length = without_carriage_return(buffer, length);
  buffer[length] = '\0';
  if (!got_any) return InputLine::kEnd;
  return too_long ? InputLine::kTooLong : InputLine::kLine;
}

bool input_pending() { return input_end > input_begin; }

bool look_at_new_lines(LineUse (*look)(char* line), bool wait) {
  static char line[kInputLineSize];
  for (;;) {
    fill_buffer_now();
    bool looked = false;
    for (int line_feed = line_feed_from(input_begin); line_feed >= 0;
         line_feed = line_feed_from(input_begin)) {
      looked = true;
      int length = line_feed - input_begin;
      if (length > kInputLineSize - 1) {
        // Too long for a line: dropped whole at once, as take_input_line would drop it.
        report_overlong_line();
      } else {
        std::memcpy(line, input_buffer + input_begin, static_cast<std::size_t>(length));
        length = without_carriage_return(line, length);
        line[length] = '\0';
        if (look(line) == LineUse::kHeld) return true;
      }
      input_begin = line_feed + 1;
    }
    if (looked || !wait) return looked || !input_ended;
    // Every whole line has been taken, and what is left of a line is shorter than the
    // buffer: it is never full here, so only the end of the input ends the wait.
    if (!fill_buffer() && input_ended) return false;
  }
}

bool input_exhausted() { return input_ended && input_begin == input_end; }

bool input_exhausted_now() {
  if (!commands_from_input || input_begin != input_end) return false;
  if (input_ended) return true;
  switch (input_state()) {
    case InputState::kMore: return false;
    case InputState::kEnded: return true;
    case InputState::kUnknown: break;
  }
  // Read what there is: at the end the read gives nothing, and what it gives waits its turn.
  fill_buffer_now();
  return input_exhausted();
}

void squeeze_blanks(char* line) {
  char* out = line;
  bool blank = false;
  for (const char* in = line; *in != '\0'; ++in) {
    if (*in == ' ' || *in == '\t') {
      blank = out != line;
      continue;
    }
    if (blank) *out++ = ' ';
    blank = false;
    *out++ = *in;
  }
  *out = '\0';
}

void queue_input(const char* text) {
  int length = static_cast<int>(std::strlen(text));
  if (length > kQueuedInputSize - 1 - queued_total) length = kQueuedInputSize - 1 - queued_total;
  compact_buffer();
  if (length > kBufferSize - input_end) length = kBufferSize - input_end;
  if (length <= 0) return;
  // After the text queued before it, and in front of what standard input has given since.
  const int at = queued_total < input_end ? queued_total : input_end;
  std::memmove(input_buffer + at + length, input_buffer + at,
               static_cast<std::size_t>(input_end - at));
  std::memcpy(input_buffer + at, text, static_cast<std::size_t>(length));
  input_end += length;
  queued_total += length;
}

void take_commands_from_input() { commands_from_input = true; }

void reset_input() {
  input_begin = input_end = queued_total = line_read = 0;
  input_ended = false;
  commands_from_input = false;
}

}  // namespace tavik
