#!/usr/bin/env bash
# Installs what is missing, checks the formatting, builds, and runs the whole suite: a plain
# build (again under an English regional setting and, as root, the suites with permission cases
# without the capabilities that override file permissions), then a build with AddressSanitizer
# and UndefinedBehaviorSanitizer. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
./scripts/format-check.sh

# The suite proves that only the decimal separator follows the regional setting, under German
# and under English; without both locales that proof would be skipped unseen.
fehlend=()
for l in de_DE en_US; do
    if ! locale -a 2>/dev/null | grep -qx "$l.utf8"; then
        fehlend+=("$l.UTF-8")
    fi
done
if [[ ${#fehlend[@]} -gt 0 ]]; then
    echo "test.sh: the locale ${fehlend[*]} is missing and could not be made" \
        "(scripts/install-deps.sh runs localedef; is the package 'locales' installed?)" >&2
    exit 1
fi

jobs=$(nproc)
run_suite() {
    local dir=$1
    shift
    cmake -S . -B "$dir" -G Ninja "$@"
    cmake --build "$dir" -j "$jobs"
    # Tests that draw or print run without a display.
    QT_QPA_PLATFORM=offscreen ctest --test-dir "$dir" --output-on-failure -j "$jobs"
}

run_suite build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOLVEK_WERROR=ON

# Nothing may follow the regional setting: the suite again under one whose decimal mark is ".".
LANG=en_US.UTF-8 LC_ALL=en_US.UTF-8 QT_QPA_PLATFORM=offscreen \
    ctest --test-dir build/test --output-on-failure -j "$jobs"

# The superuser reads and writes through any permission, so the cases of a file that may not be
# read or a folder that may not be written only show without the capabilities that allow it.
# The test programs with such cases carry the ctest label "rechte".
if [[ "$(id -u)" == 0 ]] && command -v setpriv >/dev/null; then
    QT_QPA_PLATFORM=offscreen setpriv --bounding-set -dac_override,-dac_read_search -- \
        ctest --test-dir build/test -L rechte --output-on-failure -j "$jobs"
fi

ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    run_suite build/sanitize -DCMAKE_BUILD_TYPE=Debug -DTOLVEK_SANITIZE=ON -DTOLVEK_WERROR=ON
echo "All tests passed (plain and sanitizer builds)."
