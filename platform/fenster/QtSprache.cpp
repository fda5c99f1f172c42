#include "platform/fenster/QtSprache.h"

#include "platform/Pfad.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace
{
std::unique_ptr<QTranslator>& Uebersetzer()
{
    static std::unique_ptr<QTranslator> p;
    return p;
}
} // namespace

bool SetzeQtSprache(const std::string& sprachcode, const std::string& ordner)
{
    std::unique_ptr<QTranslator>& pAlt = Uebersetzer();
    if (pAlt) {
        QCoreApplication::removeTranslator(pAlt.get());
        pAlt.reset();
    }
    const std::string code = sprachcode.empty() ? "de" : sprachcode;
    if (code == "en")
        return true; // Qt's own texts are English
    const QString pfad =
        ordner.empty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : PfadZuQt(ordner);
    auto pNeu = std::make_unique<QTranslator>();
    // the language code comes from zelvo.ini: only letters make a file name here
    for (char c : code)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')))
            return false;
    if (!pNeu->load(QStringLiteral("qtbase_") + QString::fromLatin1(code.c_str()), pfad))
        return false;
    QCoreApplication::installTranslator(pNeu.get());
    pAlt = std::move(pNeu);
    return true;
}
