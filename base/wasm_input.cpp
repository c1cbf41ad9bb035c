// The input of the WebAssembly builds. Their host has no standard input that the engine could
// poll while it thinks: Node cannot tell whether a pipe holds bytes, a browser's worker has
// no standard input at all. The host puts the bytes of the input into a ring in shared memory
// instead (wasm/input_ring.js; under Node a thread of its own copies standard input there),
// and these routines take them from it.

#ifdef __EMSCRIPTEN__

#include <emscripten.h>

#include "base/platform.h"

// clang-format off
EM_JS(int, tavik_input_waiting, (), { return Module.tavikInput.waiting() ? 1 : 0; });
EM_JS(int, tavik_input_ended, (), { return Module.tavikInput.ended() ? 1 : 0; });
EM_JS(int, tavik_read_input, (char* buffer, int size), {
  return Module.tavikInput.read(buffer, size);
});
// clang-format on

namespace tavik {

bool input_waiting() { return tavik_input_waiting() != 0; }

InputState input_state() {
  return tavik_input_ended() != 0 ? InputState::kEnded : InputState::kMore;
}

int read_input(char* buffer, int size) { return size > 0 ? tavik_read_input(buffer, size) : 0; }

}  // namespace tavik

#endif
