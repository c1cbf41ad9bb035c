#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (in build/fuzz) and runs each for a given time.
#
# usage: tools/fuzz.sh [--no-build | --build-only] [--parallel] [seconds-per-target] [target ...]
#   targets: fen commands config book games pgn (all of them when none is named); 60 s by default.
#   --no-build    run the targets already built (several invocations can share one build)
#   --build-only  build the targets and stop
#   --parallel    run the named targets at the same time, one process each
#
# Each target runs in a scratch working folder of its own, build/fuzz/work/<target>, since it
# writes etc/ and log/ files; new inputs go to build/fuzz/corpus/<target>, seeded from
# fuzz/corpus/<target>. A crash, hang, leak or failed check is written to build/fuzz/findings/
# and the script ends with a non-zero status. Reproduce one with
#   (cd build/fuzz/work/<target> && ../../fuzz/<target>_fuzzer ../../findings/<file>)
# Missing tools (clang, its fuzzer runtime, cmake, make) are installed with apt-get.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

all_targets=(fen commands config book games pgn)
build=1
run=1
parallel=0
while [ $# -gt 0 ]; do
  case "$1" in
    --no-build) build=0 ;;
    --build-only) run=0 ;;
    --parallel) parallel=1 ;;
    -h | --help) sed -n '2,16p' "$0"; exit 0 ;;
    -*) echo "tools/fuzz.sh: unknown option $1" >&2; exit 2 ;;
    *) break ;;
  esac
  shift
done
seconds=${1:-60}
[ $# -gt 0 ] && shift
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [ "$seconds" -lt 1 ]; then
  echo "tools/fuzz.sh: the time per target must be a whole number of seconds" >&2
  exit 2
fi
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=("${all_targets[@]}")
for target in "${targets[@]}"; do
  if ! printf '%s\n' "${all_targets[@]}" | grep -qx -- "$target"; then
    echo "tools/fuzz.sh: unknown target $target (targets: ${all_targets[*]})" >&2
    exit 2
  fi
done

# True when clang++ can link a program with libFuzzer and the sanitizers.
fuzzer_toolchain_works() {
  command -v clang++ >/dev/null 2>&1 || return 1
  local probe
  probe=$(mktemp -d)
  printf '%s\n' '#include <cstddef>' '#include <cstdint>' \
    'extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t*, std::size_t) { return 0; }' \
    >"$probe/probe.cpp"
  local status=0
  clang++ -fsanitize=fuzzer,address,undefined "$probe/probe.cpp" -o "$probe/probe" \
    >/dev/null 2>&1 || status=1
  rm -rf "$probe"
  return $status
}

install_tools() {
  local packages=()
  fuzzer_toolchain_works || packages+=(clang libclang-rt-dev)
  command -v cmake >/dev/null 2>&1 || packages+=(cmake)
  command -v make >/dev/null 2>&1 || packages+=(make)
  [ ${#packages[@]} -gt 0 ] || return 0
  echo "== installing ${packages[*]}"
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update
  "${sudo[@]}" apt-get install -y "${packages[@]}"
  if ! fuzzer_toolchain_works; then
    echo "tools/fuzz.sh: clang++ still cannot link -fsanitize=fuzzer programs" >&2
    exit 1
  fi
}

if [ $build -eq 1 ]; then
  install_tools
  mkdir -p build
  # Concurrent invocations take turns at the shared build.
  exec 9>build/fuzz.lock
  flock 9
  cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
    -DCMAKE_CXX_COMPILER=clang++ \
    -DTAVIK_FUZZERS=ON -DTAVIK_TESTS=OFF -DTAVIK_BENCHMARKS=OFF >/dev/null
  cmake --build build/fuzz -j "$(nproc)"
  flock -u 9
fi
[ $run -eq 1 ] || exit 0

for target in "${targets[@]}"; do
  if [ ! -x "build/fuzz/fuzz/${target}_fuzzer" ]; then
    echo "tools/fuzz.sh: build/fuzz/fuzz/${target}_fuzzer is not built (run without --no-build)" >&2
    exit 1
  fi
done

# The libFuzzer options of a target: the longest input, and its dictionary when it has one.
target_options() {
  local target=$1
  case "$target" in
    commands) echo "-max_len=16384" ;;
    fen) echo "-max_len=8192" ;;
    *) echo "-max_len=16384" ;;
  esac
  [ -f "fuzz/dict/$target.dict" ] && echo "-dict=$root/fuzz/dict/$target.dict"
  return 0
}

# Prepares the scratch folder of a target: etc/ and log/, and for the command lines a help
# text, the first ten games and the book lines makebook writes from them (so that help,
# makebook, htest and book moves run, and makebook leaves the book as it was).
prepare_work_folder() {
  local target=$1 work="build/fuzz/work/$1"
  rm -rf "$work"
  mkdir -p "$work/etc" "$work/log"
  touch "$work/.tavik-fuzz-folder"
  if [ "$target" = commands ]; then
    cp etc/help_file.txt "$work/etc/"
    head -n 50 etc/games.txt >"$work/etc/games.txt"
    head -n 10 etc/opening_book.txt >"$work/etc/opening_book.txt"
  fi
}

# Runs one target; its output goes to build/fuzz/<target>.log as well as to the console.
run_target() {
  local target=$1 work="build/fuzz/work/$1"
  mkdir -p "build/fuzz/corpus/$target" build/fuzz/findings
  prepare_work_folder "$target"
  echo "== $target: $seconds s"
  local options
  mapfile -t options < <(target_options "$target")
  local status=0
  (cd "$work" && "$root/build/fuzz/fuzz/${target}_fuzzer" -max_total_time="$seconds" \
    -timeout=20 -rss_limit_mb=4096 -print_final_stats=1 "${options[@]}" \
    -artifact_prefix="$root/build/fuzz/findings/$target-" \
    "$root/build/fuzz/corpus/$target" "$root/fuzz/corpus/$target") \
    >"build/fuzz/$target.log" 2>&1 || status=$?
  # The last status line and the final statistics: executions per second, coverage, corpus.
  grep -E '^#[0-9]+' "build/fuzz/$target.log" | tail -n 1 | sed "s/^/== $target: /" || true
  grep -E '^stat::' "build/fuzz/$target.log" | sed "s/^/== $target: /" || true
  if [ $status -ne 0 ]; then
    echo "== $target: FINDING (exit $status; see build/fuzz/$target.log and build/fuzz/findings/)"
    tail -n 40 "build/fuzz/$target.log"
    return 1
  fi
  echo "== $target: no finding"
}

status=0
if [ $parallel -eq 1 ]; then
  pids=()
  for target in "${targets[@]}"; do
    run_target "$target" &
    pids+=($!)
  done
  for pid in "${pids[@]}"; do wait "$pid" || status=1; done
else
  for target in "${targets[@]}"; do run_target "$target" || status=1; done
fi
exit $status
