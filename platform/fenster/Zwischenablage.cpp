/*
 * Passes text to and from Qt's clipboard, converting encoding and line breaks on the way.
 */
#include "platform/fenster/Zwischenablage.h"

#include "platform/Ansi.h"

#include <QClipboard>
#include <QGuiApplication>

bool SetzeZwischenablageText(const std::string& text)
{
    // The cast gives null both without an application object and for a plain QCoreApplication,
    // which has no clipboard.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return false;
    QClipboard* cb = QGuiApplication::clipboard();
    if (!cb)
        return false;
    QString s = fromAnsi(text);
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    cb->setText(s);
    return true;
}

std::string HoleZwischenablageText()
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return {};
    QClipboard* cb = QGuiApplication::clipboard();
    if (!cb)
        return {};
    const std::string roh = toAnsi(cb->text());
    std::string r;
    r.reserve(roh.size());
    for (size_t i = 0; i < roh.size(); ++i) {
        // Looks back in the input, so an existing CR LF stays single: "a\r\nb\nc" becomes
        // "a\r\nb\r\nc".
        if (roh[i] == '\n' && (i == 0 || roh[i - 1] != '\r'))
            r.push_back('\r');
        r.push_back(roh[i]);
    }
    return r;
}
