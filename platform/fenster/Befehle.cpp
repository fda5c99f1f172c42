/*
 * Keeps one QAction per command id in a map, together with its texts, picture, handler and rules.
 * Registriere and SetzeHandler may come in either order, as each creates the entry when it is
 * missing and leaves the other's part alone. A click on the action and a call of Ausfuehren both
 * end in Ausloesen, which runs the handler, refreshes the states of all commands and then emits
 * the signal.
 */
#include "platform/fenster/Befehle.h"

#include "platform/Ansi.h"
#include "platform/fenster/DlgTemplate.h"

#include <QAction>

CBefehlsRegister::CBefehlsRegister() = default;
CBefehlsRegister::~CBefehlsRegister() = default;

CBefehlsRegister& BefehlsRegister()
{
    static CBefehlsRegister* s_p = new CBefehlsRegister; // lives as long as the process
    return *s_p;
}

QAction* CBefehlsRegister::Registriere(UINT nID, const std::string& text, const std::string& prompt, const QIcon& bild,
                                       const QList<QKeySequence>& tasten)
{
    SBefehl& b = m_mapBefehle[nID];
    // The action is created and connected once; registering again changes the same object, so
    // menus and toolbars holding the pointer stay valid.
    if (!b.pAction) {
        b.pAction = new QAction(this);
        b.pAction->setData(nID);
        SetDlgCtrlID(b.pAction, int(nID)); // the menu translation finds items by it
        b.pAction->setEnabled(false);
        b.pAction->setShortcutContext(Qt::WindowShortcut);
        connect(b.pAction, &QAction::triggered, this, [this, nID]() { Ausloesen(nID); });
    }
    b.strText = text;
    b.strPrompt = prompt;
    b.bild = bild;
    b.pAction->setText(fromAnsi(text));
    b.pAction->setIcon(bild);
    b.pAction->setShortcuts(tasten);
    // Prompt and Tooltip look the entry up in the map, so strPrompt must be stored before these
    // calls. "Opens a file\nOpen" gives the status tip "Opens a file" and the tooltip "Open".
    b.pAction->setStatusTip(fromAnsi(Prompt(nID)));
    b.pAction->setToolTip(fromAnsi(Tooltip(nID)));
    return b.pAction;
}

bool CBefehlsRegister::IstRegistriert(UINT nID) const { return m_mapBefehle.count(nID) != 0; }

QAction* CBefehlsRegister::Action(UINT nID) const
{
    const auto it = m_mapBefehle.find(nID);
    return it == m_mapBefehle.end() ? nullptr : it->second.pAction;
}

std::vector<UINT> CBefehlsRegister::Befehle() const
{
    std::vector<UINT> r;
    for (const auto& [id, b] : m_mapBefehle)
        r.push_back(id);
    return r;
}

void CBefehlsRegister::SetzeHandler(UINT nID, std::function<void()> handler, std::function<bool()> aktiv,
                                    std::function<bool()> markiert)
{
    // A handler may arrive before the command's texts; the entry then starts with an empty text
    // that a later Registriere fills in.
    if (!IstRegistriert(nID))
        Registriere(nID, {});
    SBefehl& b = m_mapBefehle[nID];
    b.handler = std::move(handler);
    b.aktiv = std::move(aktiv);
    b.markiert = std::move(markiert);
    b.pAction->setCheckable(bool(b.markiert));
    AktualisiereZustaende();
}

void CBefehlsRegister::EntferneHandler(UINT nID) { SetzeHandler(nID, {}); }

bool CBefehlsRegister::HatHandler(UINT nID) const
{
    const auto it = m_mapBefehle.find(nID);
    return it != m_mapBefehle.end() && bool(it->second.handler);
}

void CBefehlsRegister::AktualisiereZustaende()
{
    for (auto& [id, b] : m_mapBefehle) {
        // Without a handler the aktiv rule is not called at all; with a handler but no rule the
        // command is enabled.
        const bool bAktiv = b.handler && (!b.aktiv || b.aktiv());
        if (b.pAction->isEnabled() != bAktiv)
            b.pAction->setEnabled(bAktiv);
        if (b.markiert) {
            // setChecked does not emit triggered, so correcting the mark here cannot run the
            // command again.
            const bool bMarkiert = b.markiert();
            if (b.pAction->isChecked() != bMarkiert)
                b.pAction->setChecked(bMarkiert);
        }
    }
}

bool CBefehlsRegister::Ausfuehren(UINT nID)
{
    const auto it = m_mapBefehle.find(nID);
    // The rule is asked afresh, because the action's enabled state dates from the last refresh and
    // may be out of date.
    if (it == m_mapBefehle.end() || !it->second.handler || (it->second.aktiv && !it->second.aktiv()))
        return false;
    Ausloesen(nID);
    return true;
}

void CBefehlsRegister::Ausloesen(UINT nID)
{
    const auto it = m_mapBefehle.find(nID);
    if (it == m_mapBefehle.end() || !it->second.handler)
        return;
    // a checkable action toggles itself on a click; the check rule decides
    const std::function<void()> handler = it->second.handler; // may replace itself
    // Running the copy keeps the function alive even if the handler calls SetzeHandler or
    // EntferneHandler for its own command.
    handler();
    // Refreshed before the signal, so receivers of Ausgefuehrt already see the new states.
    AktualisiereZustaende();
    emit Ausgefuehrt(nID);
}

std::string CBefehlsRegister::Text(UINT nID) const
{
    const auto it = m_mapBefehle.find(nID);
    return it == m_mapBefehle.end() ? std::string() : it->second.strText;
}

std::string CBefehlsRegister::Prompt(UINT nID) const
{
    const auto it = m_mapBefehle.find(nID);
    if (it == m_mapBefehle.end())
        return {};
    const std::string& p = it->second.strPrompt;
    // Without a line feed find returns npos, and substr then yields the whole prompt.
    return p.substr(0, p.find('\n'));
}

std::string CBefehlsRegister::Tooltip(UINT nID) const
{
    const auto it = m_mapBefehle.find(nID);
    if (it == m_mapBefehle.end())
        return {};
    const std::string& p = it->second.strPrompt;
    const size_t n = p.find('\n');
    return n == std::string::npos ? std::string() : p.substr(n + 1);
}

QIcon CBefehlsRegister::Bild(UINT nID) const
{
    const auto it = m_mapBefehle.find(nID);
    return it == m_mapBefehle.end() ? QIcon() : it->second.bild;
}

bool CBefehlsRegister::HatBild(UINT nID) const { return !Bild(nID).isNull(); }

void CBefehlsRegister::UebersetzeHinweise(const std::function<std::string(UINT, const std::string&)>& uebersetze)
{
    for (auto& [id, b] : m_mapBefehle) {
        // Translates from the stored prompt, not from the tip on display, so the language can be
        // switched repeatedly. The result lives only in the action: a later Registriere puts the
        // registered text back.
        b.pAction->setStatusTip(fromAnsi(uebersetze(id, Prompt(id))));
        b.pAction->setToolTip(fromAnsi(Tooltip(id)));
    }
}
