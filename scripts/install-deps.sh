#!/usr/bin/env bash
# Installs the Debian packages that are missing, so a second run costs one dpkg query:
# with "programme" only what building and running the programs needs, else (the default,
# "tests") also what the tests and the tools around them need.
set -euo pipefail

# What building and running the programs needs (run.sh installs only these).
packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev
    libcairo2-dev libfontconfig-dev fonts-liberation
    libpugixml-dev
    # The payment code on the supplementary sheet.
    libqrencode-dev
    # Hybrid PDFs: the embedded e-invoice is read with qpdf, the visible pages with poppler.
    libqpdf-dev libpoppler-cpp-dev
    # Qt's own German texts for the standard dialogs and buttons.
    qt6-translations-l10n
)
# What the tests, the format check, the benchmarks and the fuzzing need on top (test.sh).
if [[ "${1:-tests}" != programme ]]; then
    packages+=(
        libgtest-dev libgmock-dev
        poppler-utils libpoppler-cpp-dev
        # bench/speicher.sh builds its hybrid PDFs with the qpdf command.
        qpdf
        libxml2-utils
        clang-format
        # The payment code read back from a rendered page; -Sbinary hands over its bytes as they are.
        zbar-tools
        locales
        # The printing tests run their own CUPS daemon with a queue that prints into a file,
        # through the generic PDF printer model; lpstat and lpadmin set it up and watch it.
        cups cups-client cups-filters
        # bench/fuzz.sh: clang with libFuzzer and the sanitizer runtimes
        clang libclang-rt-14-dev
    )
fi
# Under a real X server the windows can be shown and photographed; CI runs them offscreen.
if [[ "${TOLVEK_WITH_XVFB:-0}" == 1 ]]; then
    packages+=(xvfb xauth)
fi

# The German and an English regional setting, so the tests can prove that only the decimal
# separator follows the locale.
want_locales=(de_DE en_US)
if [[ "${1:-tests}" == programme ]]; then
    want_locales=()
fi

missing=()
for p in "${packages[@]}"; do
    if [[ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null)" != "install ok installed" ]]; then
        missing+=("$p")
    fi
done
sudo_cmd=()
if [[ "$(id -u)" != 0 ]]; then
    sudo_cmd=(sudo)
fi

if [[ ${#missing[@]} -gt 0 ]]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    "${sudo_cmd[@]}" apt-get update -qq
    "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
fi

for l in "${want_locales[@]+"${want_locales[@]}"}"; do
    if ! locale -a 2>/dev/null | grep -qx "$l.utf8"; then
        echo "Generating locale $l.UTF-8"
        # localedef exits 1 on mere warnings, so its status says nothing: test.sh checks
        # afterwards that the locale is there and stops if it is not.
        "${sudo_cmd[@]}" localedef -i "$l" -c -f UTF-8 "$l.UTF-8" || true
    fi
done
