#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every text the sources show a person is in the template and translated in each
# shipped language, with the same %d placeholders (msgfmt --check).
#   translations_test.sh SOURCE_DIR LANGUAGE...
set -euo pipefail
src=${1:?usage: $0 SOURCE_DIR LANGUAGE...}
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$src"
bash scripts/extract_texts.sh "$work/now.pot"
status=0
if ! msgcmp --use-untranslated po/quorvel.pot "$work/now.pot"; then
  echo "FAIL: po/quorvel.pot is out of date: run scripts/extract_texts.sh"; status=1
fi
for lang in "$@"; do
  if ! msgcmp "po/$lang.po" "$work/now.pot"; then
    echo "FAIL: po/$lang.po lacks translations (msgmerge --update po/$lang.po po/quorvel.pot)"; status=1
  fi
  msgfmt --check -o /dev/null "po/$lang.po" || { echo "FAIL: po/$lang.po does not compile"; status=1; }
done
exit $status
