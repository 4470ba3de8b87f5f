#!/usr/bin/env bash
# Builds every fuzz harness as a libFuzzer program (clang, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs them one after the other, SECONDS each (default 60),
# at the lowest priority. Each run starts from the harness's seeds (the fixtures and the
# corpus, listed in bin/fuzz_<name>.seeds) plus what earlier runs found, kept in
# build/fuzz/corpus/<name>. Inputs are at most 1 MB, or what the harness's MAXLEN in
# fuzz/CMakeLists.txt allows (bin/fuzz_<name>.maxlen). Findings (crash-*, leak-*, timeout-*,
# oom-*) land in build/fuzz/findings/<name>; each one belongs in tests/fixtures/fuzz with its fix.
#
#   bench/fuzz.sh [SECONDS] [NAME...]     # NAME: only these harnesses (text, render, ...)
#
# A new harness needs nothing here: one tolvek_fuzzer(...) call in fuzz/CMakeLists.txt and its
# source file, and this script builds and runs it with the others.
set -euo pipefail
cd "$(dirname "$0")/.."
sekunden=${1:-60}
shift || true

dir=build/fuzz
CC=clang CXX=clang++ cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTOLVEK_FUZZ=ON -DBUILD_TESTING=OFF -DTOLVEK_BENCH=OFF >/dev/null
mapfile -t ziele < <(cmake --build "$dir" --target help | sed -n 's/^\(fuzz_[A-Za-z0-9_]*\):.*/\1/p')
if [[ $# -gt 0 ]]; then
    ziele=()
    for n in "$@"; do ziele+=("fuzz_$n"); done
fi
cmake --build "$dir" --target "${ziele[@]}"

status=0
printf '%-10s %8s %12s %10s %8s %6s %9s\n' harness seconds executions exec/s cov ft findings
for ziel in "${ziele[@]}"; do
    name=${ziel#fuzz_}
    korpus=$dir/corpus/$name
    funde=$dir/findings/$name
    mkdir -p "$korpus" "$funde"
    saat=()
    while IFS= read -r s; do
        [[ -n "$s" && -e "$s" ]] && saat+=("$s")
    done <"$dir/bin/$ziel.seeds"
    laenge=1048576
    if [[ -f "$dir/bin/$ziel.maxlen" ]]; then
        laenge=$(<"$dir/bin/$ziel.maxlen")
    fi
    log=$dir/$name.log
    # A finding ends libFuzzer with a non-zero status; the summary below still reports it.
    ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=0 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        nice -n 19 "$dir/bin/$ziel" -max_total_time="$sekunden" -print_final_stats=1 \
        -timeout=20 -rss_limit_mb=2048 -max_len="$laenge" -artifact_prefix="$funde/" \
        "$korpus" "${saat[@]}" >"$log" 2>&1 || status=1
    ausfuehrungen=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    proSekunde=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
    cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
    ft=$(grep -o 'ft: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
    anzahl=$(find "$funde" -type f | wc -l)
    printf '%-10s %8s %12s %10s %8s %6s %9s\n' "$name" "$sekunden" "${ausfuehrungen:-?}" \
        "${proSekunde:-?}" "${cov:-?}" "${ft:-?}" "$anzahl"
done
exit $status
