#!/usr/bin/env bash
# Installs every Debian package that the build, the programs and the tests need.
# Safe to run again: apt-get skips what is already there.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git
  qt6-base-dev qt6-base-dev-tools qt6-pdf-dev libqt6pdf6 qt6-qpa-plugins libgl1-mesa-dev
  libsqlite3-dev libsimpleini-dev nlohmann-json3-dev libcurl4-openssl-dev libssl-dev
  7zip libxlsxwriter-dev libzip-dev libpugixml-dev libfreexl-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  fonts-dejavu-core fonts-liberation
  # Names typed in Hindi or Gujarati: Noto Sans and Serif Devanagari and Gujarati.
  fonts-noto-core
  python3 python3-pyftpdlib
  # For tools/bench.sh only: the ledger build is timed beside ledger-cli.
  ledger
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
