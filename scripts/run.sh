#!/usr/bin/env bash
# Installs what is missing, builds the default preset and runs the phone
# shell on a fresh copy of the sample root under resource/ until Ctrl-C or
# SIGTERM, which end it with its own shut-down and exit status 0. Arguments
# go to the shell (the trace library's log options).
#
#   PHONE_RUN_KEEP=1  keep the copied root after the run (its path is shown)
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

root="$(mktemp -d "${TMPDIR:-/tmp}/phone-root.XXXXXX")"
cp -a resource/. "$root/"
# Qt wants a private runtime folder; a session without one gets its own.
runtime=""
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  runtime="$(mktemp -d "${TMPDIR:-/tmp}/phone-runtime.XXXXXX")"
  export XDG_RUNTIME_DIR="$runtime"
fi
cleanup() {
  if [ -n "$runtime" ]; then rm -rf "$runtime"; fi
  if [ "${PHONE_RUN_KEEP:-0}" = 1 ]; then
    echo "run: the root is kept in $root"
  else
    rm -rf "$root"
  fi
}
trap cleanup EXIT
echo "run: phone root $root"
export PHONE_ROOT="$root"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  export QT_QPA_PLATFORM=offscreen
fi

# The shell runs as a child so that the root can be removed after it ends;
# Ctrl-C reaches it with the terminal's process group, SIGTERM sent to this
# script is handed on.
"$shell" "$@" &
pid=$!
trap 'kill -TERM "$pid" 2>/dev/null || true' TERM INT
status=0
while :; do
  wait "$pid" && status=0 || status=$?
  # A wait cut short by a signal answers above 128 while the shell still runs.
  if ! kill -0 "$pid" 2>/dev/null; then break; fi
done
echo "run: the phone shell ended with status $status"
exit "$status"
