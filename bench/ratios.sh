#!/bin/sh
# Instructions of tolvek-render against the floor of the same content, counted by valgrind's
# callgrind ("Collected"), which a busy machine does not move as it moves times. The floor
# (replay-floor.c) replays exactly the texts of our finished PDF (as texts.py reads them back
# with poppler) through cairo and FreeType alone; what the program spends beyond it is its own.
# Three cases:
#
#   letter        the sample 01.01a-INVOICE_ubl.xml with --ohne-beiblatt
#   letter+sheet  the same sample with its supplementary sheet, the default
#   one page      a generated invoice of one line (as bench/run.sh makes it), --ohne-beiblatt
#
# and, for what it costs to replace a PDF of ours, the letter again over its own PDF.
#
#     bench/ratios.sh [build folder]    (default build/rel: a Release build with the benchmarks,
#                                        TOLVEK_BENCH; nothing is built here)
#
# Each run of the three renders into a clean folder (a PDF at the target is read first), after
# one run that warms the font cache and the page cache; the font cache is one of the
# measurement's own ($XDG_CACHE_HOME/tolvek-kavrin in a temporary folder), so that no other
# program's run can make it stale meanwhile. The floor is warmed the same way and opens the
# font file fontconfig names for "Arial". Every count is the median of RUNS runs (default 3).
# Needs valgrind, poppler-utils and python3.
set -eu

quelle=$(cd "$(dirname "$0")/.." && pwd)
bau=${1:-$quelle/build/rel}
laeufe=${RUNS:-3}
render=$bau/bin/tolvek-render
floor=$bau/bin/replay-floor
for programm in "$render" "$floor"; do
    if [ ! -x "$programm" ]; then
        echo "ratios.sh: $programm fehlt (ein Release-Build mit TOLVEK_BENCH)" >&2
        exit 1
    fi
done
schrift=$(fc-match -f '%{file}' Arial)
arbeit=$(mktemp -d)
trap 'rm -rf "$arbeit"' EXIT INT TERM
XDG_CACHE_HOME=$arbeit/cache
export XDG_CACHE_HOME

# The instructions valgrind counts for one run of the command.
zaehle() {
    valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 >/dev/null |
        sed -n 's/^==[0-9]*== Collected : \([0-9]*\)$/\1/p'
}

# The median of the numbers on standard input, one a line.
median() {
    sort -n | awk '{ w[NR] = $1 } END { print (NR % 2) ? w[(NR + 1) / 2] : int((w[NR / 2] + w[NR / 2 + 1]) / 2) }'
}

. "$quelle/bench/rechnung.sh"

# fall ID NAME INPUT [OPTION...]: the program's and the floor's instructions and their ratio,
# as one row of the table. With wieder=1 every run renders over the PDF the run before wrote,
# which it reads before it replaces it.
wieder=0
fall() {
    ordner=$arbeit/$1
    name=$2
    eingabe=$3
    shift 3
    mkdir -p "$ordner/lauf" "$ordner/floor"
    cp "$eingabe" "$ordner/lauf/rechnung.xml"
    # Warm-up, into the clean folder as every measured run.
    pdf=$("$render" "$@" "$ordner/lauf/rechnung.xml" 2>/dev/null)
    seiten=$(pdfinfo "$pdf" | sed -n 's/^Pages: *//p')
    python3 "$quelle/bench/texts.py" "$pdf" >"$ordner/floor/texts.tsv"
    i=0
    while [ "$i" -lt "$laeufe" ]; do
        [ "$wieder" -eq 1 ] || rm -f "$ordner"/lauf/*.pdf
        zaehle "$render" "$@" "$ordner/lauf/rechnung.xml"
        i=$((i + 1))
    done | median >"$ordner/programm"
    "$floor" "$ordner/floor/texts.tsv" "$ordner/floor/floor.pdf" "$schrift"
    i=0
    while [ "$i" -lt "$laeufe" ]; do
        rm -f "$ordner/floor/floor.pdf"
        zaehle "$floor" "$ordner/floor/texts.tsv" "$ordner/floor/floor.pdf" "$schrift"
        i=$((i + 1))
    done | median >"$ordner/floor/zahl"
    awk -v n="$name" -v s="$seiten" -v p="$(cat "$ordner/programm")" -v f="$(cat "$ordner/floor/zahl")" \
        'BEGIN { printf "| %s | %d | %d | %d | %.3f |\n", n, s, p, f, p / f }'
}

probe=$(find "$quelle/tests/corpus/ubl" -name '01.01a-INVOICE_ubl.xml' | head -n 1)
rechnung 1 >"$arbeit/eine-zeile.xml"

echo "tolvek-render against the floor, $(date -u +%Y-%m-%d), valgrind callgrind, median of $laeufe"
echo
echo "| case | pages | tolvek-render | floor | ratio |"
echo "|---|---:|---:|---:|---:|"
fall brief "letter (01.01a, --ohne-beiblatt)" "$probe" --ohne-beiblatt
fall beiblatt "letter+sheet (01.01a)" "$probe"
fall seite "one page (1 line, --ohne-beiblatt)" "$arbeit/eine-zeile.xml" --ohne-beiblatt
wieder=1
fall wieder "letter again, over its own PDF" "$probe" --ohne-beiblatt
