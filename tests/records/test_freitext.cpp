// The free-text sanitiser: record separators in typed names and remarks.
#include "records/Freitext.h"
#include "records/Versuch.h"

#include <gtest/gtest.h>

TEST(Freitext, Trennzeichen)
{
    struct SFall {
        const char* text;
        bool bAt;
        const char* erwartet;
    };
    const SFall kFaelle[] = {
        {"Ziegel|Klinker", false, "Ziegel#Klinker"},
        {"a~b$c", false, "a#b#c"},
        {"gelb@braun", false, "gelb@braun"},
        {"gelb@braun|rot", true, "gelb#braun#rot"},
        {"Größe 5 %", true, "Größe 5 %"},
        {"", true, ""},
    };
    for (const SFall& f : kFaelle) {
        SCOPED_TRACE(f.text);
        EXPECT_EQ(BereinigeFreitext(f.text, f.bAt), f.erwartet);
    }
    // the same replacement the record's item setter makes, so stored and composed texts agree
    CVersuch v;
    v.SetFeldTeil(19, 0, "a|b~c$d");
    EXPECT_EQ(v.GetFeldTeil(19, 0), BereinigeFreitext("a|b~c$d"));
}
