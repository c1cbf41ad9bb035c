#!/usr/bin/env bash
# Runs the Windows build of Tavik under Wine, headless, on whole-program checks: the same
# numbers as on Linux (perft, the bench node signature, the start position's key), files
# written byte for byte, a UCI session answered with a legal move, and input taken while the
# engine thinks (go infinite until stop, isready meanwhile, quit).
#
# usage: tools/wine_checks.sh [path/to/tavik.exe]     (default: build/windows/tavik.exe)
#
# Build the program first with: cmake --preset windows && cmake --build --preset windows
# Wine runs in a fresh prefix under a temporary folder, removed at the end, as is the scratch
# working folder (a copy of etc/ and an empty log/) in which the program runs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
exe=$(realpath "${1:-$root/build/windows/tavik.exe}")
[ -f "$exe" ] || { echo "tools/wine_checks.sh: no program at $exe" >&2; exit 2; }
# Debian keeps the 64-bit loader out of PATH.
wine=/usr/lib/wine/wine64
[ -x "$wine" ] || wine=$(command -v wine64 || true)
[ -n "$wine" ] || { echo "tools/wine_checks.sh: Wine is not installed (apt-get install wine64)" >&2; exit 2; }

scratch=$(mktemp -d)
export WINEPREFIX="$scratch/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY
cleanup() {
  wineserver -k >/dev/null 2>&1 || true
  rm -rf "$scratch"
}
trap cleanup EXIT
"$wine" wineboot -i >/dev/null 2>&1 || true

work="$scratch/work"
mkdir -p "$work/log"
cp -r "$root/etc" "$work/etc"
cd "$work"

failures=0
pass() { echo "wine check passed: $1"; }
fail() {
  echo "wine check FAILED: $1" >&2
  failures=$((failures + 1))
}

# The console output of one run on the given input lines, with the console's CR LF line ends
# made LF.
run_console() {
  printf '%s\n' "$@" | timeout 300 "$wine" "$exe" 2>/dev/null | sed 's/\r$//'
}

# A check that the output of one console run holds the expected line.
expect_line() {
  local name=$1 expected=$2
  shift 2
  local output
  output=$(run_console "$@" || true)
  if grep -qxF -- "$expected" <<<"$output"; then pass "$name"; else
    fail "$name: no line '$expected' in"
    tail -n 20 <<<"$output" >&2
  fi
}

expect_line "perft 4 from the start position" "Nodes searched: 197281" "perft 4" quit
expect_line "bench node signature" "Nodes searched  : $(cat "$root/tests/bench_signature.txt")" bench quit
expect_line "start position key" "   Current hash value f8fefefe fbf907ff" hposition quit

# Files keep their bytes: the book rebuilt from the games file is the shipped book, and a
# configuration with CR LF line ends keeps the CR in its values, as on Linux.
run_console makebook quit >/dev/null || true
if cmp -s etc/opening_book.txt "$root/etc/opening_book.txt"; then pass "makebook writes the book byte for byte"; else
  fail "makebook writes the book byte for byte: the book differs from etc/opening_book.txt"
fi
cp "$root/etc/opening_book.txt" etc/opening_book.txt
mv etc/config_file.txt etc/config_file.txt.kept
printf 'show_board no\r\n' >etc/config_file.txt
expect_line "CR LF configuration read byte for byte" "   ERROR : Unknown value for parameter show_board (no"$'\r'")" quit
mv etc/config_file.txt.kept etc/config_file.txt

# The log holds LF line ends, as on Linux, while the console has CR LF.
printf 'log_use yes\nshow_board no\n' >etc/config_file.txt
console=$(printf 'hposition\nquit\n' | timeout 300 "$wine" "$exe" 2>/dev/null || true)
if grep -q $'\r' log/log_file.txt || ! grep -qxF "Input  : hposition" log/log_file.txt; then
  fail "log written byte for byte: CR in the log, or no input line"
elif ! grep -q $'\r$' <<<"$console"; then
  fail "console lines end in CR LF"
else pass "log written byte for byte, console in CR LF"; fi
cp "$root/etc/config_file.txt" etc/config_file.txt

# A console pipe that nobody reads any more ends the run (input without end, output cut).
set +o pipefail
yes hposition | timeout 60 "$wine" "$exe" 2>/dev/null | head -n 3 >/dev/null
status=${PIPESTATUS[1]}
set -o pipefail
if [ "$status" -eq 0 ]; then pass "a closed console pipe ends the run"; else
  fail "a closed console pipe ends the run: exit status $status"
fi

# A UCI session with the engine on the other end of a pair of pipes, line by line.
uci_transcript="$scratch/uci.txt"
uci_start() {
  coproc ENGINE { "$wine" "$exe" 2>/dev/null; }
  engine_pid=$ENGINE_PID  # bash unsets ENGINE_PID once the program has ended
  : >"$uci_transcript"
}
uci_send() {
  local input=${ENGINE[1]:-}
  [ -n "$input" ] || return 1  # the program has ended
  printf '%s\n' "$1" >&"$input" 2>/dev/null
}
# Reads lines until one matches the pattern (a bash regular expression), for at most the
# given seconds; the line is left in uci_line.
uci_expect() {
  local pattern=$1 seconds=$2 deadline=$((SECONDS + $2))
  uci_line=""
  while [ "$SECONDS" -lt "$deadline" ]; do
    [ -n "${ENGINE[0]:-}" ] || return 1
    IFS= read -r -t "$((deadline - SECONDS))" uci_line <&"${ENGINE[0]}" || return 1
    uci_line=${uci_line%$'\r'}
    echo "$uci_line" >>"$uci_transcript"
    [[ $uci_line =~ $pattern ]] && return 0
  done
  return 1
}
uci_stop() {
  uci_send quit || true
  wait "$engine_pid" 2>/dev/null || true
}

# The moves printed by perft 1 (each "a2a3: 1") are the legal moves of the engine's position.
legal_moves_of() {
  run_console uci "$1" "perft 1" quit | sed -n 's/^\([a-h][1-8][a-h][1-8][nbrq]\{0,1\}\): 1$/\1/p'
}

uci_check_game() {
  local position="position fen r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3"
  uci_start
  uci_send uci
  if ! uci_expect '^uciok$' 60; then
    fail "UCI session: no uciok"
    uci_stop
    return
  fi
  uci_send isready
  uci_expect '^readyok$' 60 || fail "UCI session: no readyok"
  uci_send "$position"
  uci_send "go wtime 10000 btime 10000 winc 100 binc 100"
  if uci_expect '^bestmove ' 120; then
    local move
    move=$(awk '{print $2}' <<<"$uci_line")
    if legal_moves_of "$position" | grep -qxF -- "$move"; then pass "UCI go wtime/btime answers a legal bestmove ($move)"; else
      fail "UCI go wtime/btime: bestmove $move is not a legal move"
    fi
  else
    fail "UCI go wtime/btime: no bestmove"
    cat "$uci_transcript" >&2
  fi
  uci_stop
}
uci_check_game

# go infinite: reports while it thinks, answers isready at once, and gives its bestmove only
# after stop.
uci_check_infinite() {
  local position="position fen r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq - 4 4"
  uci_start
  uci_send uci
  if ! uci_expect '^uciok$' 60; then
    fail "UCI go infinite: no uciok"
    uci_stop
    return
  fi
  uci_send "$position"
  uci_send "go infinite"
  if ! uci_expect '^(info .*depth|bestmove )' 60 || [[ $uci_line == bestmove* ]]; then
    fail "UCI go infinite: no search report before a bestmove"
  fi
  sleep 2
  uci_send isready
  if ! uci_expect '^(readyok|bestmove )' 30 || [ "$uci_line" != readyok ]; then
    fail "UCI go infinite: isready not answered while thinking, or a bestmove before stop"
  fi
  uci_send stop
  if uci_expect '^bestmove ' 30; then
    local move
    move=$(awk '{print $2}' <<<"$uci_line")
    if legal_moves_of "$position" | grep -qxF -- "$move"; then pass "UCI go infinite ended by stop with a legal bestmove ($move)"; else
      fail "UCI go infinite: bestmove $move after stop is not a legal move"
    fi
  else
    fail "UCI go infinite: no bestmove after stop"
  fi
  uci_stop
}
uci_check_infinite

# Waits up to 30 s for the program to end, and tells whether the check named ended the run.
uci_expect_end() {
  local waited=0
  while kill -0 "$engine_pid" 2>/dev/null && [ "$waited" -lt 300 ]; do
    sleep 0.1
    waited=$((waited + 1))
  done
  if kill -0 "$engine_pid" 2>/dev/null; then
    fail "$1: the program still runs after 30 s"
    kill "$engine_pid" 2>/dev/null || true
  else
    pass "$1 ends the run"
  fi
  wait "$engine_pid" 2>/dev/null || true
}

# quit while thinking ends the run at once.
uci_check_quit() {
  uci_start
  uci_send uci
  uci_expect '^uciok$' 60 || true
  uci_send "position fen r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq - 4 4"
  uci_send "go infinite"
  uci_expect '^info .*depth' 60 || true
  uci_send quit
  uci_expect_end "UCI quit during go infinite"
}
uci_check_quit

# The end of the input during go infinite ends the search, answers and ends the run.
uci_check_end_of_input() {
  uci_start
  uci_send uci
  uci_expect '^uciok$' 60 || true
  uci_send "position fen r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq - 4 4"
  uci_send "go infinite"
  uci_expect '^info .*depth' 60 || true
  local input=${ENGINE[1]}
  eval "exec $input>&-"
  if uci_expect '^bestmove ' 30; then
    pass "UCI end of input during go infinite: answered with $uci_line"
  else
    fail "UCI end of input during go infinite: no bestmove within 30 s"
  fi
  uci_expect_end "UCI end of input during go infinite"
}
uci_check_end_of_input

if [ "$failures" -gt 0 ]; then
  echo "wine checks: $failures failed" >&2
  exit 1
fi
echo "wine checks: all passed"
