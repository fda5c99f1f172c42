/*
 * Checks that the edit displays a coded requirement in readable form while its stored text stays
 * unchanged, and that this form is what gets drawn.
 */
#include "controls/AnforderungEdit.h"
#include "platform/zeichnen/CDCRecorder.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(SollEdit, ZeigtAnforderungInLeseform)
{
    CSollEdit e;
    e.resize(60, 20);
    // Numbers are shown with at most one decimal, so 0.063 becomes 0.1 and 3,0 becomes 3. A bare
    // number without suffix or range displays nothing.
    const std::pair<const char*, const char*> faelle[] = {{"1.0_LE", "<= 1"},   {"3,0_LT_D", "< 3"}, {"50_GE", ">= 50"},
                                                          {"0.063-2", "0.1-2"}, {"5", ""},           {"", ""}};
    for (const auto& [text, anzeige] : faelle) {
        e.setText(QString::fromLatin1(text));
        EXPECT_EQ(e.GetAnzeigeText(), anzeige) << text;
    }
    e.setText(u"1.0_LE"_s);
    EXPECT_EQ(e.GetWindowText(), "1.0_LE"); // the stored text stays
    CRecorderDC dc;
    e.Zeichne(dc, CRect(2, 2, 58, 18));
    auto texte = dc.Rec().Finde("DrawText");
    ASSERT_EQ(texte.size(), 1u);
    EXPECT_EQ(texte[0]->text, "<= 1");
    EXPECT_EQ(texte[0]->flags, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    EXPECT_EQ(texte[0]->font, e.m_lf);
}
