#pragma once
// The block search: the text between an element's opening and closing tag in the e-invoice
// file, for the blocknr-th block. It reads lines and matches literal tag texts; it parses no XML.

#include <cstdint>
#include <memory>
#include <string_view>

#include "text/text.h"

namespace tolvek {

// One search that reads the file from its first line (skip phase, then scan phase).
// Raises EInOutError when the file cannot be opened or read.
Text getdata(const Text& dateiname, int32_t blocknr, const Text& open, const Text& close);

// The same searches for a whole render run over the e-invoice's text already in memory: every
// call answers what getdata, reading a file of these bytes from its start, would return.
// The text must outlive the search, which reads it where it is whenever it can.
class Blocksuche {
  public:
    explicit Blocksuche(std::string_view inhalt);
    explicit Blocksuche(Text&& inhalt) = delete;  // a temporary text would go before the search
    // The same search over a text it may rewrite: where the text's lines would need a copy of
    // their own (see liestkopie), they are written into the text's own bytes instead, so a long
    // text is not held twice. The text is then no longer the e-invoice's.
    struct Anort {};
    Blocksuche(Text& inhalt, Anort);
    ~Blocksuche();
    Blocksuche(const Blocksuche&) = delete;
    Blocksuche& operator=(const Blocksuche&) = delete;

    // The cache of closing-tag places grows with the searches, which callers need not see.
    Text getdata(int32_t blocknr, const Text& open, const Text& close) const;
    // The same block with an LF wherever the text starts a new line inside it: a text written
    // over several lines, such as payment terms, keeps its rows. Where getdata gives a block,
    // this gives the same bytes with those LFs added.
    Text getdatamitzeilen(int32_t blocknr, const Text& open, const Text& close) const;

    // Whether the search keeps the text's lines in a copy of its own (line ends other than LF,
    // comments, Ctrl-Z), so the text itself may go once the search is made.
    bool eigenerspeicher() const;
    // Whether a search over inhalt would keep its lines in a copy of its own.
    static bool liestkopie(std::string_view inhalt);

  private:
    Text suche(int32_t blocknr, const Text& open, const Text& close, bool zeilen) const;

    struct Datei;
    std::unique_ptr<Datei> datei_;
};

}  // namespace tolvek
