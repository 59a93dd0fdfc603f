#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every source file carries the licence's SPDX line near its top (within its first
# three lines), so a file copied out of the tree still says under what terms.
#
#   licence_headers_test.sh SOURCE_DIR
set -u
cd "${1:?usage: $0 SOURCE_DIR}" || exit 1
line='SPDX-License-Identifier: GPL-3.0-or-later'
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    files=$(git ls-files)
else
    files=$(find . -path ./build\* -prune -o -type f -print | sed 's|^\./||')
fi
missing=0
while IFS= read -r f; do
    case "$f" in
        *.cpp|*.h|*.c|*.h.in|*.sh|*.py|CMakeLists.txt|*/CMakeLists.txt|*.cmake|.ci/run) ;;
        *) continue ;;
    esac
    [ -f "$f" ] || continue
    if ! head -n 3 "$f" | grep -qF "$line"; then
        echo "no licence line: $f"
        missing=$((missing + 1))
    fi
done <<<"$files"
[ "$missing" -eq 0 ] || { echo "FAIL: $missing sources without '$line'"; exit 1; }
echo "every source names its licence"
