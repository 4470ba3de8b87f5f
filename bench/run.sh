#!/bin/sh
# Whole-process timings of tolvek-render, printed as one table: one invoice against the floor
# (one page through cairo and fontconfig alone), a hybrid PDF against the XML it carries,
# invoices of 1 to 100,000 lines, and a batch of
# 900 public sample invoices with one job and with the default of two jobs per processor.
#
#     bench/run.sh [build folder]    (default build/bench, a Release build)
#
# Wall times are medians; the one-invoice ratio is the median of pairs run in turn, so that it
# holds while the machine's speed drifts. Peak memory is the process's largest resident size.
set -eu
wall_10000=0
wall_20000=0

quelle=$(cd "$(dirname "$0")/.." && pwd)
bau=${1:-$quelle/build/bench}
cmake -S "$quelle" -B "$bau" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$bau" --target tolvek-render floor messen >/dev/null
bin=$bau/bin
arbeit=$(mktemp -d)
trap 'rm -rf "$arbeit"' EXIT INT TERM
messen=$bin/messen
render=$bin/tolvek-render
korpus=$quelle/tests/corpus/ubl/xrechnung-testsuite

. "$quelle/bench/rechnung.sh"

echo "tolvek-render, $(date -u +%Y-%m-%d), $(nproc) processors, $(uname -m)"
echo
echo "| input | wall | peak memory | against |"
echo "|---|---:|---:|---|"

# One invoice paired with the floor: a typical small sample and the largest one. The floor
# opens the font file fontconfig names for the letter's font, found here once.
schriftdatei=$(fc-match -f '%{file}' Arial)
# shellcheck disable=SC2012
for eine in "$korpus/01.01a-INVOICE_ubl.xml" "$(ls -S "$korpus"/*.xml | head -n 1)"; do
    mkdir -p "$arbeit/eine"
    cp "$eine" "$arbeit/eine/rechnung.xml"
    # Into a clean folder each time; then again over its own PDF, which a run reads before it
    # replaces it.
    pdf=$("$render" "$arbeit/eine/rechnung.xml" 2>/dev/null)
    # shellcheck disable=SC2046
    set -- $("$messen" -r "$pdf" 15 "$render" "$arbeit/eine/rechnung.xml" -- \
        "$bin/floor" "$schriftdatei" "$arbeit/eine/floor.pdf")
    printf '| one invoice (%s, %s kB) | %.3f s | %.1f MiB | floor %.3f s, %.1f MiB: ratio %s |\n' \
        "$(basename "$eine")" "$(($(wc -c <"$eine") / 1024))" "$1" "$2" "$3" "$4" "$5"
    # shellcheck disable=SC2046
    set -- $("$messen" 15 "$render" "$arbeit/eine/rechnung.xml" -- \
        "$bin/floor" "$schriftdatei" "$arbeit/eine/floor.pdf")
    printf '| the same again, over its own PDF | %.3f s | %.1f MiB | floor %.3f s, %.1f MiB: ratio %s |\n' \
        "$1" "$2" "$3" "$4" "$5"
    rm -rf "$arbeit/eine"
done

# A hybrid PDF against the XML it carries, rendered alone.
hybrid=$quelle/tests/corpus/pdf/zugferd-corpus/v2-correct-MustangGnuaccountingBeispielRE-20201121_508.pdf
# Each in a folder of its own, so neither numbers its PDF after the other's.
mkdir -p "$arbeit/hybrid" "$arbeit/xml"
cp "$hybrid" "$arbeit/hybrid/lieferant.pdf"
pdfdetach -save 1 -o "$arbeit/xml/factur-x.xml" "$hybrid" >/dev/null
# shellcheck disable=SC2046
set -- $("$messen" 15 "$render" "$arbeit/hybrid/lieferant.pdf" -- "$render" "$arbeit/xml/factur-x.xml")
printf '| hybrid PDF (%s) | %.3f s | %.1f MiB | its XML alone %.3f s, %.1f MiB: ratio %s |\n' \
    "$(basename "$hybrid")" "$1" "$2" "$3" "$4" "$5"

# Invoices of growing line counts.
for n in 1 1000 10000 20000 100000; do
    mkdir -p "$arbeit/l$n"
    rechnung "$n" >"$arbeit/l$n/rechnung.xml"
    laeufe=9
    [ "$n" -ge 10000 ] && laeufe=5
    [ "$n" -ge 100000 ] && laeufe=3
    # shellcheck disable=SC2046
    set -- $("$messen" -r "$arbeit/l$n/Beleg-BENCH-$n.pdf" "$laeufe" "$render" "$arbeit/l$n/rechnung.xml")
    case $n in
    10000) wall_10000=$1 ;;
    20000) wall_20000=$1 ;;
    esac
    zeilen=$(printf '%s' "$n" | sed -e ':a' -e 's/\([0-9]\)\([0-9]\{3\}\)\($\|,\)/\1,\2\3/' -e 'ta')
    [ "$n" -eq 1 ] && einheit=line || einheit=lines
    printf '| %s %s | %.3f s | %.1f MiB | |\n' "$zeilen" "$einheit" "$1" "$2"
done
awk -v a="$wall_20000" -v b="$wall_10000" \
    'BEGIN { printf "| 20,000 / 10,000 lines | %.2f | | growth |\n", a / b }'

# A batch of 900 public invoices (the 45 samples 20 times, each copy in a folder of its own).
i=0
while [ $i -lt 20 ]; do
    mkdir -p "$arbeit/stapel/$i"
    cp "$korpus"/*.xml "$arbeit/stapel/$i/"
    i=$((i + 1))
done
dateien=$(find "$arbeit/stapel" -name '*.xml' | wc -l)
# Each run into clean folders: the PDFs of the run before go first (a find, timed with it). One
# job and the default run in turn, so their ratio holds while the machine's speed drifts.
# shellcheck disable=SC2016
leeren='find "$1" -name "*.pdf" -delete && shift && exec "$@"'
# shellcheck disable=SC2046
set -- $("$messen" 7 sh -c "$leeren" sh "$arbeit/stapel" "$render" -j 1 $(ls "$arbeit"/stapel/*/*.xml) \
    -- sh -c "$leeren" sh "$arbeit/stapel" "$render" $(ls "$arbeit"/stapel/*/*.xml))
awk -v n="$dateien" -v a="$1" -v ma="$2" -v b="$3" -v mb="$4" -v q="$5" -v j="$((2 * $(nproc)))" 'BEGIN {
    printf "| batch of %d invoices, -j 1 | %.3f s | %.1f MiB | %.0f invoices/s |\n", n, a, ma, n / a
    printf "| batch of %d invoices, default -j %d | %.3f s | %.1f MiB | %.0f invoices/s; paired with -j 1: %.2f times as many |\n", n, j, b, mb, n / b, q
}'
