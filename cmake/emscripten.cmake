# Building Tavik to WebAssembly with Debian's emscripten (apt-get install emscripten). Used by
# the "wasm" preset:
#   cmake --preset wasm && cmake --build --preset wasm
# Emscripten's own toolchain file does the work; this one finds it and gives its link step the
# environment that Debian's packaging of it needs.
if(DEFINED ENV{EMSCRIPTEN})
  set(TAVIK_EMSCRIPTEN_ROOT "$ENV{EMSCRIPTEN}")
else()
  set(TAVIK_EMSCRIPTEN_ROOT /usr/share/emscripten)
endif()
if(NOT EXISTS "${TAVIK_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake")
  message(FATAL_ERROR "emscripten not found in ${TAVIK_EMSCRIPTEN_ROOT} "
    "(Debian: apt-get install emscripten; elsewhere set EMSCRIPTEN to its folder)")
endif()
include("${TAVIK_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake")

# The link runs emscripten's JavaScript optimizer under Node, which looks for its parser
# (acorn) among Node's modules; Debian installs them in /usr/share/nodejs, outside Node's
# default search path.
set(CMAKE_CXX_LINKER_LAUNCHER "${CMAKE_COMMAND};-E;env;NODE_PATH=/usr/share/nodejs")
