#pragma once
// The forms the supplementary sheet writes the business terms in: dates as DD.MM.YYYY,
// amounts with the decimal comma and their currency, identifiers with their scheme.

#include <optional>
#include <string>

#include "beleg/beleg.h"
#include "text/text.h"

namespace tolvek {

// The text with every character Windows-1252 does not have as "?"; the rest stays UTF-8 (placing
// converts it). Bytes that are no UTF-8 pass as they are.
Text druckbar(const std::string& utf8);

// YYYY-MM-DD (a time-zone suffix dropped) as DD.MM.YYYY; any other text as written.
Text datum(const std::string& text);

// The value with the decimal comma, exactly as many decimals as written, and its unit: an
// amount's currency, a quantity's unit by its German name. A text that is no number stays as
// written.
Text betrag(const Zahl& zahl);
Text menge(const Zahl& zahl);
// A rate or percentage: "19,00 %".
Text prozent(const Zahl& zahl);

// The identifier and, when given, its scheme: "4000001123452 (Schema 0088)".
Text kennung(const Kennung& k);

// The parts that are there, joined by ", ".
Text verbunden(std::initializer_list<std::optional<Text>> teile);

// A period: "01.01.2024 bis 31.01.2024", "ab ...", "bis ...".
Text zeitraum(const Zeitraum& z);

// A payment-terms line in XRechnung's coded form ("#SKONTO#TAGE=7#PROZENT=2.00#" with an
// optional "BASISBETRAG=..."), as a sentence; nothing for any other line.
std::optional<Text> skontosatz(const std::string& zeile, const Text& waehrung);

}  // namespace tolvek
