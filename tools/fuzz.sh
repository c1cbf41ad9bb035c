#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a given time.
# usage: tools/fuzz.sh [seconds-per-target] [target ...]   (targets: fen commands config book games)
# New inputs go to build/fuzz/corpus/<target>; crashes, hangs and leaks to build/fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
[ $# -gt 0 ] && shift
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(fen commands config book games)

if ! command -v clang++ >/dev/null || ! ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1; then
  apt-get update
  apt-get install -y clang libclang-rt-dev
fi

cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
  -DTAVIK_FUZZERS=ON -DTAVIK_TESTS=OFF -DTAVIK_BENCHMARKS=OFF >/dev/null
cmake --build build/fuzz -j "$(nproc)"

root=$(pwd)
mkdir -p build/fuzz/findings
status=0
for target in "${targets[@]}"; do
  mkdir -p "build/fuzz/corpus/$target"
  # Each target runs in a scratch working folder of its own: it writes etc/ and log/ files there.
  work="build/fuzz/work/$target"
  rm -rf "$work" && mkdir -p "$work/etc" "$work/log" && touch "$work/.tavik-fuzz-folder"
  echo "== $target: $seconds s"
  if ! (cd "$work" && "$root/build/fuzz/fuzz/${target}_fuzzer" -max_total_time="$seconds" \
      -timeout=30 -rss_limit_mb=4096 -print_final_stats=1 \
      -artifact_prefix="$root/build/fuzz/findings/$target-" \
      "$root/build/fuzz/corpus/$target" "$root/fuzz/corpus/$target"); then
    echo "== $target: FINDING (see build/fuzz/findings/)"
    status=1
  fi
done
exit $status
