#!/usr/bin/env bash
# Installs, as root on Debian, every package the build and the tests need,
# skipping what is already there.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config make
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  libpugixml-dev libtinyxml-dev libstrophe-dev qtbase5-dev
  libcurl4-openssl-dev libssl-dev libcrypt-dev
  python3 clang libclang-rt-14-dev
  prosody
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: everything is installed"
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
# A package install may start services (prosody): tests start their own.
if command -v prosodyctl >/dev/null 2>&1; then
  $SUDO service prosody stop >/dev/null 2>&1 || true
fi
