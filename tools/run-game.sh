#!/bin/sh
# Starts the game from a play folder that holds the sample music and sounds.
#   run-game.sh BUILD_DIR PLAY_DIR [GAME_ARGUMENTS...]   e.g. run-game.sh build play --seed 7
set -eu
build=$1
play=$2
shift 2
if [ ! -x "$build/sharoryad" ]; then
  echo "The game is not built in $build: run 'make build' first." >&2
  exit 1
fi
mkdir -p "$play"
[ -d media ] && cp -u media/* "$play"/ 2>/dev/null || true
cp "$build/sharoryad" "$play/sharoryad"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found (DISPLAY is not set)." >&2
  echo "Run the game on a desktop, or in a virtual one:  xvfb-run -s '-screen 0 1280x800x24' make run" >&2
  exit 1
fi
cd "$play" && exec ./sharoryad "$@"
