#!/usr/bin/env bash
# Builds the explorer if needed and starts it in a project folder (default: the demo project).
# Only the explorer and what it runs with are built; ./test.sh builds the tests and benchmarks.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/scripts/deps.sh"
cmake -S "$here" -B "$here/build" -G Ninja >/dev/null
if grep -q '^NUV_BUILD_EXPLORER:BOOL=OFF$' "$here/build/CMakeCache.txt"; then
  echo "nuv.sh: NUV_BUILD_EXPLORER is off in $here/build; turn it on to build the explorer" >&2
  exit 1
fi
cmake --build "$here/build" --target nuv
explorer="$here/build/explorer/nuv"
if [ $# -ge 1 ]; then
  project="$(cd "$1" && pwd)"
else
  # The demo is copied once, with the administrator markers, and then kept: what the user
  # adds to it stays for the next run. The copy is made beside the target and moved into
  # place, so an interrupted copy is never taken for a finished one.
  project="${NUV_DEMO_HOME:-$HOME/nuv-demo}"
  if [ ! -d "$project" ]; then
    if [ ! -f "$here/examples/demo/sys/12.xml" ]; then
      echo "nuv.sh: the demo project is missing from $here/examples/demo" >&2
      exit 1
    fi
    mkdir -p "$(dirname "$project")"
    staging="$(mktemp -d "$project.copy.XXXXXX")"
    chmod 755 "$staging"
    cp -R "$here/examples/demo/." "$staging"
    touch "$staging/BEHEERDER" "$staging/SUPERBEHEERDER"
    mv "$staging" "$project"
  fi
fi
cd "$project"
exec "$explorer" "${@:2}"
