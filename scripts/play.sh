#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets up, builds and starts the game; extra arguments go to the game (try --help).
# Only what building and playing need is installed, and the build has no tests
# (build-play/; scripts/test.sh builds build/ with them).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh play
bash scripts/build.sh build-play -DBUILD_TESTING=OFF -DQUORVEL_BENCH=OFF
# Run from the build tree, the game finds its files here (installed, beside itself).
export QUORVEL_ASSETS_DIR="$PWD/assets" QUORVEL_LOCALE_DIR="$PWD/build-play/locale"
exec ./build-play/app/quorvel "$@"
