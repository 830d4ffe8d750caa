#!/usr/bin/env bash
# Builds Skyvane (installing what it needs) and starts it.  Arguments go to the game.
# Without a display the game runs headless and says so.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/setup.sh" "$here/build/release" -DCMAKE_BUILD_TYPE=Release -DSKYVANE_TESTS=OFF -DSKYVANE_BENCH=OFF
args=("$@")
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  case " ${args[*]-} " in
    *" --headless "*) ;;
    *)
      echo "run: no display found, so the game runs headless (add --frames N and --screenshot FILE to see a frame)"
      args=(--headless "${args[@]}")
      ;;
  esac
fi
exec "$here/build/release/skyvane" "${args[@]}"
