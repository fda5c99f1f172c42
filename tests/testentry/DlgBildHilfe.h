#pragma once
// Saves a grab of a dialog under $ZELVO_BILDER/<name>.png when that variable is set.
#include <QDialog>
#include <QString>

#include <cstdlib>

inline void SpeichereDlgBild(QDialog& dlg, const char* name)
{
    const char* ziel = std::getenv("ZELVO_BILDER");
    if (!ziel)
        return;
    dlg.show();
    dlg.grab().save(QString::fromUtf8(ziel) + "/" + name + ".png");
}
