#!/usr/bin/env bash
# Builds the plug-in bundles (Release) and prints where they are.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/install-deps.sh"
cmake -S "$root" -B "$root/build/release" -DCMAKE_BUILD_TYPE=Release -DTAVRIN_BUILD_TESTS=OFF
cmake --build "$root/build/release" --parallel "$(nproc)" --target TavrinDuzedoz_VST3 TavrinMaster_VST3
echo
echo "VST3 bundles:"
for b in "$root"/build/release/*_artefacts/Release/VST3/*.vst3; do echo "  $b"; done
