#pragma once
// Writes UBL as a real e-invoice looks: one element per line, indented, CR LF line ends.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tolvek::cii {

using Attribute = std::vector<std::pair<std::string, std::string>>;

class Ublschreiber {
  public:
    // The XML declaration and the root with the namespaces of UBL.
    Ublschreiber(const std::string& wurzel, const std::string& namensraum);

    // An aggregate begins. It is written only once something is written inside it, so an
    // aggregate the source leaves empty does not appear.
    void oeffne(std::string_view name);
    void schliesse();

    // One element with its text; nothing when the text is empty. Attributes with an empty
    // value are left out.
    void element(std::string_view name, std::string_view wert, const Attribute& attribute = {});
    // One element with its text, empty or not: where the letter would otherwise take the next
    // element of that name for it (the invoice number a project reference's ID).
    void elementauchleer(std::string_view name, std::string_view wert);
    // One element alone in its aggregate (cac:Country with cbc:IdentificationCode); nothing
    // when the text is empty.
    void einzeln(std::string_view aggregat, std::string_view name, std::string_view wert,
                 const Attribute& attribute = {});

    // The document, once every aggregate is closed.
    std::string fertig();

  private:
    void zeile(const std::string& inhalt);
    void schreibe(std::string_view name, std::string_view wert, const Attribute& attribute);
    void schreibeoffene();

    struct Offen {
        std::string name;
        bool geschrieben;
    };
    std::string aus_;
    std::string wurzel_;
    std::vector<Offen> offen_;
};

// Text as XML character data; in an attribute the quote too.
std::string maskiert(std::string_view text, bool attribut);

}  // namespace tolvek::cii
