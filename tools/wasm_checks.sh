#!/usr/bin/env bash
# Builds the WebAssembly program for Node (the "wasm" preset, Debian's emscripten) and checks
# it on whole-program runs: the bench node signature, a UCI session answered with the native
# program's move, and input taken while the engine thinks (go infinite, isready meanwhile,
# then stop); then, when Debian's chromium is installed, the same in the browser build, in
# headless Chromium, and the page a player uses (web/tests/page_check.js, puppeteer-core).
#
# usage: tools/wasm_checks.sh [--no-build]
#
# The program runs in a scratch working folder (a copy of etc/ and an empty log/), removed at
# the end.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
command -v emcc >/dev/null || { echo "tools/wasm_checks.sh: emscripten is not installed (apt-get install emscripten)" >&2; exit 2; }
if [ "${1:-}" != --no-build ]; then
  (cd "$root" && cmake --preset wasm >/dev/null && cmake --build --preset wasm)
fi
program="$root/build/wasm/node/tavik.js"
[ -f "$program" ] || { echo "tools/wasm_checks.sh: no program at $program" >&2; exit 2; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/log"
cp -r "$root/etc" "$scratch/etc"
cd "$scratch"

failures=0
pass() { echo "wasm check passed: $1"; }
fail() {
  echo "wasm check FAILED: $1" >&2
  failures=$((failures + 1))
}

signature=$(tr -d '[:space:]' <"$root/tests/bench_signature.txt")
output=$(timeout 300 node "$program" bench </dev/null || true)
if grep -qx "Nodes searched  : $signature" <<<"$output"; then pass "bench signature $signature"; else
  fail "bench: no line 'Nodes searched  : $signature' in"
  tail -n 5 <<<"$output" >&2
fi

# A UCI session: the identification, readyok, and the move of a depth-3 search of the position
# after 1. e4 e5 2. Nf3 (the book off, so that the search chooses it).
output=$(printf '%s\n' uci isready 'setoption name OwnBook value false' \
  'position startpos moves e2e4 e7e5 g1f3' 'go depth 3' quit | timeout 60 node "$program" || true)
for expected in 'id name Tavik 1.0.0 KT' uciok readyok; do
  grep -qxF "$expected" <<<"$output" || fail "UCI session: no line '$expected'"
done
# The move the native program chooses there, from the same nodes.
if grep -q '^info depth 3 ' <<<"$output" && grep -qx 'bestmove b8c6' <<<"$output"; then
  pass "UCI session, bestmove b8c6"
else
  fail "UCI session: no depth-3 search ending in bestmove b8c6 in"
  tail -n 5 <<<"$output" >&2
fi

# Lines read while the engine thinks: isready is answered during "go infinite", and stop ends
# the search with its move, long before the time limit of the run.
output=$( (printf '%s\n' uci 'setoption name OwnBook value false' 'position startpos' 'go infinite'
  sleep 1
  echo isready
  sleep 1
  echo stop
  sleep 1
  echo quit) | timeout 30 node "$program" || true)
ready_line=$(grep -n '^readyok$' <<<"$output" | cut -d: -f1 | head -1)
move_line=$(grep -n '^bestmove ' <<<"$output" | cut -d: -f1 | head -1)
if [ -n "$ready_line" ] && [ -n "$move_line" ] && [ "$ready_line" -lt "$move_line" ]; then
  pass "isready answered while thinking, stop ends the search ($(sed -n "${move_line}p" <<<"$output"))"
else
  fail "go infinite: no readyok before the bestmove that stop asks for in"
  tail -n 5 <<<"$output" >&2
fi

# The page's modules under Node (engine lines, SAN, scores, FEN, the end of a game, the clock).
if TAVIK_WEB_DIR="$root/build/wasm/web" node --test "$root/web/tests/modules_test.mjs" >"$scratch/modules.log" 2>&1; then
  pass "the page's modules ($(grep -m1 '^# pass' "$scratch/modules.log" | sed 's/^# //'))"
else
  fail "the page's modules (web/tests/modules_test.mjs):"
  grep -E '^not ok|expected|actual|Error' "$scratch/modules.log" | head -20 >&2
fi

# The browser build in headless Chromium (Debian's chromium), when it is installed: the page
# tools/wasm_check_page.html runs the engine in its worker through a UCI session.
browser=$(command -v chromium || command -v chromium-browser || true)
if [ -z "$browser" ]; then
  echo "wasm check skipped: the browser build (chromium is not installed)"
else
  cp -r "$root/build/wasm/web" "$scratch/web"
  cp "$root/tools/wasm_check_page.html" "$scratch/web/check.html"
  port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("localhost", 0)); print(s.getsockname()[1])')
  python3 "$root/tools/serve_wasm.py" "$port" "$scratch/web" >/dev/null 2>&1 &
  server=$!
  trap 'kill "$server" 2>/dev/null; rm -rf "$scratch"' EXIT
  for _ in $(seq 50); do
    python3 -c "import urllib.request; urllib.request.urlopen('http://localhost:$port/')" 2>/dev/null && break
    sleep 0.1
  done
  # Chromium keeps running after the page is done: it is ended once the engine has quit.
  log="$scratch/browser.log"
  "$browser" --headless --no-sandbox --disable-gpu --no-first-run \
    --user-data-dir="$scratch/profile" --enable-logging=stderr --v=0 \
    "http://localhost:$port/check.html" >"$log" 2>&1 &
  browser_pid=$!
  for _ in $(seq 600); do
    grep -q 'ENGINE exit' "$log" && break
    sleep 0.2
  done
  kill "$browser_pid" 2>/dev/null || true
  wait "$browser_pid" 2>/dev/null || true
  output=$(grep -o 'ENGINE .*' "$log" | sed 's/", source: .*//; s/^ENGINE [0-9]* //; s/^ENGINE //' || true)
  for expected in uciok 'bestmove b8c6' "Nodes searched  : $signature" 'exit 0'; do
    grep -qxF "$expected" <<<"$output" || fail "browser: no line '$expected'"
  done
  ready_line=$(grep -n '^readyok$' <<<"$output" | sed -n 2p | cut -d: -f1)
  move_line=$(grep -n '^bestmove ' <<<"$output" | sed -n 2p | cut -d: -f1)
  if [ -n "$ready_line" ] && [ -n "$move_line" ] && [ "$ready_line" -lt "$move_line" ]; then
    pass "browser: a UCI session, isready and stop while thinking, bench $signature"
  else
    fail "browser: no readyok before the bestmove that stop asks for"
  fi
  grep -q "^Nodes/second" <<<"$output" && echo "browser bench speed: $(grep '^Nodes/second' <<<"$output")"

  # The page a player uses (index.html), driven through puppeteer-core (installed by the build in
  # build/wasm/npm): moves with the mouse, Tavik's answers, the level, take-back, promotion,
  # the end of a game, analysis and its stop, a position from the address, the phone layout.
  # Its screenshots go to $TAVIK_WEB_SHOTS when that is set.
  if CHROMIUM="$browser" node "$root/web/tests/page_check.js" "http://localhost:$port/" \
    "$root/build/wasm/npm" ${TAVIK_WEB_SHOTS:+"$TAVIK_WEB_SHOTS"}; then
    pass "the page in the browser (web/tests/page_check.js)"
  else
    fail "the page in the browser (web/tests/page_check.js)"
  fi
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures wasm check(s) FAILED" >&2
  exit 1
fi
echo "all wasm checks passed"
