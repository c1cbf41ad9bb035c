#include "base/line_editor.h"

#if TAVIK_LINE_EDITING

#include <histedit.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "base/program.h"

namespace tavik {

namespace {

// The lines kept for the Up and Down keys.
constexpr int kHistoryLines = 500;

EditLine* editor = nullptr;
History* history_list = nullptr;
bool editor_tried = false;

// The prompt of the line being read, already printed by the caller (and so logged).
constexpr int kPromptSize = 64;
char prompt_text[kPromptSize] = "";
const char* current_prompt(EditLine*) { return prompt_text; }

// Starts the editor on the terminal at the first line read; false when standard input is
// not a terminal or the editor cannot be started.
bool editor_ready() {
  if (editor_tried) return editor != nullptr;
  editor_tried = true;
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) return false;
  editor = el_init(kProgramName, stdin, stdout, stderr);
  if (editor == nullptr) return false;
  history_list = history_init();
  if (history_list != nullptr) {
    HistEvent event;
    history(history_list, &event, H_SETSIZE, kHistoryLines);
    history(history_list, &event, H_SETUNIQUE, 1);
    el_set(editor, EL_HIST, history, history_list);
  }
  el_set(editor, EL_EDITOR, "emacs");
  el_set(editor, EL_PROMPT, current_prompt);
  // The user's own key bindings (~/.editrc), as other programs that use libedit read them.
  el_source(editor, nullptr);
  return true;
}

}  // namespace

bool read_edited_line(char* buffer, const char* prompt, InputLine& got) {
  if (!editor_ready()) return false;
  std::snprintf(prompt_text, sizeof prompt_text, "%s", prompt);
  // Back to the start of the line, where the editor draws the prompt over its printed copy.
  if (prompt_text[0] != '\0') {
    std::fputs("\r", stdout);
    std::fflush(stdout);
  }
  int count = 0;
  const char* line = el_gets(editor, &count);
  buffer[0] = '\0';
  if (line == nullptr || count <= 0) {
    got = InputLine::kEnd;
    return true;
  }
  int length = count;
  if (line[length - 1] == '\n') --length;
  if (length > 0 && line[length - 1] == '\r') --length;
  if (length > kInputLineSize - 1) {
    got = InputLine::kTooLong;
    return true;
  }
  std::memcpy(buffer, line, static_cast<std::size_t>(length));
  buffer[length] = '\0';
  if (length > 0 && history_list != nullptr) {
    HistEvent event;
    history(history_list, &event, H_ENTER, buffer);
  }
  got = InputLine::kLine;
  return true;
}

}  // namespace tavik

#else

namespace tavik {

bool read_edited_line(char*, const char*, InputLine&) { return false; }

}  // namespace tavik

#endif
