#!/usr/bin/env bash
# Installs, as root on Debian, every package the build and the tests need,
# skipping what is already there.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config make
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  libpugixml-dev libtinyxml-dev libstrophe-dev qtbase5-dev
  libcurl4-openssl-dev libssl-dev libcrypt-dev
  python3 clang
  prosody openssl
)

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
updated=0

# Installs the packages named that are not installed yet.
install_missing() {
  local missing=()
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  if [ ${#missing[@]} -eq 0 ]; then
    return 0
  fi
  echo "install-deps: installing ${missing[*]}"
  if [ "$updated" -eq 0 ]; then
    $SUDO apt-get update -qq
    updated=1
  fi
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
}

install_missing "${packages[@]}"

# The sanitizer and libFuzzer runtimes come in a package named after the
# compiler's major version: take it from the clang that is installed, so a
# newer Debian with a newer clang works unchanged.
clang_major="$(clang -dumpversion | cut -d. -f1)"
install_missing "libclang-rt-${clang_major}-dev"

# The package's own service (started by its install, or at boot) would hold
# 127.0.0.1:5222, where the xmpp tests start their own server: stop it after
# an install, and on every run as root.
if { [ "$updated" -eq 1 ] || [ -z "$SUDO" ]; } && command -v prosodyctl >/dev/null 2>&1; then
  $SUDO service prosody stop >/dev/null 2>&1 || true
fi
echo "install-deps: everything is installed"
