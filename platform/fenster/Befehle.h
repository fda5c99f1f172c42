#pragma once
// The command registry: one QAction per command id, shared by the menu, the toolbar and
// the accelerators; it also keeps the status-bar prompt of each command and its toolbar
// picture, which dialogs opened for the command show as their icon. A command runs its
// handler; a command without handler is disabled, as the framework did. Qt has no idle
// pass, so the enabling rules run when AktualisiereZustaende is called (after selection
// changes and after every command).
#include "platform/WinTypes.h"

#include <QIcon>
#include <QKeySequence>
#include <QList>
#include <QObject>

#include <functional>
#include <map>
#include <string>
#include <vector>

class QAction;

class CBefehlsRegister : public QObject
{
    Q_OBJECT
public:
    CBefehlsRegister();
    ~CBefehlsRegister() override;

    // Registers a command (again: updates text, prompt, picture and keys). text is the
    // menu text with '&' and an optional "\t" shortcut text; prompt is "status text\ntooltip".
    QAction* Registriere(UINT nID, const std::string& text, const std::string& prompt = {}, const QIcon& bild = {},
                         const QList<QKeySequence>& tasten = {});
    bool IstRegistriert(UINT nID) const;
    QAction* Action(UINT nID) const; // nullptr when unknown
    std::vector<UINT> Befehle() const;

    // The handler of a command, with its enabling and check rules (empty: always enabled,
    // never checked). Setting an empty handler removes it.
    void SetzeHandler(UINT nID, std::function<void()> handler, std::function<bool()> aktiv = {},
                      std::function<bool()> markiert = {});
    void EntferneHandler(UINT nID);
    bool HatHandler(UINT nID) const;

    // Runs every enabling and check rule.
    void AktualisiereZustaende();
    // Runs the command as the menu would: only when it has a handler and is enabled.
    bool Ausfuehren(UINT nID);

    // German texts as registered.
    std::string Text(UINT nID) const;
    std::string Prompt(UINT nID) const;  // status-bar text (before "\n")
    std::string Tooltip(UINT nID) const; // after "\n"
    // Toolbar picture; a null icon when the command has none.
    QIcon Bild(UINT nID) const;
    bool HatBild(UINT nID) const;

    // Applies a text translator (id, German text) -> text to the prompts and tooltips
    // (menu texts are translated with the menu).
    void UebersetzeHinweise(const std::function<std::string(UINT, const std::string&)>& uebersetze);

signals:
    // After a command ran (the frame then runs the enabling rules).
    void Ausgefuehrt(UINT nID);

private:
    struct SBefehl
    {
        QAction* pAction = nullptr;
        std::string strText, strPrompt;
        QIcon bild;
        std::function<void()> handler;
        std::function<bool()> aktiv, markiert;
    };
    std::map<UINT, SBefehl> m_mapBefehle;
    void Ausloesen(UINT nID);
};

// The registry of the process.
CBefehlsRegister& BefehlsRegister();
