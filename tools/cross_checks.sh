#!/usr/bin/env bash
# Builds the Linux program for other processors with Debian's cross compilers and runs it
# under qemu-user on whole-program checks: the same numbers as on x86-64 (perft counts, the
# bench node signature of tests/bench_signature.txt, the start position's key). aarch64 and
# i686 are little-endian like x86-64, s390x is big-endian.
#
# usage: tools/cross_checks.sh [TRIPLET ...]
#        (default: aarch64-linux-gnu i686-linux-gnu s390x-linux-gnu)
#
# Needs the Debian packages qemu-user and g++-TRIPLET (g++-aarch64-linux-gnu, ...). Each
# program is built into build/cross-TRIPLET and runs in a scratch working folder (a copy of
# etc/ and an empty log/), removed at the end.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
triplets=("$@")
[ ${#triplets[@]} -gt 0 ] || triplets=(aarch64-linux-gnu i686-linux-gnu s390x-linux-gnu)

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/log"
cp -r "$root/etc" "$scratch/etc"

signature=$(cat "$root/tests/bench_signature.txt")
failures=0
pass() { echo "cross check passed: $1"; }
fail() {
  echo "cross check FAILED: $1" >&2
  failures=$((failures + 1))
}

# The qemu-user program for a triplet's processor.
qemu_of() {
  case "$1" in
    i686-*) echo qemu-i386 ;;
    *) echo "qemu-${1%%-*}" ;;
  esac
}

for triplet in "${triplets[@]}"; do
  build="$root/build/cross-$triplet"
  if ! cmake -S "$root" -B "$build" -DTAVIK_CROSS_TRIPLET="$triplet" \
      -DCMAKE_TOOLCHAIN_FILE="$root/cmake/linux-cross.cmake" -DCMAKE_BUILD_TYPE=Release \
      -DTAVIK_TESTS=OFF -DTAVIK_BENCHMARKS=OFF -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null ||
     ! cmake --build "$build" -j 6 >/dev/null; then
    fail "$triplet: the build failed"
    continue
  fi
  qemu=$(qemu_of "$triplet")
  output=$(cd "$scratch" && printf '%s\n' "perft 5" \
      "position fen r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1" \
      "perft 4" "position startpos" hposition bench quit |
    QEMU_LD_PREFIX="/usr/$triplet" timeout 600 "$qemu" "$build/tavik" 2>&1 || true)
  for expected in "Nodes searched: 4865609" "Nodes searched: 4085603" \
      "   Current hash value f8fefefe fbf907ff" "Nodes searched  : $signature"; do
    if grep -qxF -- "$expected" <<<"$output"; then pass "$triplet: $expected"; else
      fail "$triplet: no line '$expected' in"
      tail -n 20 <<<"$output" >&2
    fi
  done
done

if [ "$failures" -gt 0 ]; then
  echo "cross checks: $failures failed" >&2
  exit 1
fi
echo "cross checks: all passed"
