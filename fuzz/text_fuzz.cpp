// The text core over any bytes: the block search for every element the layout asks for and
// occurrences 1 to 5, read from the file and answered from memory (they must agree), the value
// lookup inside every block, clear, and the number texts of every value.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <unordered_set>

#include "fuzzhilfen.h"
#include "text/blocksuche.h"
#include "text/clear.h"
#include "text/fehler.h"
#include "text/wertsuche.h"
#include "text/zahlen.h"

namespace {

using tolvek::Text;
using tolvek::fuzz::verlange;

// The elements the layout reads, blocks and values alike.
const char* const NAMEN[] = {
    "cac:AccountingCustomerParty",
    "cac:AccountingSupplierParty",
    "cac:AddressLine",
    "cac:Contact",
    "cac:InvoiceLine",
    "cac:LegalMonetaryTotal",
    "cac:OrderReference",
    "cac:Party",
    "cac:PartyIdentification",
    "cac:PartyLegalEntity",
    "cac:PartyTaxScheme",
    "cac:PayeeFinancialAccount",
    "cac:PaymentMeans",
    "cac:PaymentTerms",
    "cac:PostalAddress",
    "cac:SellersItemIdentification",
    "cac:TaxSubtotal",
    "cbc:ActualDeliveryDate",
    "cbc:AllowanceTotalAmount",
    "cbc:BaseAmount",
    "cbc:BuyerReference",
    "cbc:CityName",
    "cbc:CompanyID",
    "cbc:Description",
    "cbc:DocumentCurrencyCode",
    "cbc:DueDate",
    "cbc:ElectronicMail",
    "cbc:ID",
    "cbc:InvoicedQuantity",
    "cbc:IssueDate",
    "cbc:Line",
    "cbc:LineExtensionAmount",
    "cbc:Name",
    "cbc:Note",
    "cbc:PayableAmount",
    "cbc:Percent",
    "cbc:PostalZone",
    "cbc:PrepaidAmount",
    "cbc:PriceAmount",
    "cbc:RegistrationName",
    "cbc:StreetName",
    "cbc:TaxAmount",
    "cbc:TaxExclusiveAmount",
    "cbc:TaxInclusiveAmount",
    "cbc:TaxableAmount",
    "cbc:Telephone",
};

// Inner values as the layout asks for them, with and without an attribute text.
const char* const WERTE[][2] = {
    {"cbc:ID", "cbc:ID"},
    {"cbc:Name", "cbc:Name"},
    {"cbc:Percent", "cbc:Percent"},
    {"cbc:PriceAmount currencyID=\"EUR\"", "cbc:PriceAmount"},
    {"cbc:LineExtensionAmount currencyID=\"EUR\"", "cbc:LineExtensionAmount"},
    {"cbc:InvoicedQuantity unitCode=\"C62\"", "cbc:InvoicedQuantity"},
    {"cbc:InvoicedQuantity", "cbc:InvoicedQuantity"},
};

void zahl(const Text& text) {
    double x = 0.0;
    try {
        x = tolvek::parsenumber(text);
    } catch (const tolvek::EConvertError&) {
        return;
    }
    verlange(std::isfinite(x), "parsenumber returned a number that is not finite");
    const Text formatiert = tolvek::formatamount(x);
    verlange(!formatiert.empty(), "formatamount gave the empty text");
}

void wertevon(const Text& block) {
    for (const auto& w : WERTE) {
        for (int32_t nr = 1; nr <= 3; ++nr) {
            const Text v = tolvek::getvalue(block, w[0], w[1], nr);
            verlange(v.size() <= block.size(), "a value is longer than its block");
            zahl(v);
            verlange(tolvek::clear(v).size() <= v.size(), "clear made a value longer");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
    const Text bytes(reinterpret_cast<const char*>(daten), groesse);
    const std::string& pfad = tolvek::fuzz::alsdatei(daten, groesse);
    // Reading the file from its start for every search is slow; it is compared with the
    // answers from memory for a few names the input picks (its last bytes), so the fuzzer
    // steers them like any other byte.
    constexpr std::size_t anzahl = std::size(NAMEN);
    bool vergleichen[anzahl] = {};
    vergleichen[4] = true;  // cac:InvoiceLine, the block the layout repeats
    for (std::size_t i = 1; i <= 3 && i <= groesse; ++i) {
        vergleichen[daten[groesse - i] % anzahl] = true;
    }
    const tolvek::Blocksuche suche(bytes);
    // The search that writes the lines into the text's own bytes answers alike.
    Text umgeschrieben = bytes;
    const tolvek::Blocksuche anort(umgeschrieben, tolvek::Blocksuche::Anort{});
    // Many searches give the same block (or none); the values of each block are looked up once.
    std::unordered_set<Text> bloecke;
    for (std::size_t n = 0; n < anzahl; ++n) {
        const char* name = NAMEN[n];
        for (int32_t nr = 1; nr <= 5; ++nr) {
            const Text aussuche = suche.getdata(nr, name, name);
            if (vergleichen[n]) {
                verlange(aussuche == tolvek::getdata(pfad, nr, name, name),
                         "the block from memory differs from the file's");
                verlange(anort.getdata(nr, name, name) == aussuche &&
                             anort.getdatamitzeilen(nr, name, name) ==
                                 suche.getdatamitzeilen(nr, name, name),
                         "the block from the lines in place differs");
            }
            verlange(aussuche.size() <= groesse, "a block is longer than the file");
            if (!aussuche.empty() && bloecke.insert(aussuche).second) {
                wertevon(aussuche);
            }
        }
    }
    verlange(tolvek::clear(bytes).size() <= bytes.size(), "clear made the input longer");
    zahl(bytes.substr(0, 40));
    // Any double, the non-finite ones included, has a text.
    if (groesse >= sizeof(double)) {
        double x;
        std::memcpy(&x, daten, sizeof x);
        verlange(!tolvek::formatamount(x).empty(), "formatamount gave the empty text");
    }
    return 0;
}
