#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# setup.sh [play|test]: installs the Debian packages Quorvel needs.
#   play (the default): what building and playing need;
#   test: those, and the test, benchmark and packaging tools.
# Safe to run again: only what is missing is installed, after an apt-get update.
set -euo pipefail

play_packages=(
  build-essential cmake ninja-build pkg-config gettext
  libsqlite3-dev libssl-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev
  librsvg2-dev libcairo2-dev libfontconfig1-dev zlib1g-dev fonts-dejavu-core fonts-droid-fallback
  # xdg-open: where SDL_OpenURL hands the rating links on Linux.
  xdg-utils
)
test_packages=(
  git openssl
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  xvfb xdotool x11-utils xfonts-base sqlite3
  dpkg-dev fakeroot file appstream desktop-file-utils lintian man-db
)

case "${1:-play}" in
  play) packages=("${play_packages[@]}") ;;
  test) packages=("${play_packages[@]}" "${test_packages[@]}") ;;
  *) echo "usage: $0 [play|test]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all ${#packages[@]} packages present"
  exit 0
fi

as_root=()
if [ "$(id -u)" -ne 0 ]; then as_root=(sudo); fi
echo "setup: installing ${missing[*]}"
"${as_root[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
