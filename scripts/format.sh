#!/usr/bin/env bash
# Keeps the C++ sources in the layout .clang-format gives them.
#   scripts/format.sh          rewrites every tracked source in place
#   scripts/format.sh --check  lists the sources that differ and fails if any do
# Layout differs between clang-format releases, so the check runs only with the
# release the tree was formatted with (Debian's clang-format, major 14) and says
# so when it meets another.
set -euo pipefail
cd "$(dirname "$0")/.."
want=14
tool=""
for t in clang-format-$want clang-format; do
  if command -v "$t" >/dev/null 2>&1 && "$t" --version | grep -q "version $want\."; then tool="$t"; break; fi
done
if [ -z "$tool" ]; then
  echo "format.sh: clang-format $want not found; the layout is not checked" >&2
  exit 0
fi
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = "--check" ]; then
  if ! printf '%s\0' "${files[@]}" | xargs -0 -n 50 -P "$(nproc)" "$tool" --style=file --dry-run --Werror 2>/tmp/format-check.$$; then
    grep -oE '^[^ :]+\.(cpp|h):[0-9]+:[0-9]+: error' /tmp/format-check.$$ | cut -d: -f1 | sort -u | sed 's/^/format.sh: differs from .clang-format: /'
    rm -f /tmp/format-check.$$
    echo "format.sh: run scripts/format.sh to lay them out" >&2
    exit 1
  fi
  rm -f /tmp/format-check.$$
  exit 0
fi
printf '%s\0' "${files[@]}" | xargs -0 -n 50 -P "$(nproc)" "$tool" --style=file -i
