// The main view's keys and mouse on the test list: the Alt and Ctrl keys of the view, the
// marks set from the keyboard, double and right click on a row.
#include "shell/ansicht/Form1View.h"

#include "platform/Zahl.h"
#include "records/Versuch.h"
#include "records/ZelvoApp.h"
#include "shell/ansicht/ButtonListbox.h"
#include "shell/ansicht/TestListe.h"

#include <QApplication>
#include <QKeyEvent>

// ---------------------------------------------------------------------------------------
// Keys and mouse

bool CForm1View::eventFilter(QObject* pObjekt, QEvent* pEvent)
{
    const QEvent::Type typ = pEvent->type();
    // Returning true here swallows a key, false lets it go on to the widget.
    if ((typ != QEvent::KeyPress && typ != QEvent::KeyRelease) || m_bZerstoert)
        return CqxFormView::eventFilter(pObjekt, pEvent);
    auto* pWidget = qobject_cast<QWidget*>(pObjekt);
    // Only keys for this view and its child widgets count; isAncestorOf is false for widgets in
    // another window, so a dialog opened over the view keeps its keys.
    if (!pWidget || (pWidget != this && !isAncestorOf(pWidget)))
        return CqxFormView::eventFilter(pObjekt, pEvent);
    auto* pTaste = static_cast<QKeyEvent*>(pEvent);
    const int nTaste = pTaste->key();
    // Must stand before the KeyPress test below, since the release has to switch the test types
    // off again. The key is not swallowed, so Alt keeps its usual effect.
    if (nTaste == Qt::Key_Alt) {
        m_pVersuchsarten->SetAlleAktiv(typ == QEvent::KeyPress);
        return false;
    }
    if (typ != QEvent::KeyPress)
        return false;
    const Qt::KeyboardModifiers mods = pTaste->modifiers();
    // The marks are swallowed even when nothing is selected, so a focused input field does not see
    // them. Ctrl+3 clears the mark by writing 0.
    if (mods & Qt::ControlModifier) {
        switch (nTaste) {
        case Qt::Key_1:
            SetzeSortiermarke(1);
            return true;
        case Qt::Key_2:
            SetzeSortiermarke(2);
            return true;
        case Qt::Key_3:
            SetzeSortiermarke(0);
            return true;
        case Qt::Key_S:
            UmschaltenMarkierung();
            return true;
        default:
            break;
        }
    }
    // The list itself is excluded so that the copy sent below is not caught and sent again if it
    // passes through this filter.
    if (nTaste == Qt::Key_ScrollLock && pWidget != m_pListe && !m_pListe->isAncestorOf(pWidget)) {
        // The key belongs to the test list wherever the focus was.
        m_pListe->setFocus();
        QKeyEvent kopie(QEvent::KeyPress, nTaste, mods);
        QApplication::sendEvent(m_pListe, &kopie);
        return true;
    }
    return false;
}

// Common path of the keyboard marks: applies the change to each selected record and refreshes its
// row image, with redrawing held back until all rows are done.
void CForm1View::AendereAuswahl(const std::function<void(CVersuch&)>& aendere)
{
    // The sieve program writes its record back on return and would undo a change made meanwhile.
    if (SiebprogrammAktiv())
        return;
    const std::vector<int> aAuswahl = m_pListe->GetAusgewaehlteZeilen();
    if (aAuswahl.empty())
        return;
    m_pListe->SetRedraw(false);
    for (int z : aAuswahl) {
        if (CVersuch* pVersuch = GetVersuch(z)) {
            aendere(*pVersuch);
            m_pListe->AktualisiereZeilenbild(z);
        }
    }
    m_pListe->SetRedraw(true);
}

void CForm1View::SetzeSortiermarke(int nWert)
{
    AendereAuswahl([nWert](CVersuch& versuch) { versuch.SetFeldTeil(18, 7, ZahlText(nWert)); });
}

void CForm1View::UmschaltenMarkierung()
{
    // Each row flips on its own, so a mixed selection stays mixed. Anything but "1", also an empty
    // part, becomes "1".
    AendereAuswahl([](CVersuch& versuch) { versuch.SetFeldTeil(1, 4, versuch.GetFeldTeil(1, 4) == "1" ? "0" : "1"); });
}

void CForm1View::OnKeyDownListe(int nTaste, Qt::KeyboardModifiers mods)
{
    if (nTaste == Qt::Key_F12) {
        // A true result drops the key for the whole selection, before any record is changed.
        if (PruefeSiebVersuch(m_pListe->GetAusgewaehlteZeilen()))
            return;
        for (int z : m_pListe->GetAusgewaehlteZeilen()) {
            if (CVersuch* pVersuch = GetVersuch(z)) {
                pVersuch->SetFeldTeil(18, 3, pVersuch->GetFeldTeil(18, 3) == "1" ? "0" : "1");
                AktualisiereZeile(z);
            }
        }
    } else if ((mods & Qt::AltModifier) && nTaste >= Qt::Key_1 && nTaste <= Qt::Key_9) {
        if (PruefeSiebVersuch(m_pListe->GetAusgewaehlteZeilen()))
            return;
        // Qt's digit keys are consecutive, so Key_4 minus Key_0 is 4 and gives the text "4".
        const std::string ziffer(1, char('0' + (nTaste - Qt::Key_0)));
        for (int z : m_pListe->GetAusgewaehlteZeilen()) {
            if (CVersuch* pVersuch = GetVersuch(z)) {
                pVersuch->SetFeldTeil(18, 4, ziffer);
                AktualisiereZeile(z);
            }
        }
    } else if (nTaste == Qt::Key_ScrollLock) {
        // Also reached when the focus was elsewhere in the view, through the copy eventFilter
        // sends.
        DatensatzEditor();
    }
}

void CForm1View::OnDblClkListe(int nZeile)
{
    // A negative row means the click hit no record.
    if (nZeile >= 0)
        OeffneGrunddaten();
}

void CForm1View::OnRClickListe(int nZeile, int x, int y)
{
    // The menu comes from a hook; while none is set, a right click does nothing.
    if (nZeile >= 0 && Hooks().fnKontextmenue)
        Hooks().fnKontextmenue(*this, nZeile, x, y);
}
