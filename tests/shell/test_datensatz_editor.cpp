// The raw record editor behind Scroll Lock: the text it shows, its gutters and what
// "Speichern" and "Ok" do to the record and its row.
#include "records/StrHelfer.h"
#include "shell/DatensatzEditorDlg.h"
#include "shell/TestListe.h"
#include "test_einstellungen_hilfe.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>

namespace
{
class DatensatzEditorTest : public CEinstellungenTest
{
protected:
    void SetUp() override
    {
        CEinstellungenTest::SetUp();
        InstalliereDatensatzEditor();
        Starte();
        view->GetListe()->SetFokusZeile(1);
    }
    CVersuch* Versuch() { return view->GetVersuch(1); }
    // Edits the text in the editor (as typed, CR LF lines) and leaves with the button.
    // bDirekt: the text as the dialog hands it back, past the edit control (which would turn
    // a lone CR into a line break of its own).
    void Bearbeite(const std::string& text, int nKnopf, bool bDirekt = false)
    {
        laeufer.Antworte([text, nKnopf, bDirekt](QDialog& d) {
            auto& dlg = dynamic_cast<CDEBUGDlg&>(d);
            if (bDirekt) {
                dlg.m_strText = text;
                return nKnopf;
            }
            dlg.SetDlgItemText(CDEBUGDlg::IDC_TEXT, text);
            return CTestModalLaeufer::Druecke(nKnopf)(d);
        });
        QTest::keyClick(view->GetListe(), Qt::Key_ScrollLock);
    }
    std::vector<std::string> Felder()
    {
        std::vector<std::string> a;
        for (int i = 0; i < CVersuch::ANZ_FELDER; ++i)
            a.push_back(Versuch()->GetFeld(i));
        return a;
    }
};

TEST_F(DatensatzEditorTest, ZeigtFelderUndNummeriertAlle33Zeilen)
{
    std::string text, links, rechts;
    laeufer.Antworte([&](QDialog& d) {
        auto& dlg = dynamic_cast<CDEBUGDlg&>(d);
        text = dlg.GetDlgItemText(CDEBUGDlg::IDC_TEXT);
        links = dlg.GetDlgItemText(CDEBUGDlg::IDC_NUMMERN_LINKS);
        rechts = dlg.GetDlgItemText(CDEBUGDlg::IDC_NUMMERN_RECHTS);
        EXPECT_EQ(dlg.GetDlgItemText(IDOK), "Speichern");
        EXPECT_EQ(dlg.GetDlgItemText(IDCANCEL), "Ok");
        // the gutters follow the text when it scrolls
        auto* pText = dlg.Item<QPlainTextEdit>(CDEBUGDlg::IDC_TEXT);
        pText->verticalScrollBar()->setValue(5);
        EXPECT_EQ(dlg.Item<QPlainTextEdit>(CDEBUGDlg::IDC_NUMMERN_LINKS)->verticalScrollBar()->value(), 5);
        EXPECT_EQ(dlg.Item<QPlainTextEdit>(CDEBUGDlg::IDC_NUMMERN_RECHTS)->verticalScrollBar()->value(), 5);
        // Return breaks the line in the text and does not end the dialog
        const int nVorher = dlg.result();
        pText->moveCursor(QTextCursor::End);
        QTest::keyClick(pText, Qt::Key_Return);
        EXPECT_EQ(dlg.result(), nVorher);
        EXPECT_EQ(pText->document()->blockCount(), CVersuch::ANZ_FELDER + 2);
        return IDCANCEL;
    });
    QTest::keyClick(view->GetListe(), Qt::Key_ScrollLock);
    ASSERT_EQ(laeufer.m_aLaeufe.size(), 1u);
    EXPECT_EQ(laeufer.m_aLaeufe[0].nIDD, CDEBUGDlg::IDD);
    std::string erwartet;
    for (int i = 0; i < CVersuch::ANZ_FELDER; ++i)
        erwartet += Versuch()->GetFeld(i) + "\r\n";
    EXPECT_EQ(text, erwartet);
    EXPECT_EQ(links, rechts);
    EXPECT_EQ(StrGetFeld(links, '\n', 0), "0\r");
    EXPECT_EQ(StrGetFeld(links, '\n', 32), "32\r");
}

TEST_F(DatensatzEditorTest, SpeichernUebernimmtZeilenOkAendertNichts)
{
    const std::vector<std::string> vorher = Felder();
    std::vector<std::string> neu = vorher;
    neu[1] = "P-77"; // the test number feeds the row (field 30)
    neu[7] = "x|y|1";
    std::string text;
    for (const std::string& f : neu)
        text += f + "\r\n";

    Bearbeite(text, IDCANCEL); // "Ok" is the cancel button
    EXPECT_EQ(Felder(), vorher);
    EXPECT_EQ(view->GetText(1, 0), "P-2");

    Bearbeite(text, IDOK);
    const std::vector<std::string> ist = Felder();
    for (int i = 0; i < CVersuch::ANZ_FELDER; ++i)
        if (i != 18 && i != 30) {
            EXPECT_EQ(ist[size_t(i)], neu[size_t(i)]) << "Feld " << i;
        }
    // the row (fields 18 and 30) is rebuilt from the edited fields
    EXPECT_EQ(StrGetFeld(ist[30], '|', 0), "P-77");
    EXPECT_EQ(view->GetText(1, 0), "P-77");
}

TEST_F(DatensatzEditorTest, ZeilenZahlUndZeilenenden)
{
    struct SFall {
        const char* name;
        std::string text;
        bool bDirekt;
        std::vector<std::pair<int, std::string>> felder; // expected, all others empty
    };
    std::string fuenfzig;
    for (int i = 0; i < 50; ++i)
        fuenfzig += "z" + std::to_string(i) + "\r\n";
    std::vector<std::pair<int, std::string>> erste33;
    for (int i = 0; i < 33; ++i)
        erste33.push_back({i, "z" + std::to_string(i)});
    const std::string gross(200 * 1024, 'x');
    const SFall faelle[] = {
        {"alles geloescht", "", false, {}},
        {"eine Zeile", "nur eins", false, {{0, "nur eins"}}},
        {"50 Zeilen: der Rest entfaellt", fuenfzig, false, erste33},
        {"einzelnes CR", "a\rb\r\nc", true, {{0, "ab"}, {1, "c"}}},
        {"200 KB in einem Feld", "k\r\n" + gross + "\r\n", false, {{0, "k"}, {1, gross}}},
    };
    for (const SFall& f : faelle) {
        SCOPED_TRACE(f.name);
        Bearbeite(f.text, IDOK, f.bDirekt);
        std::vector<std::string> erwartet(CVersuch::ANZ_FELDER);
        for (const auto& [n, t] : f.felder)
            erwartet[size_t(n)] = t;
        const std::vector<std::string> ist = Felder();
        ASSERT_EQ(ist.size(), erwartet.size());
        // fields 18 and 30 are rebuilt for the row; the others hold exactly the lines
        for (size_t i = 0; i < ist.size(); ++i)
            if (i != 18 && i != 30) {
                EXPECT_TRUE(ist[i] == erwartet[i]) << "Feld " << i << ": " << ist[i].substr(0, 40);
            }
    }
}
} // namespace
