#include "records/Sprache.h"

#include "platform/fenster/DlgTemplate.h"
#include "platform/fenster/UiServices.h"
#include "records/Sprachdatei.h"

#include <QAction>
#include <QMenu>

std::string g_szSprachcode;
bool g_bPrintGerman = false;

namespace
{

int AsciiBuchstaben(const QString& s)
{
    int n = 0;
    for (QChar c : s)
        if ((c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')))
            ++n;
    return n;
}

STextZugriff ZugriffAuf(QWidget* w)
{
    return {[w] { return DlgWidgetText(w); }, [w](const QString& t) { SetzeDlgWidgetText(w, t); }};
}

} // namespace

bool IstUebersetzungAktiv()
{
    return !g_szSprachcode.empty() && g_szSprachcode != "de";
}

void TranslateMsgString(UINT nID, std::string& text, BOOL bDruckText)
{
    if (bDruckText && g_bPrintGerman)
        return;
    if (!IstUebersetzungAktiv() || nID < 1000 || text.size() < 3)
        return;
    Qm7LangFile datei;
    if (!datei.Oeffnen())
        return;
    datei.m_nSektion = datei.GeheZuSektion("\r\n[MsgString]");
    datei.Uebersetze(text, "IDS-" + std::to_string(nID) + "=");
    datei.Close();
}

std::string MitPfad(UINT nID, const char* text, const std::string& pfad)
{
    std::string s = TranslateMsg(nID, text);
    if (const size_t p = s.find("%s"); p != std::string::npos)
        s.replace(p, 2, pfad);
    return s;
}

int PfadMeldung(UINT nID, const char* text, const std::string& pfad, UINT flags, QWidget* pOwner,
                const std::string& caption)
{
    return ZMessageBox(MitPfad(nID, text, pfad), flags, pOwner, caption);
}

int FehlerNummerMeldung(const char* nummer, const std::string& pfad, UINT nID, const char* text, UINT flags,
                        QWidget* pOwner)
{
    return ZMessageBox(std::string(nummer) + "\n\n[" + pfad + "] " + TranslateMsg(nID, text), flags, pOwner);
}

void TranslateDialog(CDlgFenster& fenster, UINT nIDD, int nVariante)
{
    if (!IstUebersetzungAktiv() || nIDD < 500)
        return;
    Qm7LangFile datei;
    if (!datei.Oeffnen())
        return;
    const STextZugriff caption{[&fenster] { return fenster.GetFensterText(); },
                               [&fenster](const QString& t) { fenster.SetFensterText(t); }};
    if (nVariante > 0) {
        datei.m_nSektion =
            datei.GeheZuSektion("\r\n\r\n[Dialog-" + std::to_string(nIDD) + "-" + std::to_string(nVariante) + "]");
        datei.UebersetzeFenster(caption, "CAPTION=", TRUE);
    }
    const std::string kopf = "\r\n\r\n[Dialog-" + std::to_string(nIDD) + "]";
    datei.m_nSektion = datei.GeheZuSektion(kopf);
    if (nVariante < 1)
        datei.UebersetzeFenster(caption, "CAPTION=", TRUE);
    for (const auto& item : fenster.GetDlgItems()) {
        QWidget* w = item.pWidget;
        if (!w)
            continue;
        const QString text = DlgWidgetText(w).left(199);
        if (text.size() < 3)
            continue;
        const int id = item.nID == IDC_STATIC ? 65535 : item.nID;
        if (id >= 1001 && id <= 65534 && AsciiBuchstaben(text) >= 3) {
            datei.UebersetzeFenster(ZugriffAuf(w), "IDC" + std::to_string(id) + "=", FALSE);
        } else if (id == IDCANCEL) {
            datei.m_nSektion = datei.GeheZuSektion("\r\n\r\n[Dialog-Global]");
            datei.UebersetzeFenster(ZugriffAuf(w), "IDC2=", FALSE);
            datei.m_nSektion = datei.GeheZuSektion(kopf);
        }
    }
    datei.Close();
}

void TranslateMenu(QWidget* pMenu, UINT nID, int nVariante, int nAnzahl)
{
    if (!pMenu || !IstUebersetzungAktiv())
        return;
    Qm7LangFile datei;
    if (!datei.Oeffnen())
        return;
    datei.m_nSektion =
        datei.GeheZuSektion(nVariante >= 0 ? "\r\n[Menu-" + std::to_string(nID) + "-" + std::to_string(nVariante) + "]"
                                           : "\r\n[Menu-" + std::to_string(nID) + "]");
    const QList<QAction*> oben = pMenu->actions();
    const int c = nAnzahl < 1 ? int(oben.size()) : std::min(nAnzahl, int(oben.size()));
    for (int i = 0; i < c; ++i) {
        QAction* a = oben[i];
        if (QMenu* popup = a->menu()) {
            if (a->text().size() > 2)
                datei.UebersetzeMenuEintrag(a, i, true);
            const QList<QAction*> eintraege = popup->actions();
            for (int k = 0; k < int(eintraege.size()); ++k) {
                QAction* b = eintraege[k];
                if (b->text().size() <= 2)
                    continue;
                if (QMenu* zweite = b->menu()) {
                    // second-level pop-ups are keyed by 100 times their position
                    datei.UebersetzeMenuEintrag(b, 100 * k, true);
                    for (QAction* e : zweite->actions())
                        if (e->text().size() > 2)
                            datei.UebersetzeMenuEintrag(e, GetDlgCtrlID(e), false);
                } else {
                    datei.UebersetzeMenuEintrag(b, GetDlgCtrlID(b), false);
                }
            }
        } else if (GetDlgCtrlID(a) >= 1000 && a->text().size() > 2) {
            datei.UebersetzeMenuEintrag(a, GetDlgCtrlID(a), false);
        }
    }
    datei.Close();
}
