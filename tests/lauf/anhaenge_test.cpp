// The e-invoice's attachments handed to the output after the letter: a safe name each, the
// bytes as decoded, and a finding instead for one that cannot go along.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lauf/anhanguebergabe.h"
#include "lauf/renderlauf.h"
#include "tests/support/rechnungen.h"

namespace tolvek::test {
namespace {

// One AdditionalDocumentReference with an embedded file.
std::string referenz(const std::string& id, const std::string& attribute, const std::string& base64,
                     const std::string& beschreibung = "") {
    std::string r = "<cac:AdditionalDocumentReference>\n<cbc:ID>" + id + "</cbc:ID>\n";
    if (!beschreibung.empty()) {
        r += "<cbc:DocumentDescription>" + beschreibung + "</cbc:DocumentDescription>\n";
    }
    r += "<cac:Attachment>\n<cbc:EmbeddedDocumentBinaryObject " + attribute + ">" + base64 +
         "</cbc:EmbeddedDocumentBinaryObject>\n</cac:Attachment>\n"
         "</cac:AdditionalDocumentReference>\n";
    return r;
}

// The test invoice with the references before the seller, where UBL has them.
std::string mitreferenzen(const std::string& referenzen) {
    std::string xml = Rechnung::mitposten(1).xml();
    xml.insert(xml.find("<cac:AccountingSupplierParty>"), referenzen);
    return xml;
}

struct Ergebnis {
    Aufzeichnung aufzeichnung;
    Renderergebnis lauf;
};

Ergebnis rendere(const std::string& xml) {
    Tempordner ordner;
    const std::string pfad = ordner.schreibe("r.xml", xml);
    Ergebnis e;
    Hauptfelder felder;
    e.lauf = tolvek::rendere(felder, pfad, false, e.aufzeichnung);
    return e;
}

int anhangbefunde(const Renderergebnis& lauf) {
    int n = 0;
    for (const Befund& b : lauf.befunde) {
        n += b.regel == "ANHANG";
    }
    return n;
}

TEST(Anhaenge, FeindlicheAnhaenge) {
    struct Fall {
        const char* name;
        std::string referenzen;
        std::vector<Dateianhang> erwartet;  // what the output gets, in order
        int befunde;                        // ANHANG findings
    };
    const std::vector<Fall> faelle = {
        {"a plain file",
         referenz("1", "mimeCode=\"text/csv\" filename=\"a.csv\"", "MTsy", "Zeiten"),
         {{"a.csv", "text/csv", "Zeiten", "1;2"}},
         0},
        {"bad base64: a finding, the next one still goes along",
         referenz("1", "mimeCode=\"text/csv\" filename=\"kaputt.csv\"", "MT!y") +
             referenz("2", "mimeCode=\"text/plain\" filename=\"b.txt\"", "Yg=="),
         {{"b.txt", "text/plain", "", "b"}},
         1},
        {"relative path",
         referenz("1", "mimeCode=\"text/plain\" filename=\"../../.bashrc\"", "Yg=="),
         {{"bashrc", "text/plain", "", "b"}},
         0},
        {"absolute path",
         referenz("1", "mimeCode=\"text/plain\" filename=\"/etc/passwd\"", "Yg=="),
         {{"passwd", "text/plain", "", "b"}},
         0},
        // The parser ends the name at the NUL; what is left is a plain name.
        {"NUL in the name",
         referenz("1", "mimeCode=\"application/pdf\" filename=\"Rechnung&#0;/../../x\"", "Yg=="),
         {{"Rechnung", "application/pdf", "", "b"}},
         0},
        {"no name",
         referenz("1", "mimeCode=\"application/pdf\"", "JVBERi0="),
         {{"Anhang-1.pdf", "application/pdf", "", "%PDF-"}},
         0},
        {"empty file", referenz("1", "mimeCode=\"text/plain\" filename=\"leer.txt\"", ""), {}, 1},
        // Only references that carry a file count towards "Anhang-N".
        {"numbered among the files only",
         "<cac:AdditionalDocumentReference>\n<cbc:ID>nur-eine-nummer</cbc:ID>\n"
         "</cac:AdditionalDocumentReference>\n" +
             referenz("2", "mimeCode=\"image/png\"", "iVBO"),
         {{"Anhang-1.png", "image/png", "", "\x89PN"}},
         0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const Ergebnis e = rendere(mitreferenzen(f.referenzen));
        const std::vector<Dateianhang>& a = e.aufzeichnung.anhaenge();
        ASSERT_EQ(a.size(), f.erwartet.size());
        for (std::size_t i = 0; i < a.size(); ++i) {
            EXPECT_EQ(a[i].name, f.erwartet[i].name);
            EXPECT_EQ(a[i].mimetyp, f.erwartet[i].mimetyp);
            EXPECT_EQ(a[i].beschreibung, f.erwartet[i].beschreibung);
            EXPECT_EQ(a[i].daten, f.erwartet[i].daten);
        }
        EXPECT_EQ(anhangbefunde(e.lauf), f.befunde);
        // The bytes are back in the Beleg for whatever reads it after the run.
        ASSERT_TRUE(e.lauf.beleg);
        ASSERT_EQ(e.lauf.anhangnamen.size(), e.lauf.beleg->anhaenge.size());
        for (std::size_t i = 0, n = 0; i < e.lauf.anhangnamen.size(); ++i) {
            if (!e.lauf.anhangnamen[i].empty()) {
                ASSERT_LT(n, a.size());
                EXPECT_EQ(e.lauf.anhangnamen[i], a[n].name);
                EXPECT_EQ(e.lauf.beleg->anhaenge[i].inhalt, a[n].daten);
                ++n;
            }
        }
    }
}

TEST(Anhaenge, ZehntausendAnhaenge) {
    std::string referenzen;
    for (int i = 1; i <= 10000; ++i) {
        referenzen +=
            referenz(std::to_string(i),
                     "mimeCode=\"text/plain\" filename=\"d" + std::to_string(i) + ".txt\"", "eA==");
    }
    const Ergebnis e = rendere(mitreferenzen(referenzen));
    const std::vector<Dateianhang>& a = e.aufzeichnung.anhaenge();
    ASSERT_EQ(a.size(), 10000u);
    EXPECT_EQ(a.front().name, "d1.txt");
    EXPECT_EQ(a.back().name, "d10000.txt");
    EXPECT_EQ(anhangbefunde(e.lauf), 0);
    // After the letter: the recording's pages are all there before the first attachment.
    EXPECT_EQ(e.aufzeichnung.abschluesse(), 1);
}

// The memory rule: three times the file and 64 MB in all, less what the run holds already.
TEST(Anhaenge, Speicherrahmen) {
    constexpr std::uint64_t mb64 = 64ULL * 1024 * 1024;
    EXPECT_EQ(anhangsrahmen(1000, 2000), 3000 + mb64 - 2000);
    EXPECT_EQ(anhangsrahmen(0, 0), mb64);
    EXPECT_EQ(anhangsrahmen(10, 3 * 10 + mb64), 0u);
    EXPECT_EQ(anhangsrahmen(10, 3 * 10 + mb64 + 1), 0u);

    // Attachments are taken in order while they fit together; one beyond the rest of the
    // frame gets a finding, and a smaller one after it still goes along.
    Beleg beleg;
    for (const auto& [name, groesse] : std::vector<std::pair<std::string, std::size_t>>{
             {"a.bin", 6}, {"b.bin", 5}, {"c.bin", 4}}) {
        Anhang a;
        a.dateiname = name;
        a.eingebettet = true;
        a.inhalt = std::string(groesse, 'x');
        beleg.anhaenge.push_back(a);
    }
    Aufzeichnung ausgabe;
    Befunde befunde;
    const std::vector<Text> namen = uebergibanhaenge(beleg, ausgabe, 10, befunde);
    EXPECT_EQ(namen, (std::vector<Text>{"a.bin", "", "c.bin"}));
    ASSERT_EQ(ausgabe.anhaenge().size(), 2u);
    ASSERT_EQ(befunde.size(), 1u);
    EXPECT_EQ(befunde[0].regel, "ANHANG");
    EXPECT_NE(befunde[0].text.find("b.bin"), std::string::npos) << befunde[0].text;
    EXPECT_NE(befunde[0].text.find("5 Bytes"), std::string::npos) << befunde[0].text;
}

}  // namespace
}  // namespace tolvek::test
