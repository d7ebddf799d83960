#!/usr/bin/env bash
# Redraws the nine images in resources/ from the code in tools/artwork/.
#   tools/make-artwork.sh [preview folder]
# With a folder, also writes previews there: the panel at the editor's default size with
# every sprite laid over it, and each image as PNG.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/art"

bash "$root/tools/install-deps.sh"
# JUCE writes baseline JPEGs only; jpegtran makes the progressive one.
if ! command -v jpegtran >/dev/null; then
    sudo_cmd=()
    [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
    "${sudo_cmd[@]}" apt-get update -q
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends libjpeg-turbo-progs
fi

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTAVRIN_BUILD_ARTWORK_TOOL=ON
cmake --build "$build" --parallel "$(nproc)" --target TavrinArtworkTool
tool="$build/TavrinArtworkTool_artefacts/Release/TavrinArtworkTool"

drawn=$(mktemp -d)
trap 'rm -rf "$drawn"' EXIT
if [ $# -ge 1 ]; then
    "$tool" "$drawn" --preview "$1"
else
    "$tool" "$drawn"
fi
jpegtran -progressive -copy none -outfile "$drawn/progressive.jpg" "$drawn/TavrinSunspots.jpg"
mv "$drawn/progressive.jpg" "$drawn/TavrinSunspots.jpg"
cp "$drawn"/*.png "$drawn"/*.jpg "$root/resources/"
echo "Artwork written to $root/resources/"
