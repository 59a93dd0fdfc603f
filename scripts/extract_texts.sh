#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# extract_texts.sh [OUT.pot]: collects every text a person sees (the arguments of
# Tr, TrCount, TrNumber, TrFormat, TrCountFormat and TrKey, engine/core/text_catalog.h) from the game's
# sources into a gettext template; by default po/quorvel.pot. After it, merge the
# languages: msgmerge --update po/de.po po/quorvel.pot (and fr), then translate.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-po/quorvel.pot}
find app common engine gameplay lobby playing_card_sdk scenes \( -name '*.cpp' -o -name '*.h' \) -print |
  LC_ALL=C sort > "$out.files"
xgettext --language=C++ --from-code=UTF-8 --keyword= --keyword=Tr --keyword=TrCount:1,2 \
  --keyword=TrNumber --keyword=TrFormat:1 --keyword=TrCountFormat:1,2 --keyword=TrKey --add-comments=TRANSLATORS: --sort-by-file \
  --package-name=quorvel --msgid-bugs-address=https://quorvel.app/issues \
  --omit-header --files-from="$out.files" --output="$out"
rm -f "$out.files"
