#pragma once
// Small helpers of the shape, flakiness and crushed-surface dialog tests.
#include <QDialog>
#include <QString>

#include <cstdlib>
#include <string>

namespace kftest
{
// Saves the dialog as a picture when ZELVO_BILDER names a folder.
inline void Bild(QDialog& dlg, const char* name)
{
    const char* ziel = std::getenv("ZELVO_BILDER");
    if (!ziel)
        return;
    dlg.show();
    dlg.grab().save(QString::fromUtf8(ziel) + "/" + name + ".png");
}

// An "@"-list of n entries, the given ones first.
inline std::string Liste(std::initializer_list<const char*> a, int n)
{
    std::string s;
    int i = 0;
    for (const char* t : a) {
        s += std::string(t) + "@";
        ++i;
    }
    for (; i < n; ++i)
        s += "@";
    return s;
}
} // namespace kftest
