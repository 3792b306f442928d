#!/usr/bin/env bash
# Builds the explorer if needed and starts it in a project folder (default: the demo project).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/scripts/deps.sh"
cmake -S "$here" -B "$here/build" -G Ninja >/dev/null
cmake --build "$here/build"
explorer="$here/build/explorer/nuv"
if [ ! -x "$explorer" ]; then
  echo "nuv.sh: the kernel is built; the explorer is not part of this build yet."
  exit 0
fi
if [ $# -ge 1 ]; then
  project="$(cd "$1" && pwd)"
else
  project="${NUV_DEMO_HOME:-$HOME/nuv-demo}"
  if [ ! -d "$project" ] && [ -d "$here/examples/demo" ]; then
    cp -r "$here/examples/demo" "$project"
    touch "$project/BEHEERDER" "$project/SUPERBEHEERDER"
  fi
fi
cd "$project"
exec "$explorer" "${@:2}"
