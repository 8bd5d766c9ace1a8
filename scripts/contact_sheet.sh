#!/usr/bin/env bash
# Builds the asset generator and draws every texture with its path on one review sheet.
#   scripts/contact_sheet.sh [OUT.png [FILTER]]   (default build/contact_sheet.png; FILTER keeps
#                                                  the textures whose path contains it)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
source "$here/scripts/deps.sh"
ensure_packages "${GAME_PACKAGES[@]}"

build="$here/build/release"
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release -DQUORVANT_TESTS=OFF -DQUORVANT_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(jobs_count)" --target assetgen >/dev/null
out="${1:-$here/build/contact_sheet.png}"
"$build/tools/assetgen/assetgen" --contact-sheet "$out" ${2:+"$2"}
echo "Contact sheet: $out"
