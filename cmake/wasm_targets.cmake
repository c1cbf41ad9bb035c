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
set(TAVIK_WEB_FILES wasm/input_ring.js wasm/web/engine_worker.js wasm/web/tavik_engine.js)
set_property(TARGET tavik_web APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/etc/config_file.txt
  ${CMAKE_SOURCE_DIR}/etc/help_file.txt ${CMAKE_SOURCE_DIR}/etc/opening_book.txt)
foreach(file ${TAVIK_WEB_FILES})
  get_filename_component(name ${file} NAME)
  configure_file(${file} ${TAVIK_WEB_DIR}/${name} COPYONLY)
endforeach()

# The page (web/): its own files keep their places under web/; the board (cm-chessboard) and
# the rules (chess.js) come from npm at the versions of web/package-lock.json, installed by
# "npm ci" in the build folder (npm/, which also gets the browser test's puppeteer-core) and
# copied into web/lib/, so that the page loads nothing from elsewhere.
set(TAVIK_PAGE_FILES index.html console.html page.css src/main.js src/uci_engine.js
  src/levels.js src/time_controls.js src/notation.js src/rules.js src/view.js src/analysis.js
  src/pgn_export.js)
foreach(file ${TAVIK_PAGE_FILES})
  configure_file(web/${file} ${TAVIK_WEB_DIR}/${file} COPYONLY)
endforeach()
find_program(TAVIK_NPM npm REQUIRED)
set(TAVIK_NPM_DIR ${CMAKE_BINARY_DIR}/npm)
set(TAVIK_NPM_STAMP ${TAVIK_NPM_DIR}/node_modules/.package-lock.json)
file(MAKE_DIRECTORY ${TAVIK_NPM_DIR})
add_custom_command(OUTPUT ${TAVIK_NPM_STAMP}
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/package.json
    ${CMAKE_SOURCE_DIR}/web/package-lock.json ${TAVIK_NPM_DIR}
  COMMAND ${TAVIK_NPM} ci --no-audit --no-fund --loglevel=error
  WORKING_DIRECTORY ${TAVIK_NPM_DIR}
  DEPENDS ${CMAKE_SOURCE_DIR}/web/package.json ${CMAKE_SOURCE_DIR}/web/package-lock.json
  COMMENT "Installing the page's npm packages (web/package-lock.json)"
  VERBATIM)
set(TAVIK_LIB_DIR ${TAVIK_WEB_DIR}/lib)
set(TAVIK_LIB_STAMP ${CMAKE_BINARY_DIR}/web_lib.stamp)
set(modules ${TAVIK_NPM_DIR}/node_modules)
add_custom_command(OUTPUT ${TAVIK_LIB_STAMP}
  COMMAND ${CMAKE_COMMAND} -E remove_directory ${TAVIK_LIB_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${modules}/cm-chessboard/src ${TAVIK_LIB_DIR}/cm-chessboard/src
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${modules}/cm-chessboard/assets
    ${TAVIK_LIB_DIR}/cm-chessboard/assets
  COMMAND ${CMAKE_COMMAND} -E copy ${modules}/cm-chessboard/LICENSE ${TAVIK_LIB_DIR}/cm-chessboard/LICENSE
  COMMAND ${CMAKE_COMMAND} -E copy ${modules}/chess.js/dist/esm/chess.js ${TAVIK_LIB_DIR}/chess.js
  COMMAND ${CMAKE_COMMAND} -E copy ${modules}/chess.js/LICENSE ${TAVIK_LIB_DIR}/chess.js.LICENSE
  COMMAND ${CMAKE_COMMAND} -E touch ${TAVIK_LIB_STAMP}
  DEPENDS ${TAVIK_NPM_STAMP}
  COMMENT "Copying the board and chess.js into web/lib"
  VERBATIM)
add_custom_target(tavik_web_page ALL DEPENDS ${TAVIK_LIB_STAMP})
