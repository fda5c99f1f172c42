/*
 * Checks that RTF is turned into plain text with its escapes and paragraphs resolved, and that
 * text without an RTF header is taken as it stands.
 */
#include "controls/AutoRichEdit.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(AutoRichEdit, RtfUndKlartext)
{
    CAutoRichEditCtrl e;
    e.SetRTF("{\\rtf1 {\\b Sicherung}\\par Erstellen Sie t\\'e4glich eine Kopie.\\par}");
    EXPECT_EQ(e.toPlainText(), u"Sicherung\nErstellen Sie täglich eine Kopie.\n"_s);
    EXPECT_EQ(e.textCursor().position(), 0);
    e.SetRTF("kein RTF\r\nzweite Zeile");
    EXPECT_EQ(e.toPlainText(), u"kein RTF\nzweite Zeile"_s);
}
