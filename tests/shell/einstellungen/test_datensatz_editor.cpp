// The raw record editor behind Scroll Lock: the text it shows, its gutters and what
// "Speichern" and "Ok" do to the record and its row.
#include "records/StrHelfer.h"
#include "shell/ansicht/TestListe.h"
#include "shell/einstellungen/DatensatzEditorDlg.h"
#include "test_einstellungen_hilfe.h"

#include <QPlainTextEdit>
#include <QApplication>
#include <QScrollBar>
#include <QTextBlock>
#include <QWheelEvent>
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

// The line at the top of the text and of each gutter, and where each shows it: the gutters
// stand line for line beside the text.
void PruefeRaender(CDEBUGDlg& dlg, const char* wie)
{
    auto* pText = dlg.Item<QPlainTextEdit>(CDEBUGDlg::IDC_TEXT);
    const QTextCursor oben = pText->cursorForPosition(QPoint(3, 3));
    for (int nID : {CDEBUGDlg::IDC_NUMMERN_LINKS, CDEBUGDlg::IDC_NUMMERN_RECHTS}) {
        auto* pRand = dlg.Item<QPlainTextEdit>(nID);
        const QTextCursor randOben = pRand->cursorForPosition(QPoint(3, 3));
        EXPECT_EQ(randOben.blockNumber(), oben.blockNumber()) << wie;
        // the number shown there is that line's number, at the same height
        EXPECT_EQ(randOben.block().text().toInt(), oben.blockNumber()) << wie;
        for (int i = 0; i < 20; ++i) {
            const QTextBlock t = pText->document()->findBlockByNumber(oben.blockNumber() + i);
            const QTextBlock r = pRand->document()->findBlockByNumber(oben.blockNumber() + i);
            if (!t.isValid() || !r.isValid())
                break;
            EXPECT_EQ(pRand->mapToGlobal(pRand->cursorRect(QTextCursor(r)).topLeft()).y(),
                      pText->mapToGlobal(pText->cursorRect(QTextCursor(t)).topLeft()).y())
                << wie << " line " << oben.blockNumber() + i;
        }
    }
}

TEST_F(DatensatzEditorTest, RaenderFolgenTastenRadBalkenUndSuche)
{
    for (int i = 0; i < CVersuch::ANZ_FELDER; ++i)
        Versuch()->SetFeldDirekt(i, ""); // 33 empty fields
    bool bGelaufen = false;
    laeufer.Antworte([&](QDialog& d) {
        auto& dlg = dynamic_cast<CDEBUGDlg&>(d);
        d.show();
        d.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
        auto* pText = dlg.Item<QPlainTextEdit>(CDEBUGDlg::IDC_TEXT);
        EXPECT_EQ(pText->document()->blockCount(), CVersuch::ANZ_FELDER + 1);
        EXPECT_EQ(StrGetFeld(dlg.GetDlgItemText(CDEBUGDlg::IDC_NUMMERN_LINKS), '\n', 32), "32\r");
        pText->setFocus();
        PruefeRaender(dlg, "start");
        // keys: line by line down to the end, page up, to the top
        for (int i = 0; i < CVersuch::ANZ_FELDER; ++i) {
            QTest::keyClick(pText, Qt::Key_Down);
            PruefeRaender(dlg, "Down");
        }
        EXPECT_GT(pText->verticalScrollBar()->value(), 0);
        QTest::keyClick(pText, Qt::Key_PageUp);
        PruefeRaender(dlg, "PageUp");
        QTest::keyClick(pText, Qt::Key_End, Qt::ControlModifier);
        PruefeRaender(dlg, "Ctrl+End");
        QTest::keyClick(pText, Qt::Key_Home, Qt::ControlModifier);
        PruefeRaender(dlg, "Ctrl+Home");
        EXPECT_EQ(pText->verticalScrollBar()->value(), 0);
        // the wheel, a notch at a time
        for (int i = 0; i < 4; ++i) {
            const QPointF pos(20, 20);
            QWheelEvent rad(pos, pText->viewport()->mapToGlobal(pos), QPoint(), QPoint(0, -120), Qt::NoButton,
                            Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(pText->viewport(), &rad);
            PruefeRaender(dlg, "wheel");
        }
        EXPECT_GT(pText->verticalScrollBar()->value(), 0);
        // clicks on the scroll bar: its arrow and the page area above the handle
        QScrollBar* pBalken = pText->verticalScrollBar();
        for (int i = 0; i < 3; ++i) {
            QTest::mouseClick(pBalken, Qt::LeftButton, {}, QPoint(pBalken->width() / 2, pBalken->height() - 4));
            PruefeRaender(dlg, "arrow");
        }
        QTest::mouseClick(pBalken, Qt::LeftButton, {}, QPoint(pBalken->width() / 2, 20));
        PruefeRaender(dlg, "page");
        // find: typed into the last field, found from the top
        QTest::keyClick(pText, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(pText, Qt::Key_Up);
        QTest::keyClicks(pText, "MARKE");
        QTest::keyClick(pText, Qt::Key_Home, Qt::ControlModifier);
        PruefeRaender(dlg, "top again");
        EXPECT_TRUE(pText->find(QStringLiteral("MARKE")));
        EXPECT_GT(pText->verticalScrollBar()->value(), 0);
        PruefeRaender(dlg, "find");
        // lines added beyond the 33 fields are numbered too
        for (int i = 0; i < 5; ++i)
            QTest::keyClick(pText, Qt::Key_Return);
        QTest::keyClick(pText, Qt::Key_End, Qt::ControlModifier);
        PruefeRaender(dlg, "more lines");
        bGelaufen = true;
        return IDCANCEL;
    });
    QTest::keyClick(view->GetListe(), Qt::Key_ScrollLock);
    EXPECT_TRUE(bGelaufen);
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
