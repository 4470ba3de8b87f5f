#pragma once
// The German names of the codes an e-invoice carries, as a clerk knows them: payment means,
// VAT categories, document types, note subjects, allowance and charge reasons, the common
// units. A code none of the lists knows is shown as written.

#include <string_view>

#include "text/text.h"

namespace tolvek {

// The code's German name followed by the code in brackets ("SEPA-Überweisung (58)"), or the
// code alone when the list has no name for it (a note's subject then as "Bemerkung (code)").
// UTF-8.
Text zahlungsart(std::string_view code);
Text steuerkategorie(std::string_view code);
Text belegartname(std::string_view code);
Text notizthema(std::string_view code);
Text mengeneinheit(std::string_view code);
Text steuerdatumsart(std::string_view code);
// Allowance reasons (nachlass) and charge reasons have lists of their own.
Text zuschlagsgrund(std::string_view code, bool zuschlag);

// The kinds of payment means whose details differ: an account to transfer to, a card, a direct
// debit's mandate; every other means is of none of them.
enum class Zahlart { andere, ueberweisung, karte, lastschrift };

// The kind of the payment means of that code ("58": ueberweisung).
Zahlart zahlart(std::string_view code);
// The kind's name as a sentence names it: "Überweisung", "Kartenzahlung", "Lastschrift". UTF-8.
std::string_view zahlartname(Zahlart art);
// The payment means' name alone ("SEPA-Überweisung"), empty when the list has none. UTF-8.
std::string_view zahlungsartname(std::string_view code);

}  // namespace tolvek
