#!/usr/bin/env bash
# The instructions per bench node: valgrind's callgrind counts every instruction of one "bench"
# run, which does not depend on the load of the machine, and the count is divided by the bench
# signature (tests/bench_signature.txt). A run whose node count is not the signature fails.
#
# usage: tools/callgrind_bench.sh [--most N] [path/to/tavik]   (default: build/release/tavik)
#
# --most N fails when the figure is above N. Build the program first with:
#   cmake --preset release && cmake --build --preset release
# The program runs in a scratch folder (removed at the end) whose etc/config_file.txt switches
# the board, the book and the log off, with an empty log/ folder; the callgrind output file is
# left in that folder only while the run lasts.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
most=
if [ "${1:-}" = --most ]; then
  most=${2:?--most needs a number}
  shift 2
fi
program=$(realpath "${1:-$root/build/release/tavik}")
[ -x "$program" ] || { echo "tools/callgrind_bench.sh: no program at $program" >&2; exit 2; }
command -v valgrind >/dev/null || {
  echo "tools/callgrind_bench.sh: valgrind is not installed (apt-get install valgrind)" >&2
  exit 2
}
signature=$(cat "$root/tests/bench_signature.txt")

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/etc" "$scratch/log"
printf 'show_board no\nbook_use no\nlog_use no\n' >"$scratch/etc/config_file.txt"
cd "$scratch"
output=$(printf 'bench\nquit\n' |
  valgrind --tool=callgrind --callgrind-out-file="$scratch/callgrind.out" "$program" 2>&1)

nodes=$(sed -n 's/^Nodes searched  : \([0-9]*\)$/\1/p' <<<"$output" | tail -n 1)
collected=$(sed -n 's/^==[0-9]*== Collected : \([0-9]*\)$/\1/p' <<<"$output" | tail -n 1)
if [ -z "$nodes" ] || [ -z "$collected" ]; then
  echo "tools/callgrind_bench.sh: the run printed no node count or no instruction count:" >&2
  tail -n 20 <<<"$output" >&2
  exit 1
fi
if [ "$nodes" != "$signature" ]; then
  echo "tools/callgrind_bench.sh: bench searched $nodes nodes, not the signature $signature" >&2
  exit 1
fi
per_node=$(awk -v c="$collected" -v n="$nodes" 'BEGIN { printf "%.1f", c / n }')
echo "instructions $collected, nodes $nodes: $per_node instructions per bench node"
if [ -n "$most" ] && awk -v p="$per_node" -v m="$most" 'BEGIN { exit !(p > m) }'; then
  echo "tools/callgrind_bench.sh: $per_node instructions per node is above $most" >&2
  exit 1
fi
