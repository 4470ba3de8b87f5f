#!/usr/bin/env bash
# Peak memory of tolvek-render for each kind of input, and on hostile files.
#
#   bench/speicher.sh [PROGRAM] [SIZES_MB...]
#       defaults: build/bench/bin/tolvek-render (bench/run.sh builds it), 20 200
#
# For every size it writes, in a temporary folder:
#   - ubl, cii: a public sample whose line items are repeated until the file has that size, so
#     the letter, the business terms and their check all see every line;
#   - pdf: a public hybrid PDF whose embedded e-invoice is replaced by that CII file, stored
#     uncompressed so the PDF has that size as well;
#   - zeilen, tags, name: files that open as an invoice: that many MB of LF bytes, of "<a>"
#     (one line, no line end), and a single item whose name has that size.
# It runs the program on each under /usr/bin/time -v and prints the exit status, the time, the
# maximum resident set size and the goal: at most three times the file's size plus 64 MB. A run
# is stopped at 8 GB of address space (status 134 or 1).
set -uo pipefail
cd "$(dirname "$0")/.."
programm=${1:-build/bench/bin/tolvek-render}
shift || true
groessen=("$@")
[[ ${#groessen[@]} -gt 0 ]] || groessen=(20 200)
ubl=tests/corpus/ubl/xrechnung-testsuite/01.01a-INVOICE_ubl.xml
cii=tests/corpus/cii/xrechnung-testsuite/01.01a-INVOICE_uncefact.xml
hybrid=tests/corpus/pdf/zugferd-corpus/v2-correct-MustangGnuaccountingBeispielRE-20201121_508.pdf

ordner=$(mktemp -d)
trap 'rm -rf "$ordner"' EXIT

# The sample at $1 with its first element named $2 (one line item) repeated until the file
# holds $3 bytes.
vervielfache() {
    perl -0777 -e '
        my ($datei, $name, $ziel) = @ARGV;
        open(my $f, "<", $datei) or die; my $text = <$f>;
        $text =~ m{(<(?:\w+:)?\Q$name\E>.*?</(?:\w+:)?\Q$name\E>\s*)}s or die "no $name";
        my ($block, $anfang) = ($1, $-[0]);
        my $mal = int(($ziel - length($text)) / length($block)) + 1;
        $mal = 1 if $mal < 1;
        print substr($text, 0, $anfang), $block x $mal, substr($text, $anfang + length($block));
    ' "$@"
}

printf '%-10s %6s %8s %8s %12s %12s\n' file MB status seconds "peak RSS MB" "goal MB"
for mb in "${groessen[@]}"; do
    bytes=$((mb * 1024 * 1024))
    vervielfache "$ubl" cac:InvoiceLine "$bytes" >"$ordner/ubl.xml"
    vervielfache "$cii" ram:IncludedSupplyChainTradeLineItem "$bytes" >"$ordner/cii.xml"
    cp "$ordner/cii.xml" "$ordner/factur-x.xml"
    qpdf "$hybrid" --remove-attachment=factur-x.xml --add-attachment "$ordner/factur-x.xml" \
        --mimetype=text/xml --key=factur-x.xml -- --compress-streams=n -- "$ordner/pdf.pdf"
    rm "$ordner/factur-x.xml"
    # Each hostile file opens as an invoice, so the whole file reaches the sections, not only
    # the scan for the document's kind.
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
    for datei in ubl.xml cii.xml pdf.pdf zeilen.xml tags.xml name.xml; do
        pfad=$ordner/$datei
        groesse=$(($(wc -c <"$pfad") / 1024 / 1024))
        messung=$(
            ulimit -v $((8 * 1024 * 1024))
            /usr/bin/time -v "$programm" "$pfad" 2>&1 >/dev/null
        )
        status=$(sed -n 's/.*Exit status: *//p' <<<"$messung")
        kb=$(sed -n 's/.*Maximum resident set size (kbytes): *//p' <<<"$messung")
        sek=$(sed -n 's/.*Elapsed (wall clock) time (h:mm:ss or m:ss): *//p' <<<"$messung")
        printf '%-10s %6s %8s %8s %12s %12s\n' "${datei%.*}" "$groesse" "${status:-?}" \
            "${sek:-?}" "$((${kb:-0} / 1024))" "$((3 * groesse + 64))"
        rm -f "$ordner"/Beleg-*.pdf
    done
    rm -f "$ordner"/*.xml "$ordner"/*.pdf
done
