# The WebAssembly builds (the "wasm" preset, emscripten): node/tavik.js, the program for Node,
# which reads standard input and works in the real files of its working folder (etc/, log/)
# as the native program does: "node build/wasm/node/tavik.js". Its input comes through the
# ring of wasm/input_ring.js, which a thread fills from standard input (wasm/node_input.js).
#
# The engine's tables take about 53 MB (the search's state, a fresh copy of it and the bench's
# saved one), more than emscripten's default 16 MB of memory: the memory starts at 96 MB, and
# the link says how much it needs when that no longer does. The stack gets the 8 MB of a Linux
# process, for the search's deepest lines. The code is compiled
# at start-up in one step, so that Node never tries to fetch it as a browser would.
set_target_properties(tavik PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/node)
target_link_options(tavik PRIVATE
  -sENVIRONMENT=node
  -sNODERAWFS=1
  -sINITIAL_MEMORY=96MB
  -sALLOW_MEMORY_GROWTH=1
  -sTOTAL_STACK=8MB
  -sWASM_ASYNC_COMPILATION=0
  -sEXIT_RUNTIME=1
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/wasm/input_ring.js"
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/wasm/node_input.js")
set_property(TARGET tavik APPEND PROPERTY LINK_DEPENDS
  ${CMAKE_SOURCE_DIR}/wasm/input_ring.js ${CMAKE_SOURCE_DIR}/wasm/node_input.js)

# web/: the engine for a browser, run in a Web Worker (wasm/web/engine_worker.js) by the page
# index.html through tavik_engine.js; its input ring is filled by the page. The run-time files
# it reads (etc/ without the games file, which only makebook and htest read) come in
# tavik.data. tools/serve_wasm.py serves the folder with the headers the ring needs.
set(TAVIK_WEB_DIR ${CMAKE_BINARY_DIR}/web)
add_executable(tavik_web frontend/main.cpp)
target_link_libraries(tavik_web PRIVATE tavik_engine)
set_target_properties(tavik_web PROPERTIES OUTPUT_NAME tavik RUNTIME_OUTPUT_DIRECTORY ${TAVIK_WEB_DIR})
target_link_options(tavik_web PRIVATE
  -sENVIRONMENT=worker
  -sINITIAL_MEMORY=96MB
  -sALLOW_MEMORY_GROWTH=1
  -sTOTAL_STACK=8MB
  -sEXIT_RUNTIME=1
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/etc/config_file.txt@/etc/config_file.txt"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/etc/help_file.txt@/etc/help_file.txt"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/etc/opening_book.txt@/etc/opening_book.txt")
set(TAVIK_WEB_FILES wasm/input_ring.js wasm/web/engine_worker.js wasm/web/tavik_engine.js
  wasm/web/index.html)
set_property(TARGET tavik_web APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/etc/config_file.txt
  ${CMAKE_SOURCE_DIR}/etc/help_file.txt ${CMAKE_SOURCE_DIR}/etc/opening_book.txt)
foreach(file ${TAVIK_WEB_FILES})
  get_filename_component(name ${file} NAME)
  configure_file(${file} ${TAVIK_WEB_DIR}/${name} COPYONLY)
endforeach()
