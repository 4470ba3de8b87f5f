#!/usr/bin/env bash
# Fails when clang-format would change any tracked C or C++ source (the style of .clang-format),
# and shows the diff of each such file. The public corpus, the schemas and the fixtures are kept
# as published or as the tests need them, so they are left out.
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v clang-format >/dev/null; then
    echo "format-check: clang-format is not installed (scripts/install-deps.sh installs it)" >&2
    exit 1
fi

mapfile -t dateien < <(git ls-files -- '*.h' '*.cpp' '*.c' \
    ':!:tests/corpus/**' ':!:tests/schemas/**' ':!:**/fixtures/**')

# One process for the whole tree; the diffs only when something is off.
if clang-format --style=file --dry-run --Werror "${dateien[@]}" 2>/dev/null; then
    echo "format-check: ${#dateien[@]} files as clang-format writes them."
    exit 0
fi
abweichend=0
for f in "${dateien[@]}"; do
    if ! clang-format --style=file "$f" | diff -u --label "$f" --label "$f (clang-format)" "$f" -; then
        abweichend=$((abweichend + 1))
    fi
done
echo "format-check: $abweichend file(s) differ from clang-format; clang-format -i fixes them." >&2
exit 1
