#!/usr/bin/env bash
# Peak memory of tolvek-render on hostile files: many empty lines, and many tiny tags.
#
#   bench/speicher.sh [PROGRAM] [SIZES_MB...]
#       defaults: build/bench/bin/tolvek-render (bench/run.sh builds it), 20 200
#
# For every size it writes, in a temporary folder, three files that open as an invoice: one of
# that many MB of LF bytes, one of "<a>" repeated (one line, no line end) and one of a single
# item whose name has that size. It runs the program on each under /usr/bin/time -v and prints
# the exit status, the time and the maximum resident set size. The goal: at most twice the
# file's size plus 64 MB. A run is stopped at 8 GB of address space (status 134 or 1).
set -uo pipefail
cd "$(dirname "$0")/.."
programm=${1:-build/bench/bin/tolvek-render}
shift || true
groessen=("$@")
[[ ${#groessen[@]} -gt 0 ]] || groessen=(20 200)

ordner=$(mktemp -d)
trap 'rm -rf "$ordner"' EXIT
printf '%-10s %6s %8s %8s %12s %12s\n' file MB status seconds "peak RSS MB" "goal MB"
for mb in "${groessen[@]}"; do
    bytes=$((mb * 1024 * 1024))
    # Each file opens as an invoice, so the whole file reaches the sections, not only the scan
    # for the document's kind.
    {
        printf '<Invoice>'
        head -c "$bytes" /dev/zero | tr '\0' '\n'
    } >"$ordner/zeilen.xml"
    {
        printf '<Invoice>'
        yes '<a>' | tr -d '\n' | head -c "$bytes"
    } >"$ordner/tags.xml"
    {
        printf '<Invoice><cbc:ID>1</cbc:ID><cac:InvoiceLine><cbc:ID>1</cbc:ID><cac:Item><cbc:Name>'
        head -c "$bytes" /dev/zero | tr '\0' 'x'
        printf '</cbc:Name></cac:Item></cac:InvoiceLine>\n'
    } >"$ordner/name.xml"
    for art in zeilen tags name; do
        datei=$ordner/$art.xml
        messung=$(
            ulimit -v $((8 * 1024 * 1024))
            /usr/bin/time -v "$programm" "$datei" 2>&1 >/dev/null
        )
        status=$(sed -n 's/.*Exit status: *//p' <<<"$messung")
        kb=$(sed -n 's/.*Maximum resident set size (kbytes): *//p' <<<"$messung")
        sek=$(sed -n 's/.*Elapsed (wall clock) time (h:mm:ss or m:ss): *//p' <<<"$messung")
        printf '%-10s %6s %8s %8s %12s %12s\n' "$art" "$mb" "${status:-?}" "${sek:-?}" \
            "$((${kb:-0} / 1024))" "$((2 * mb + 64))"
        rm -f "$ordner"/Beleg-*.pdf
    done
    rm -f "$ordner"/*.xml
done
