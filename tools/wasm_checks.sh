#!/usr/bin/env bash
# Builds the WebAssembly program for Node (the "wasm" preset, Debian's emscripten) and checks
# it on whole-program runs: the bench node signature, a UCI session answered with a legal
# move, and input taken while the engine thinks (go infinite, isready meanwhile, then stop).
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

if [ "$failures" -ne 0 ]; then
  echo "$failures wasm check(s) FAILED" >&2
  exit 1
fi
echo "all wasm checks passed"
