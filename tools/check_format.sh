#!/usr/bin/env bash
# Checks that every C++ file of the repository is laid out as .clang-format says (the house
# style), and names the files that are not. With --fix, lays them out instead.
#   tools/check_format.sh          # what CI runs
#   tools/check_format.sh --fix    # before a commit
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || { echo "clang-format is missing (apt-get install clang-format)" >&2; exit 2; }
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = --fix ]; then
  clang-format -i "${files[@]}"
  exit 0
fi
bad=()
for file in "${files[@]}"; do
  clang-format --dry-run --Werror "$file" >/dev/null 2>&1 || bad+=("$file")
done
if [ ${#bad[@]} -gt 0 ]; then
  echo "not laid out as .clang-format says (tools/check_format.sh --fix lays them out):" >&2
  printf '  %s\n' "${bad[@]}" >&2
  exit 1
fi
echo "all ${#files[@]} C++ files laid out as .clang-format says"
