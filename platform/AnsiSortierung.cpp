/*
 * Orders texts by German rules in up to three steps: the collator, then the case-insensitive
 * comparison, then the bytes, where the first difference decides. The two comparison functions ask
 * the collator directly, while DeutscheReihenfolge computes one sort key per text and compares
 * those.
 */
#include "platform/AnsiSortierung.h"

#include "platform/Ansi.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>
#include <numeric>

namespace
{
// German whatever the system's locale: the lists are German.
const QCollator& DeutscherCollator()
{
    // Built on the first call and kept, so later comparisons do not set up a collator again.
    static const QCollator c = [] {
        QCollator k{QLocale(QLocale::German, QLocale::Germany)};
        k.setCaseSensitivity(Qt::CaseInsensitive);
        return k;
    }();
    return c;
}

int Vorzeichen(int r) { return r < 0 ? -1 : (r > 0 ? 1 : 0); }

int GleichstandAnsi(std::string_view a, std::string_view b)
{
    if (const int r = AnsiVergleicheNoCase(a, b))
        return r;
    return AnsiVergleiche(a, b);
}
} // namespace

int VergleicheDeutsch(const QString& a, const QString& b)
{
    if (const int r = DeutscherCollator().compare(a, b))
        return Vorzeichen(r);
    return GleichstandAnsi(toAnsi(a), toAnsi(b));
}

int AnsiVergleicheDeutsch(std::string_view a, std::string_view b)
{
    if (const int r = DeutscherCollator().compare(fromAnsi(a), fromAnsi(b)))
        return Vorzeichen(r);
    return GleichstandAnsi(a, b);
}

std::vector<size_t> DeutscheReihenfolge(const std::vector<std::string_view>& texte)
{
    std::vector<QCollatorSortKey> schluessel;
    schluessel.reserve(texte.size());
    for (std::string_view t : texte)
        schluessel.push_back(DeutscherCollator().sortKey(fromAnsi(t)));
    std::vector<size_t> r(texte.size());
    std::iota(r.begin(), r.end(), size_t(0));
    // Only the positions are sorted, so keys and texts keep matching indices. For {"b", "a"} the
    // result is {1, 0}: r[0] is the position of the text that comes first.
    std::stable_sort(r.begin(), r.end(), [&](size_t x, size_t y) {
        if (const int c = schluessel[x].compare(schluessel[y]))
            return c < 0;
        return GleichstandAnsi(texte[x], texte[y]) < 0;
    });
    return r;
}
