#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the phone shell on the
# sample root under resource/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)"
shell=build/default/src/app/phoneshell/phoneshell
if [ ! -x "$shell" ]; then
  echo "run: everything is built; the phone shell is not built yet, so there is nothing to run."
  exit 0
fi
root="$(pwd)/build/default/sample-root"
rm -rf "$root"
cp -a resource/. "$root/"
export PHONE_ROOT="$root"
if [ -z "${DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  export QT_QPA_PLATFORM=offscreen
fi
exec "$shell" "$@"
