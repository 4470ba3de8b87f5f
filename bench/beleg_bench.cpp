// Reads generated UBL invoices of growing line counts into a Beleg and reports, per count, the
// fastest of five reads, the time per line, and how far the process's peak resident memory
// (getrusage ru_maxrss) grew over the text itself. The reader parses once and walks each
// element's children once, so the time per line must stay flat as the count grows.
//
//   beleg_bench [largest line count]     (default 100000; runs 1000, 10000, 100000 up to it)

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "beleg/lesebeleg.h"

namespace {

// Opens the document element and holds one of each header part, but no closing tag: rechnung
// appends the lines and then closes it.
const char* kKopf =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<Invoice xmlns=\"urn:oasis:names:specification:ubl:schema:xsd:Invoice-2\"\n"
    " xmlns:cac=\"urn:oasis:names:specification:ubl:schema:xsd:CommonAggregateComponents-2\"\n"
    " xmlns:cbc=\"urn:oasis:names:specification:ubl:schema:xsd:CommonBasicComponents-2\">\n"
    "<cbc:ID>BENCH-1</cbc:ID>\n<cbc:IssueDate>2025-01-31</cbc:IssueDate>\n"
    "<cbc:InvoiceTypeCode>380</cbc:InvoiceTypeCode>\n"
    "<cbc:DocumentCurrencyCode>EUR</cbc:DocumentCurrencyCode>\n"
    "<cac:AccountingSupplierParty><cac:Party><cac:PartyName><cbc:Name>Lieferant GmbH</cbc:Name>"
    "</cac:PartyName></cac:Party></cac:AccountingSupplierParty>\n"
    "<cac:AccountingCustomerParty><cac:Party><cac:PartyName><cbc:Name>Kunde</cbc:Name>"
    "</cac:PartyName></cac:Party></cac:AccountingCustomerParty>\n"
    "<cac:PaymentMeans><cbc:PaymentMeansCode>58</cbc:PaymentMeansCode><cac:PayeeFinancialAccount>"
    "<cbc:ID>DE02120300000000202051</cbc:ID></cac:PayeeFinancialAccount></cac:PaymentMeans>\n"
    "<cac:TaxTotal><cbc:TaxAmount currencyID=\"EUR\">1.00</cbc:TaxAmount></cac:TaxTotal>\n"
    "<cac:LegalMonetaryTotal><cbc:PayableAmount currencyID=\"EUR\">1.00</cbc:PayableAmount>"
    "</cac:LegalMonetaryTotal>\n";

// Each line differs by its number in ID, description, name and seller ID. Each also carries a
// note, an allowance, an item property and a price, so the reader's whole line path is exercised.
std::string zeile(int i) {
    const std::string n = std::to_string(i);
    return "<cac:InvoiceLine>\n<cbc:ID>" + n +
           "</cbc:ID>\n<cbc:Note>Anmerkung zur Position</cbc:Note>\n"
           "<cbc:InvoicedQuantity unitCode=\"C62\">2</cbc:InvoicedQuantity>\n"
           "<cbc:LineExtensionAmount currencyID=\"EUR\">19.90</cbc:LineExtensionAmount>\n"
           "<cac:AllowanceCharge><cbc:ChargeIndicator>false</cbc:ChargeIndicator>"
           "<cbc:Amount currencyID=\"EUR\">0.10</cbc:Amount></cac:AllowanceCharge>\n"
           "<cac:Item>\n<cbc:Description>Artikel mit einer langen Beschreibung, Nr. " +
           n + "</cbc:Description>\n<cbc:Name>Artikel " + n +
           "</cbc:Name>\n<cac:SellersItemIdentification><cbc:ID>A-" + n +
           "</cbc:ID></cac:SellersItemIdentification>\n"
           "<cac:ClassifiedTaxCategory><cbc:ID>S</cbc:ID><cbc:Percent>19</cbc:Percent>"
           "<cac:TaxScheme><cbc:ID>VAT</cbc:ID></cac:TaxScheme></cac:ClassifiedTaxCategory>\n"
           "<cac:AdditionalItemProperty><cbc:Name>Farbe</cbc:Name><cbc:Value>blau</cbc:Value>"
           "</cac:AdditionalItemProperty>\n</cac:Item>\n"
           "<cac:Price><cbc:PriceAmount currencyID=\"EUR\">9.95</cbc:PriceAmount></cac:Price>\n"
           "</cac:InvoiceLine>\n";
}

std::string rechnung(int zeilen) {
    std::string t = kKopf;
    for (int i = 1; i <= zeilen; ++i) {
        t += zeile(i);
    }
    return t + "</Invoice>\n";
}

// ru_maxrss is the peak so far, in kilobytes on Linux, and never falls, so only the growth between
// two calls means anything.
long spitze() {
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return r.ru_maxrss;
}

// One count in a process of its own, so that its peak memory is its own.
bool messe(int zeilen) {
    // Flushed before forking so that output still buffered is not written a second time by the
    // child.
    std::fflush(stdout);
    const pid_t pid = fork();
    if (pid == 0) {
        const std::string text = rechnung(zeilen);
        // Taken after the text is built, so the reported growth is what reading added on top of
        // it.
        const long vorher = spitze();
        // bestes starts above any plausible pass time, so the first pass always replaces it.
        double bestes = 1e9;
        std::size_t gelesen = 0;
        for (int lauf = 0; lauf < 5; ++lauf) {
            const auto t0 = std::chrono::steady_clock::now();
            // b is destroyed at the end of each pass, after t1 is taken, so freeing the Beleg is
            // not part of the measured time.
            const tolvek::Beleg b = tolvek::lesebeleg(text);
            const auto t1 = std::chrono::steady_clock::now();
            bestes = std::min(bestes, std::chrono::duration<double>(t1 - t0).count());
            gelesen = b.positionen.size();
        }
        // A wrong line count makes the child exit with 1, which stops main before any larger count
        // runs.
        if (gelesen != static_cast<std::size_t>(zeilen)) {
            std::printf("read %zu lines of %d\n", gelesen, zeilen);
            // _exit ends the child without running exit handlers or flushing stdio again; its
            // output was already flushed.
            _exit(1);
        }
        std::printf("%8d %9.1f MB %9.3f s %9.2f us %9.1f MiB\n", zeilen,
                    static_cast<double>(text.size()) / 1e6, bestes, bestes * 1e6 / zeilen,
                    static_cast<double>(spitze() - vorher) / 1024.0);
        std::fflush(stdout);
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A crash or any nonzero exit counts as failure.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    // A non-numeric argument yields 0 from atoi, so no count runs and the program returns 0. With
    // 50000, only 1000 and 10000 run.
    const int groesste = argc > 1 ? std::atoi(argv[1]) : 100000;
    std::printf("%8s %12s %11s %12s %13s\n", "lines", "text", "read", "per line", "peak growth");
    for (int zeilen : {1000, 10000, 100000}) {
        if (zeilen > groesste) {
            break;
        }
        if (!messe(zeilen)) {
            return 1;
        }
    }
    return 0;
}
