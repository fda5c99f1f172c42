#include "platform/fenster/QtSprache.h"

#include "platform/Pfad.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

namespace
{
std::unique_ptr<QTranslator>& Uebersetzer()
{
    static std::unique_ptr<QTranslator> p;
    return p;
}

QLocale OrtFuer(const std::string& code)
{
    if (code == "de")
        return QLocale(QLocale::German, QLocale::Germany);
    if (code == "en")
        return QLocale(QLocale::English, QLocale::UnitedKingdom);
    return QLocale(QString::fromLatin1(code.c_str()));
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
    // the language code comes from zelvo.ini: only letters make a file or locale name here
    for (char c : code)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')))
            return false;
    // Qt's locale follows the program's language, not the system's: page set-up and printer
    // measure in millimetres, numbers and paper names are German while the program is
    QLocale::setDefault(OrtFuer(code));
    if (code == "en")
        return true; // Qt's own texts are English
    const QString pfad =
        ordner.empty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : PfadZuQt(ordner);
    auto pNeu = std::make_unique<QTranslator>();
    if (!pNeu->load(QStringLiteral("qtbase_") + QString::fromLatin1(code.c_str()), pfad))
        return false;
    QCoreApplication::installTranslator(pNeu.get());
    pAlt = std::move(pNeu);
    return true;
}
