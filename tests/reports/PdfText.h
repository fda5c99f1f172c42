#pragma once
// Words of a PDF with their boxes in millimetres from the page's top-left corner, read with
// pdftotext -bbox (poppler-utils), for tests of printed pages.
#include "platform/Ansi.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <string>
#include <vector>

namespace pdftest
{
struct SWort {
    std::string text; // Windows-1252
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};
using SSeite = std::vector<SWort>;

inline bool Verfuegbar()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

// The pages of the file; empty when pdftotext is missing or fails.
inline std::vector<SSeite> LeseWoerter(const QString& pdf)
{
    std::vector<SSeite> seiten;
    QTemporaryDir ordner;
    const QString html = ordner.path() + QStringLiteral("/w.html");
    if (QProcess::execute(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, html}) != 0)
        return seiten;
    QFile f(html);
    if (!f.open(QIODevice::ReadOnly))
        return seiten;
    const QString text = QString::fromUtf8(f.readAll());
    static const QRegularExpression reSeite(QStringLiteral("<page |<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" "
                                                           "xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    const double mm = 25.4 / 72.0;
    for (auto it = reSeite.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(0).startsWith(QStringLiteral("<page"))) {
            seiten.emplace_back();
            continue;
        }
        if (seiten.empty())
            continue;
        QString w = m.captured(5);
        w.replace(QStringLiteral("&amp;"), QStringLiteral("&"))
            .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&quot;"), QStringLiteral("\""));
        seiten.back().push_back({toAnsi(w), m.captured(1).toDouble() * mm, m.captured(2).toDouble() * mm,
                                 m.captured(3).toDouble() * mm, m.captured(4).toDouble() * mm});
    }
    return seiten;
}

// The first word with that text on the page, or nullptr.
inline const SWort* Finde(const SSeite& seite, const std::string& text)
{
    for (const SWort& w : seite)
        if (w.text == text)
            return &w;
    return nullptr;
}

// The page's words joined with blanks (to look for a phrase).
inline std::string Text(const SSeite& seite)
{
    std::string r;
    for (const SWort& w : seite)
        r += w.text + " ";
    return r;
}
} // namespace pdftest
