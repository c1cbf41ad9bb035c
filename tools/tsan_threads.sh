#!/usr/bin/env bash
# The strong search with 4 threads under ThreadSanitizer: short UCI sessions that run every
# kind of search (a depth, a node limit, the clock, MultiPV, searchmoves, "go infinite" with
# isready and stop, pondering with ponderhit, quit in the middle of a search, Threads and Hash
# changed between searches). A session fails when ThreadSanitizer reports anything, when the
# program does not end with status 0, or when a search gives no bestmove.
#
# usage: tools/tsan_threads.sh [path/to/tavik]   (default: build/tsan/tavik)
# Build the program first with:
#   cmake --preset tsan && cmake --build --preset tsan
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=$(realpath "${1:-$root/build/tsan/tavik}")
[ -x "$program" ] || { echo "tools/tsan_threads.sh: no program at $program" >&2; exit 2; }

scratch=$(mktemp -d)
trap "rm -rf $scratch" EXIT
mkdir -p "$scratch/etc" "$scratch/log"
printf 'show_board no\nbook_use no\nlog_use no\n' >"$scratch/etc/config_file.txt"
cd "$scratch"

start='uci
setoption name Search value strong
setoption name Threads value 4
isready'
middle_game='position fen r1bq1rk1/pp2bppp/2n1pn2/2pp4/2PP4/2N1PN2/PP2BPPP/R1BQ1RK1 w - - 0 8'
failures=0

# Runs one session: its name, the bestmove lines it must print (quit during a search still
# answers first), then the lines to send, where a line "sleep N" waits N seconds instead.
session() {
  local name=$1 moves=$2
  shift 2
  local status=0
  for line in "$@"; do
    case $line in
      sleep\ *) sleep "${line#sleep }" ;;
      *) printf '%s\n' "$line" ;;
    esac
  done | TSAN_OPTIONS="halt_on_error=1 exitcode=66 report_signal_unsafe=0" \
    timeout 600 "$program" >"$scratch/$name.out" 2>"$scratch/$name.err" || status=$?
  local found
  found=$(grep -c '^bestmove' "$scratch/$name.out" || true)
  if [ "$status" -ne 0 ] || grep -q ThreadSanitizer "$scratch/$name.err" || [ "$found" -ne "$moves" ]; then
    echo "tools/tsan_threads.sh: $name: status $status, $found of $moves bestmove lines" >&2
    tail -n 40 "$scratch/$name.err" >&2
    failures=$((failures + 1))
  else
    echo "$name: ok"
  fi
}

session limits 5 "$start" "$middle_game" 'go depth 8' 'go nodes 40000' \
  'go wtime 1500 btime 1500 winc 20 binc 20' 'setoption name MultiPV value 2' 'go depth 6' \
  'setoption name MultiPV value 1' 'go depth 6 searchmoves a2a3 h2h3' 'isready' 'sleep 1' quit
session stop 1 "$start" "$middle_game" 'go infinite' 'sleep 1' isready 'sleep 0.5' stop \
  'sleep 0.5' quit
session ponderhit 1 "$start" 'setoption name Ponder value true' "$middle_game" \
  'go ponder wtime 2000 btime 2000' 'sleep 1' ponderhit 'sleep 3' quit
session quit-while-searching 1 "$start" "$middle_game" 'go infinite' 'sleep 1' quit
session resizes 3 "$start" "$middle_game" 'go depth 7' 'setoption name Threads value 2' \
  'setoption name Hash value 8' 'go depth 7' 'setoption name Threads value 3' 'ucinewgame' \
  "$middle_game" 'go depth 7' 'isready' 'sleep 1' quit

[ "$failures" -eq 0 ] || exit 1
echo "ThreadSanitizer: no report in 5 sessions with 4 threads"
