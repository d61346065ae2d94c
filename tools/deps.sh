#!/usr/bin/env bash
# Installs the Debian packages Homeday builds and tests with, only when one is
# missing, so a second run is silent.
set -euo pipefail
PACKAGES=(build-essential cmake pkg-config libgtest-dev libgmock-dev libbenchmark-dev
  libbullet-dev libsdl2-dev libsdl2-mixer-dev libepoxy-dev libglm-dev libstb-dev
  fonts-dejavu-core nlohmann-json3-dev libsqlite3-dev sqlite3 xvfb xauth libgl1-mesa-dri clang-format git)
# A script that needs more (bench/peer/run.sh: godot3-server) names it.
PACKAGES+=("$@")
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "installing the missing Debian packages (apt-get, a few minutes): ${missing[*]}" >&2
  SUDO=""
  [[ $(id -u) -ne 0 ]] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}" >/dev/null
fi
