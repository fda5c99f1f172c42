// Opener of the armourstone evaluation: the kind stored in field 26 (or chosen when the record
// holds none yet) decides between the size and the mass distribution sheet.
#include "records/StrHelfer.h"
#include "records/Versuch.h"
#include "records/Versuchsarten.h"
#include "shell/ansicht/Form1View.h"
#include "shell/oeffner/Oeffnen.h"
#include "testentry/wbs/WBSDlg.h"
#include "testentry/wbs/WBSVerzweigungDlg.h"

using namespace Oeffnen;

namespace
{
// Runs the sheet and reports its Daten page's text and status.
template <class TSheet>
void LaufeWBS(CForm1View* pView, const CVersuch& versuch, std::string& daten, std::string& status)
{
    TSheet sheet(pView);
    sheet.m_pageDaten.m_strPruefnummer = versuch.GetFeldTeil(1, 0);
    sheet.m_pageDaten.m_strWBSDaten = daten;
    sheet.DoModal(); // the result does not matter: the text says what was applied
    daten = sheet.m_pageDaten.m_strWBSDaten;
    status = sheet.m_pageDaten.m_strStatus;
}
} // namespace

void CForm1View::OeffneWBS()
{
    MitFokusVersuch(*this, [this](int nZeile, CVersuch& versuch) {
        std::string art = versuch.GetFeldTeil(26, 0);
        if (art.empty()) {
            CWBSVerzweigungDlg wahl(this);
            wahl.DoModal();
            if (wahl.m_nAuswahl == 1)
                art = "1";
            else if (wahl.m_nAuswahl == 2)
                art = "2";
            else
                return;
        }
        const std::string alt = versuch.GetFeld(26);
        std::string daten = alt, status;
        if (art == "1")
            LaufeWBS<CWBSDlg01>(this, versuch, daten, status);
        else
            LaufeWBS<CWBSDlg02>(this, versuch, daten, status);
        if (daten == alt)
            return;
        // The row is refreshed after either sheet, so the list shows the new status at once.
        SchreibeNachOk(nZeile, versuch, VA_WBS, status, [&](CVersuch& v) { v.SetFeldDirekt(26, daten); });
    });
}
