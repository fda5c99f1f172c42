/*
 * Message boxes, file, folder and colour pickers, printing and preview go through one exchangeable
 * service, the Qt one until SetzeUi installs another. The Qt service converts texts and paths
 * between the program's byte strings and QString, and asks again when a picked name does not
 * survive that. The scripted service opens no window: it takes its answers from queues, first in
 * first out, and records most of what it was asked. In the Qt service only the print dialog and
 * the preview run through FuehreModal, so a test runner for dialogs reaches just these two.
 */
#include "platform/fenster/UiServices.h"

#include "platform/Ansi.h"
#include "platform/fenster/ModalLaeufer.h"
#include "platform/Pfad.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>

namespace {
CQtUiServices g_qtUi;
UiServices* g_pUi = nullptr;

// Answers a box as pressing Enter would. The tables are indexed by the MB_ type: MB_YESNOCANCEL
// with MB_DEFBUTTON2 gives IDNO. kDritte repeats the last button for boxes with fewer than three,
// so MB_OKCANCEL with MB_DEFBUTTON3 gives IDCANCEL.
int StandardAntwort(UINT flags)
{
    static const int kErste[] = {IDOK, IDOK, IDABORT, IDYES, IDYES, IDRETRY};
    static const int kZweite[] = {IDOK, IDCANCEL, IDRETRY, IDNO, IDNO, IDCANCEL};
    static const int kDritte[] = {IDOK, IDCANCEL, IDIGNORE, IDCANCEL, IDNO, IDCANCEL};
    // Larger type values are capped to stay inside the tables.
    const UINT typ = std::min<UINT>(flags & MB_TYPEMASK, 5);
    switch (flags & MB_DEFMASK) {
    case MB_DEFBUTTON2: return kZweite[typ];
    case MB_DEFBUTTON3: return kDritte[typ];
    default: return kErste[typ];
    }
}

// "Text (*.txt)|*.txt|Alle (*.*)|*.*||" -> "Text (*.txt);;Alle (*.*)"
QString QtFilter(const std::string& filter)
{
    QStringList teile = fromAnsi(filter).split(QLatin1Char('|'));
    QStringList r;
    // Label and pattern come in pairs, and an empty label ends the list, which is how the closing
    // "||" is met. "Bilder|*.bmp;*.png||" becomes "Bilder (*.bmp *.png)". A last part without a
    // partner is dropped.
    for (int i = 0; i + 1 < teile.size(); i += 2) {
        if (teile[i].isEmpty())
            break;
        QString muster = teile[i + 1];
        muster.replace(QLatin1Char(';'), QLatin1Char(' '));
        r << teile[i] + QStringLiteral(" (") + muster + QLatin1Char(')');
    }
    return r.join(QStringLiteral(";;"));
}
} // namespace

UiServices& Ui() { return g_pUi ? *g_pUi : static_cast<UiServices&>(g_qtUi); }
// The service is not owned: it must live until another one or nullptr is set.
void SetzeUi(UiServices* pUi) { g_pUi = pUi; }

int ZMessageBox(const std::string& text, UINT flags, QWidget* pOwner, const std::string& caption)
{
    // Boxes without an icon get one here, before the service is chosen, so a scripted service
    // records the same icon the user would see. An icon given by the caller stays.
    if ((flags & MB_ICONMASK) == 0) {
        const UINT typ = flags & MB_TYPEMASK;
        flags |= (typ == MB_YESNO || typ == MB_YESNOCANCEL) ? MB_ICONQUESTION : MB_ICONEXCLAMATION;
    }
    return Ui().MessageBox(pOwner, text, caption, flags);
}

int CQtUiServices::MessageBox(QWidget* pOwner, const std::string& text, const std::string& caption, UINT flags)
{
    QMessageBox box(pOwner);
    box.setWindowTitle(fromAnsi(caption));
    box.setText(fromAnsi(text));
    switch (flags & MB_ICONMASK) {
    case MB_ICONERROR: box.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case MB_ICONEXCLAMATION: box.setIcon(QMessageBox::Warning); break;
    case MB_ICONINFORMATION: box.setIcon(QMessageBox::Information); break;
    default: box.setIcon(QMessageBox::NoIcon); break;
    }
    // The roles also decide what Escape answers: Qt takes the only button with RejectRole, or
    // failing that the only one with NoRole. So Ja/Nein gives IDNO and Ja/Nein/Abbrechen gives
    // IDCANCEL.
    struct SKnopf { int id; const char16_t* text; QMessageBox::ButtonRole rolle; };
    std::vector<SKnopf> knoepfe;
    switch (flags & MB_TYPEMASK) {
    case MB_OKCANCEL: knoepfe = {{IDOK, u"OK", QMessageBox::AcceptRole}, {IDCANCEL, u"Abbrechen", QMessageBox::RejectRole}}; break;
    case MB_ABORTRETRYIGNORE:
        knoepfe = {{IDABORT, u"Abbrechen", QMessageBox::RejectRole}, {IDRETRY, u"Wiederholen", QMessageBox::AcceptRole},
                   {IDIGNORE, u"Ignorieren", QMessageBox::AcceptRole}};
        break;
    case MB_YESNOCANCEL:
        knoepfe = {{IDYES, u"&Ja", QMessageBox::YesRole}, {IDNO, u"&Nein", QMessageBox::NoRole},
                   {IDCANCEL, u"Abbrechen", QMessageBox::RejectRole}};
        break;
    case MB_YESNO: knoepfe = {{IDYES, u"&Ja", QMessageBox::YesRole}, {IDNO, u"&Nein", QMessageBox::NoRole}}; break;
    case MB_RETRYCANCEL: knoepfe = {{IDRETRY, u"Wiederholen", QMessageBox::AcceptRole}, {IDCANCEL, u"Abbrechen", QMessageBox::RejectRole}}; break;
    default: knoepfe = {{IDOK, u"OK", QMessageBox::AcceptRole}}; break;
    }
    // Same order as knoepfe, so the index of the clicked button finds its id.
    std::vector<QPushButton*> qk;
    for (const auto& k : knoepfe)
        qk.push_back(box.addButton(QString::fromUtf16(k.text), k.rolle));
    const int def = (flags & MB_DEFMASK) == MB_DEFBUTTON2 ? 1 : (flags & MB_DEFMASK) == MB_DEFBUTTON3 ? 2 : 0;
    // MB_DEFBUTTON3 on a box with two buttons names none; the choice of default is then left to
    // Qt.
    if (def < int(qk.size()))
        box.setDefaultButton(qk[size_t(def)]);
    box.exec();
    for (size_t i = 0; i < qk.size(); ++i)
        if (box.clickedButton() == qk[i])
            return knoepfe[i].id;
    // closed with Escape or the window's close button
    for (const auto& k : knoepfe)
        if (k.id == IDCANCEL || k.id == IDNO)
            return k.id;
    // Reached for boxes with neither Cancel nor No: IDOK for a plain OK box, IDABORT for
    // Abort/Retry/Ignore.
    return knoepfe.front().id;
}

namespace
{
// A picked name that no text of this program can hold would be opened under another name
// (text 7541; the platform has no language file, so it stays German).
void MeldeNameOhneAnsiForm(UiServices& ui, QWidget* pOwner, const QString& name)
{
    // Asked of the service that runs the picker, not through ZMessageBox, so the icon has to be
    // given here.
    ui.MessageBox(pOwner,
                  "Der Name\n" + toAnsi(name) +
                      "\nenthält Zeichen, die zelvo nicht verwenden kann.\nBitte wählen Sie einen anderen Namen.",
                  "zelvo", MB_OK | MB_ICONEXCLAMATION);
}
} // namespace

bool CQtUiServices::WaehleDatei(QWidget* pOwner, bool bOeffnen, const std::string& titel, const std::string& startPfad,
                                const std::string& filter, std::string& pfad, const std::string& endung,
                                bool bUeberschreibenFragen)
{
    QString start = PfadZuQt(startPfad);
    // Repeats until the picked name can be held in the program's strings or the user cancels; each
    // new round starts from the refused choice.
    for (;;) {
        QFileDialog dlg(pOwner, fromAnsi(titel), start, QtFilter(filter));
        dlg.setAcceptMode(bOeffnen ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
        dlg.setFileMode(bOeffnen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
        if (!endung.empty())
            dlg.setDefaultSuffix(fromAnsi(endung));
        dlg.setOption(QFileDialog::DontConfirmOverwrite, !bUeberschreibenFragen);
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
            return false;
        const QString r = dlg.selectedFiles().front();
        if (r.isEmpty())
            return false;
        if (PfadVonQt(r, pfad))
            return true;
        MeldeNameOhneAnsiForm(*this, pOwner, r);
        start = r;
    }
}

bool CQtUiServices::WaehleOrdner(QWidget* pOwner, const std::string& titel, const std::string& startOrdner,
                                 std::string& ordner)
{
    QString start = PfadZuQt(startOrdner);
    for (;;) {
        const QString r = QFileDialog::getExistingDirectory(pOwner, fromAnsi(titel), start);
        // Qt reports a cancelled folder choice as an empty string.
        if (r.isEmpty())
            return false;
        if (PfadVonQt(r, ordner))
            return true;
        MeldeNameOhneAnsiForm(*this, pOwner, r);
        start = r;
    }
}

bool CQtUiServices::WaehleFarbe(QWidget* pOwner, COLORREF start, COLORREF& farbe)
{
    const QColor c = QColorDialog::getColor(QColor(GetRValue(start), GetGValue(start), GetBValue(start)), pOwner);
    // Cancelling gives an invalid colour; farbe then keeps its value.
    if (!c.isValid())
        return false;
    farbe = RGB(c.red(), c.green(), c.blue());
    return true;
}

int CScriptUiServices::MessageBox(QWidget* pOwner, const std::string& text, const std::string& caption, UINT flags)
{
    // Recorded before the answer is looked up, so boxes without a scripted answer can be checked
    // too.
    m_aBoxen.push_back({caption, text, flags & MB_ICONMASK, flags & MB_TYPEMASK, pOwner != nullptr});
    if (m_aAntworten.empty())
        return StandardAntwort(flags);
    // Returned as it stands, without a check that the box has such a button.
    const int r = m_aAntworten.front();
    m_aAntworten.pop_front();
    return r;
}

bool CScriptUiServices::WaehleDatei(QWidget*, bool bOeffnen, const std::string& titel, const std::string& startPfad,
                                    const std::string& filter, std::string& pfad, const std::string& endung,
                                    bool bUeberschreibenFragen)
{
    m_aPickerTitel.push_back(titel);
    m_aPicker.push_back({bOeffnen, titel, startPfad, filter, endung, bUeberschreibenFragen});
    // An empty path in the queue is a scripted cancel and is used up; an exhausted queue cancels
    // as well. With "" and "/tmp/a" queued, the first picker is cancelled and the second returns
    // "/tmp/a".
    if (m_aPfade.empty() || m_aPfade.front().empty()) {
        if (!m_aPfade.empty())
            m_aPfade.pop_front();
        return false;
    }
    pfad = m_aPfade.front();
    m_aPfade.pop_front();
    // as the picker does: a name without extension gets the default one
    const size_t nName = pfad.find_last_of('/');
    // Only a dot after the last slash counts as an extension: with the ending "txt",
    // "/tmp/v1.2/plan" becomes "/tmp/v1.2/plan.txt", while "/tmp/plan.dat" stays.
    if (!endung.empty() && pfad.find('.', nName == std::string::npos ? 0 : nName) == std::string::npos)
        pfad += "." + endung;
    return true;
}

bool CScriptUiServices::WaehleOrdner(QWidget* pOwner, const std::string& titel, const std::string& startOrdner,
                                     std::string& ordner)
{
    // Folders come from the same queue as files and are recorded as opening pickers, so a script
    // lists both in the order they are asked for.
    return WaehleDatei(pOwner, true, titel, startOrdner, "", ordner);
}

bool CScriptUiServices::WaehleFarbe(QWidget*, COLORREF, COLORREF& farbe)
{
    if (m_aFarben.empty())
        return false;
    farbe = m_aFarben.front();
    m_aFarben.pop_front();
    return true;
}

bool CQtUiServices::DruckDialog(QWidget* pOwner, QPrinter& drucker, int nSeiten)
{
    QPrintDialog dlg(&drucker, pOwner);
    // The range needs at least one page, so a count of 0 is offered as 1 to 1.
    dlg.setMinMax(1, nSeiten > 0 ? nSeiten : 1);
    dlg.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dlg.setOption(QAbstractPrintDialog::PrintSelection, false);
    dlg.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    if (FuehreModal(dlg) != IDOK)
        return false;
    // Unless the user chose a page range, from and to are set to 0, which stands for all pages.
    // Numbers left in the printer from before would otherwise pass for a choice.
    if (drucker.printRange() != QPrinter::PageRange)
        drucker.setFromTo(0, 0);
    return true;
}

void CQtUiServices::Seitenansicht(QWidget* pOwner, QPrinter& drucker, const std::function<void(QPrinter*)>& zeichne)
{
    QPrintPreviewDialog dlg(&drucker, pOwner);
    // the screen's free area first: where no window manager maximises, the dialog would
    // otherwise open at its small preferred size
    if (QScreen* pSchirm = pOwner ? pOwner->screen() : QGuiApplication::primaryScreen())
        dlg.setGeometry(pSchirm->availableGeometry());
    dlg.setWindowState(dlg.windowState() | Qt::WindowMaximized);
    // The preview asks for its pages whenever it needs them anew, so zeichne may run several
    // times. Holding it by reference is enough, as the dialog ends with this function.
    QObject::connect(&dlg, &QPrintPreviewDialog::paintRequested, &dlg, [&zeichne](QPrinter* p) { zeichne(p); });
    // Points to a local dialog, so it is set only while that runs; SchliesseSeitenansicht uses it
    // to close the preview from code called meanwhile.
    m_pVorschau = &dlg;
    FuehreModal(dlg);
    m_pVorschau = nullptr;
}

bool CQtUiServices::SchliesseSeitenansicht()
{
    if (!m_pVorschau)
        return false;
    QWidget* p = m_pVorschau;
    // Cleared before close(), so a second call returns false. Closing ends the modal run, and
    // Seitenansicht then returns to its caller.
    m_pVorschau = nullptr;
    p->close();
    return true;
}

bool CScriptUiServices::DruckDialog(QWidget*, QPrinter& drucker, int nSeiten)
{
    m_aDruckDialogSeiten.push_back(nSeiten);
    // The first number decides: below 0 cancels, 0 prints all pages, and {2, 3} prints pages 2 to
    // 3. Unlike the pickers, an empty queue means confirmed, with all pages.
    std::pair<int, int> bereich{0, 0};
    if (!m_aDruckBereiche.empty()) {
        bereich = m_aDruckBereiche.front();
        m_aDruckBereiche.pop_front();
    }
    if (bereich.first < 0)
        return false;
    drucker.setPrintRange(bereich.first > 0 ? QPrinter::PageRange : QPrinter::AllPages);
    drucker.setFromTo(bereich.first, bereich.second);
    return true;
}

void CScriptUiServices::Seitenansicht(QWidget*, QPrinter& drucker, const std::function<void(QPrinter*)>& zeichne)
{
    ++m_nSeitenansichten;
    // Draws once, straight to the given printer, so the drawing code is exercised without a
    // preview window.
    zeichne(&drucker);
}
