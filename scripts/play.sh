#!/usr/bin/env bash
# Sets up, builds and starts the game; extra arguments go to the game (try --help).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh build
exec ./build/app/quorvel "$@"
