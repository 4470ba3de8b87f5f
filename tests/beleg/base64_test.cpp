// The base64 of an embedded attachment: what decodes, with the white space encoders put in,
// and what is refused.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "beleg/base64.h"

namespace tolvek {
namespace {

using namespace std::string_literals;

TEST(Base64, Entschluesselt) {
    struct Fall {
        std::string text, bytes;
    };
    const Fall faelle[] = {
        {"", ""},
        {"  \r\n\t", ""},
        {"TWFu", "Man"},
        {"TWE=", "Ma"},
        {"TQ==", "M"},
        {"SGFsbG8gV2VsdA==", "Hallo Welt"},
        {"SGFs\r\nbG8g\nV2Vs dA==\n", "Hallo Welt"},  // broken over lines
        {"SGFsbG8gV2VsdA= =", "Hallo Welt"},          // blanks even inside the padding
        {"AAEC/f7/", "\x00\x01\x02\xFD\xFE\xFF"s},    // every bit, "+" and "/"
        {"+/+/", "\xFB\xFF\xBF"},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(ausbase64(f.text), f.bytes) << "'" << f.text << "'";
    }
}

TEST(Base64, VerweigertWasKeinBase64Ist) {
    const std::string faelle[] = {
        "TWF",          // no multiple of four
        "TWFuT",        //
        "TW=u",         // padding inside a group
        "TWE=TWFu",     // something after the padding
        "TQ==TQ==",     //
        "T===",         // three padding characters
        "====",         //
        "TWE==",        // one too many
        "TWFu*",        // outside the alphabet
        "TWF-",         // the URL alphabet is another one
        "TWF_",         //
        "TWFu\v",       // no white space XML knows
        "TWFu\0"s,      //
        "TWF\xC3\xA4",  //
        "TWF=",         // bits behind the last byte that are not zero
        "TR==",         //
    };
    for (const std::string& f : faelle) {
        EXPECT_FALSE(ausbase64(f).has_value()) << "'" << f << "'";
    }
}

}  // namespace
}  // namespace tolvek
