// Converts and renders generated CII e-invoices of growing size and reports, for the conversion
// alone (bytes in memory to UBL text) and for a whole render run from the file onto a
// recording, the time and how far the process's peak resident memory (getrusage ru_maxrss)
// grew over the process it started in. Memory should grow in proportion to the file, at a small
// multiple of its size: the parsed tree, the UBL text, the block search's pieces.
//
//   cii_bench [largest size in MB]     (default 50; runs 1, 5, 10, 25, 50 up to it)

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "cii/ciizuubl.h"
#include "lauf/renderlauf.h"
#include "output/aufzeichnung.h"

namespace {

const char* kKopf =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<rsm:CrossIndustryInvoice "
    "xmlns:rsm=\"urn:un:unece:uncefact:data:standard:CrossIndustryInvoice:100\"\n"
    " xmlns:ram=\"urn:un:unece:uncefact:data:standard:"
    "ReusableAggregateBusinessInformationEntity:100\"\n"
    " xmlns:udt=\"urn:un:unece:uncefact:data:standard:UnqualifiedDataType:100\">\n"
    "<rsm:ExchangedDocument><ram:ID>BENCH-CII</ram:ID><ram:TypeCode>380</ram:TypeCode>\n"
    "<ram:IssueDateTime><udt:DateTimeString format=\"102\">20250131</udt:DateTimeString>"
    "</ram:IssueDateTime></rsm:ExchangedDocument>\n<rsm:SupplyChainTradeTransaction>\n";

std::string posten(int i) {
    return "<ram:IncludedSupplyChainTradeLineItem>\n<ram:AssociatedDocumentLineDocument>"
           "<ram:LineID>" +
           std::to_string(i) +
           "</ram:LineID></ram:AssociatedDocumentLineDocument>\n<ram:SpecifiedTradeProduct>"
           "<ram:SellerAssignedID>A-" +
           std::to_string(i) +
           "</ram:SellerAssignedID>\n<ram:Name>Artikel mit einem Namen, der zwei Zeilen braucht, "
           "Nr. " +
           std::to_string(i) +
           "</ram:Name></ram:SpecifiedTradeProduct>\n<ram:SpecifiedLineTradeAgreement>"
           "<ram:NetPriceProductTradePrice><ram:ChargeAmount>9.95</ram:ChargeAmount>"
           "</ram:NetPriceProductTradePrice></ram:SpecifiedLineTradeAgreement>\n"
           "<ram:SpecifiedLineTradeDelivery><ram:BilledQuantity unitCode=\"C62\">2"
           "</ram:BilledQuantity></ram:SpecifiedLineTradeDelivery>\n"
           "<ram:SpecifiedLineTradeSettlement><ram:ApplicableTradeTax><ram:TypeCode>VAT"
           "</ram:TypeCode><ram:CategoryCode>S</ram:CategoryCode><ram:RateApplicablePercent>19"
           "</ram:RateApplicablePercent></ram:ApplicableTradeTax>\n"
           "<ram:SpecifiedTradeSettlementLineMonetarySummation><ram:LineTotalAmount>19.90"
           "</ram:LineTotalAmount></ram:SpecifiedTradeSettlementLineMonetarySummation>"
           "</ram:SpecifiedLineTradeSettlement>\n</ram:IncludedSupplyChainTradeLineItem>\n";
}

const char* kFuss =
    "<ram:ApplicableHeaderTradeAgreement><ram:SellerTradeParty><ram:Name>Lieferant GmbH"
    "</ram:Name></ram:SellerTradeParty><ram:BuyerTradeParty><ram:Name>Kunde</ram:Name>"
    "</ram:BuyerTradeParty></ram:ApplicableHeaderTradeAgreement>\n"
    "<ram:ApplicableHeaderTradeDelivery/>\n<ram:ApplicableHeaderTradeSettlement>"
    "<ram:InvoiceCurrencyCode>EUR</ram:InvoiceCurrencyCode>\n"
    "<ram:SpecifiedTradeSettlementHeaderMonetarySummation><ram:DuePayableAmount>1.00"
    "</ram:DuePayableAmount></ram:SpecifiedTradeSettlementHeaderMonetarySummation>\n"
    "</ram:ApplicableHeaderTradeSettlement>\n</rsm:SupplyChainTradeTransaction>\n"
    "</rsm:CrossIndustryInvoice>\n";

// Writes a CII file of at least mb megabytes; returns its item count.
int schreibe(const std::string& pfad, int mb) {
    std::ofstream aus(pfad, std::ios::binary);
    aus << kKopf;
    std::size_t groesse = 0;
    int n = 0;
    while (groesse < static_cast<std::size_t>(mb) << 20) {
        const std::string p = posten(++n);
        aus << p;
        groesse += p.size();
    }
    aus << kFuss;
    return n;
}

double mib(long kib) {
    return static_cast<double>(kib) / 1024.0;
}

long spitze() {
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return r.ru_maxrss;
}

// Runs f in a process of its own and returns what it printed into the pipe's first line.
template <typename F>
bool fuer_sich(F f) {
    std::fflush(stdout);
    const pid_t pid = fork();
    if (pid == 0) {
        f();
        std::fflush(stdout);
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// One size: the conversion alone from the bytes in memory, then a whole render run from the
// file, each in a process of its own so that each peak is its own.
bool messe(const std::string& ordner, int mb) {
    const std::string pfad = ordner + "/cii-" + std::to_string(mb) + "mb.xml";
    const int n = schreibe(pfad, mb);
    const auto groesse = static_cast<double>(std::filesystem::file_size(pfad));
    std::printf("%6.1f MB %8d", groesse / 1e6, n);
    const bool gut =
        fuer_sich([&] {
            std::ifstream ein(pfad, std::ios::binary);
            const std::string bytes((std::istreambuf_iterator<char>(ein)), {});
            const long vorher = spitze();
            const auto t0 = std::chrono::steady_clock::now();
            const std::string ubl = tolvek::cii::ciizuubl(bytes);
            const auto t1 = std::chrono::steady_clock::now();
            std::printf(" %9.2f s %9.1f MiB", std::chrono::duration<double>(t1 - t0).count(),
                        mib(spitze() - vorher));
        }) &&
        fuer_sich([&] {
            tolvek::Aufzeichnung a;
            tolvek::Hauptfelder felder;
            const long vorher = spitze();
            const auto t0 = std::chrono::steady_clock::now();
            tolvek::rendere(felder, pfad, false, a);
            const auto t1 = std::chrono::steady_clock::now();
            const double zuwachs = mib(spitze() - vorher);
            std::printf(" %8d %9.2f s %9.1f MiB %7.1fx\n", static_cast<int>(a.seiten()),
                        std::chrono::duration<double>(t1 - t0).count(), zuwachs,
                        zuwachs * 1048576.0 / groesse);
        });
    std::filesystem::remove(pfad);
    return gut;
}

}  // namespace

int main(int argc, char** argv) {
    const int groesste = argc > 1 ? std::atoi(argv[1]) : 50;
    const auto ordner = std::filesystem::temp_directory_path() / "tolvek-cii-bench";
    std::filesystem::create_directories(ordner);
    std::printf("%9s %8s %11s %13s %8s %11s %13s %8s\n", "file", "items", "convert", "conv. growth",
                "pages", "render", "render growth", "per byte");
    for (int mb : {1, 5, 10, 25, 50}) {
        if (mb > groesste) {
            break;
        }
        if (!messe(ordner.string(), mb)) {
            std::printf("\n%d MB failed\n", mb);
            return 1;
        }
    }
    std::filesystem::remove_all(ordner);
    return 0;
}
