#!/usr/bin/env bash
# Photographs the editor of the full edition and of the Duzedoz edition, open over a processor
# that plays a music-like loop, into a folder: tools/render-editor.sh [folder] [seconds ...]
# (default: docs/, 2.5 s after opening). Needs no display of its own: it runs under Xvfb.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
folder=${1:-$root/docs}
shift || true
bash "$root/tools/install-deps.sh"
cmake -S "$root" -B "$root/build/tests" -DCMAKE_BUILD_TYPE=Release -DTAVRIN_BUILD_TESTS=ON
cmake --build "$root/build/tests" --parallel "$(nproc)" --target tavrin_render
xvfb-run -a "$root/build/tests/tavrin_render" "$folder" "$@"
