#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# check_package.sh [BUILD_DIR]: makes the Debian package from a finished build
# (cpack -G DEB), checks it as a distribution would (lintian, desktop-file-validate,
# appstreamcli validate, the Depends resolvable by apt), unpacks it into a scratch
# root and plays three games with the installed program, in temporary directories.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
(cd "$build" && rm -f quorvel_*.deb && cpack -G DEB >/dev/null)
deb=$(ls "$build"/quorvel_*.deb)
echo "package: $deb"
dpkg-deb -f "$deb" Depends

# lintian refuses root unless told; it reports no error and no warning.
lintian --fail-on error,warning --tag-display-limit 0 "$deb" 2>&1 | grep -v "root privileges" || true
lintian --fail-on error,warning --tag-display-limit 0 "$deb" >/dev/null 2>&1

# Every package named in Depends exists for this system's apt (a dry run: nothing is installed).
apt-get install --simulate --no-install-recommends "$deb" >/dev/null

root=$(mktemp -d)
home=$(mktemp -d)
trap 'rm -rf "$root" "$home"' EXIT
# The installed program in temporary directories, without any variable of the build tree.
installed() {
  env -u QUORVEL_ASSETS_DIR -u QUORVEL_LOCALE_DIR HOME="$home" XDG_DATA_HOME="$home/data" \
    XDG_STATE_HOME="$home/state" XDG_CACHE_HOME="$home/cache" "$@"
}
dpkg-deb -x "$deb" "$root"
desktop-file-validate "$root/usr/share/applications/app.quorvel.Quorvel.desktop"
appstreamcli validate --no-net "$root/usr/share/metainfo/app.quorvel.Quorvel.metainfo.xml"
man -l "$root/usr/share/man/man6/quorvel.6.gz" >/dev/null 2>&1 </dev/null ||
  { echo "the man page does not render" >&2; exit 1; }

# The installed program finds its files beside itself.
installed "$root/usr/games/quorvel" --headless --games 3 --seed 7 | tee "$home/games.txt"
grep -q "^Total over 3 games" "$home/games.txt"
# The same games in German and French: the tally reads the results, not the titles.
dpkg-deb -c "$deb" > "$home/contents.txt"
for lang in de fr; do
  grep -q "usr/share/locale/$lang/LC_MESSAGES/quorvel.mo" "$home/contents.txt" ||
    { echo "the package has no $lang catalogue" >&2; exit 1; }
done
installed "$root/usr/games/quorvel" --headless --games 50 --seed 7 > "$home/en.txt"
for lang in de fr; do
  installed env LANGUAGE=$lang "$root/usr/games/quorvel" --headless --games 50 --seed 7 > "$home/$lang.txt"
  cmp "$home/en.txt" "$home/$lang.txt" || { echo "LANGUAGE=$lang plays other games" >&2; exit 1; }
done
# ... and its pictures and fonts: a picture of the lobby with no error about them.
installed env SDL_VIDEODRIVER=offscreen "$root/usr/games/quorvel" --screenshot "$home/lobby.png" --scene LobbyScene --after 1 --verbose \
  >"$home/lobby.txt" 2>&1
if grep -iE "^E .*(sprite|picture|svg|asset|font|text)" "$home/lobby.txt"; then
  echo "the installed program misses its files" >&2; exit 1
fi
[ -s "$home/lobby.png" ]
# ... and its catalogues: the lobby in German names the new player "Du".
installed env LANGUAGE=de SDL_VIDEODRIVER=offscreen "$root/usr/games/quorvel" --screenshot "$home/lobby_de.png" \
  --scene LobbyScene --data-dir "$home/fresh" --verbose > "$home/lobby_de.txt" 2>&1
grep -q "playerName = Du$" "$home/lobby_de.txt" || { echo "the installed program does not read German" >&2; exit 1; }
echo "check_package: $deb is fine"
