#!/usr/bin/env bash
# Installs what is missing, builds (Release) the programs alone, no tests and no benchmarks,
# and starts the program. Without a display it renders the bundled sample invoice headless
# into build/beispiel/ and tells where the PDF went.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh programme

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DTOLVEK_BENCH=OFF >/dev/null
# tolvek-render brings its printing half, tolvek-render-drucker, along; tolvek-pdf.so and
# tolvek-pdfsicht.so are the modules both programs load for a PDF.
cmake --build build/release -j "$(nproc)" --target tolvek tolvek-render dynapdf tolvek-pdf tolvek-pdfsicht

bin=build/release/bin
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    # One fixed folder, so a second run replaces the PDF instead of leaving another copy.
    out=build/beispiel
    mkdir -p "$out"
    cp examples/rechnung-beispiel.xml "$out"/
    pdf=$("$bin/tolvek-render" "$out"/rechnung-beispiel.xml)
    echo "No display, so the sample invoice was rendered headless into $pdf."
    exit 0
fi
exec "$bin/tolvek"
