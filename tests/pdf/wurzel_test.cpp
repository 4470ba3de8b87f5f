// The root element's name read from the first bytes of an embedded file.
#include "pdf/wurzel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tolvek::test {
namespace {

// Each case pairs some leading bytes with the root name wurzelname should give. A namespace prefix
// is dropped, so "rsm:CrossIndustryInvoice" gives "CrossIndustryInvoice". An empty expected name
// marks bytes with no root to report.
TEST(Wurzel, ErstesStarttag) {
    struct Fall {
        const char* name;
        // A std::string rather than a C string, so the UTF-16 case can keep its zero bytes; that
        // case is built with an explicit length of 6.
        std::string xml;
        const char* wurzel;
    };
    const std::vector<Fall> faelle = {
        {"plain", "<Invoice/>", "Invoice"},
        {"prefixed, attributes", "<rsm:CrossIndustryInvoice xmlns:rsm=\"u\">",
         "CrossIndustryInvoice"},
        {"declaration, blank lines", "<?xml version='1.0'?>\r\n\n<CreditNote>", "CreditNote"},
        {"byte order mark", "\xEF\xBB\xBF<?xml version=\"1.0\"?><a:Invoice>", "Invoice"},
        {"comments and instructions",
         "<!-- <Invoice> --><?pi <CreditNote>?>\n<!----><rsm:CrossIndustryDocument>",
         "CrossIndustryDocument"},
        {"DOCTYPE with an internal subset holding '>'",
         "<!DOCTYPE x [<!ENTITY a \"<b>\"> <!ELEMENT x ANY>]><Wurzel>", "Wurzel"},
        {"text before the root", "Rechnung <Invoice/>", ""},
        {"empty", "", ""},
        {"a comment that does not end", "<!-- <Invoice/>", ""},
        {"the name cut off by the end of the bytes", "<?xml version='1.0'?><Invo", ""},
        {"CDATA is no element", "<![CDATA[<Invoice/>]]>", ""},
        {"an end tag first", "</Invoice>", ""},
        {"UTF-16 is not read", std::string("\xFF\xFE<\0I\0", 6), ""},
    };
    for (const Fall& f : faelle) {
        // Labels any failing expectation with the case's name, so the one loop still shows which
        // case failed.
        SCOPED_TRACE(f.name);
        EXPECT_EQ(wurzelname(f.xml), f.wurzel);
    }
}

}  // namespace
}  // namespace tolvek::test
