#!/usr/bin/env bash
# Installs every system package that building, testing and benchmarking need.
# Idempotent and non-interactive; run as root (or through sudo) on Debian 12.
set -euo pipefail

packages=(
    build-essential cmake pkg-config
    juce-modules-source juce-modules-source-data juce-tools
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth fonts-liberation
    libx11-dev libxtst-dev   # the tests handle windows as a host does and watch the X server's requests
    clang-14 libclang-rt-14-dev llvm-14   # the sanitizer and fuzz runs of tools/sanitize.sh
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
