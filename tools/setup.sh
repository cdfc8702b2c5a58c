#!/usr/bin/env bash
# Installs what Quenby needs on Debian 12, builds it, then starts it ("run") or runs every
# test ("test"). Safe to run again: installed packages are not fetched twice.
set -euo pipefail
mode=${1:-}
case "$mode" in run|test) ;; *) echo "usage: tools/setup.sh run|test" >&2; exit 2 ;; esac
cd "$(dirname "$0")/.."

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev libpango1.0-dev libcairo2-dev libharfbuzz-dev libfontconfig-dev libcups2-dev
  fonts-ipafont-gothic fonts-ipafont-mincho fonts-noto-cjk
)
if [ "$mode" = test ]; then
  packages+=(libgtest-dev libgmock-dev libbenchmark-dev cups cups-client printer-driver-cups-pdf poppler-utils)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y "${missing[@]}"
fi

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build

if [ "$mode" = run ]; then
  exec build/Quenby/quenby
fi
ctest --test-dir build --output-on-failure -j2
