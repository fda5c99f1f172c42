/*
 * Switches the language of Qt's own texts and the default locale, and reads the effect back from
 * freshly built widgets, direct translations and formatted numbers. Both settings belong to the
 * whole process, so each test holds a guard that returns to English when it ends. The return value
 * of SetzeQtSprache tells whether the texts could be switched; the locale follows the language
 * even when it reports failure.
 */
#include "platform/fenster/QtSprache.h"

#include <QCoreApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLibraryInfo>
#include <QLocale>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPushButton>
#include <gtest/gtest.h>

namespace
{
// Builds a new box on each call, so the label is made under the language set at that moment. The
// text may hold an ampersand for the shortcut key, which callers strip.
QString Abbrechen()
{
    QDialogButtonBox knoepfe(QDialogButtonBox::Cancel);
    return knoepfe.button(QDialogButtonBox::Cancel)->text();
}

// Works in the destructor so that English also comes back when a failed ASSERT leaves the test
// early.
struct SSpracheZurueck {
    ~SSpracheZurueck() { SetzeQtSprache("en"); }
};

TEST(QtSprache, DeutschUndZurueckZuEnglisch)
{
    const QString ordner = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!QFile::exists(ordner + QStringLiteral("/qtbase_de.qm")))
        GTEST_SKIP() << "qtbase_de.qm missing (package qt6-translations-l10n, installed by .ci/setup)";
    SSpracheZurueck zurueck;
    ASSERT_TRUE(SetzeQtSprache("de"));
    EXPECT_EQ(QString(Abbrechen()).remove(QLatin1Char('&')), QStringLiteral("Abbrechen"));
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Suchen in:"));
    EXPECT_EQ(QCoreApplication::translate("QPrintPreviewDialog", "Print Preview"), QStringLiteral("Druckvorschau"));
    // empty is the program's own language, German
    ASSERT_TRUE(SetzeQtSprache(""));
    EXPECT_EQ(QString(Abbrechen()).remove(QLatin1Char('&')), QStringLiteral("Abbrechen"));
    // English follows the switch
    EXPECT_TRUE(SetzeQtSprache("en"));
    EXPECT_EQ(QString(Abbrechen()).remove(QLatin1Char('&')), QStringLiteral("Cancel"));
}

TEST(QtSprache, OhneDateiBleibtQtEnglischUndLaeuftWeiter)
{
    SSpracheZurueck zurueck;
    EXPECT_FALSE(SetzeQtSprache("de", "/nicht/da"));
    EXPECT_EQ(QString(Abbrechen()).remove(QLatin1Char('&')), QStringLiteral("Cancel"));
    EXPECT_FALSE(SetzeQtSprache("../x")); // no file name made of a stored text
    EXPECT_FALSE(SetzeQtSprache("xx"));   // a language Qt has no file for
    EXPECT_EQ(QString(Abbrechen()).remove(QLatin1Char('&')), QStringLiteral("Cancel"));
}
// What the page set-up dialog measures in, as it opens.
QString SeitenEinheit()
{
    QPrinter drucker;
    QPageSetupDialog dlg(&drucker);
    const auto* pEinheit = dlg.findChild<QComboBox*>(QStringLiteral("unitCombo"));
    // The combo box is found by the object name Qt gives it inside the dialog. If it is missing,
    // "?" fails the caller's check with a readable text instead of a null access.
    return pEinheit ? pEinheit->currentText() : QStringLiteral("?");
}

TEST(QtSprache, OrtFolgtDerSpracheDesProgramms)
{
    SSpracheZurueck zurueck;
    // German whatever the system says, also without Qt's translation file
    for (const char* code : {"de", ""}) {
        // The result is not checked: the folder does not exist, so no texts load, and just the
        // locale is of interest here.
        SetzeQtSprache(code, "/nicht/da");
        EXPECT_EQ(QLocale().language(), QLocale::German) << code;
        EXPECT_EQ(QLocale().measurementSystem(), QLocale::MetricSystem) << code;
        EXPECT_EQ(QLocale().toString(1894.2, 'f', 1), QStringLiteral("1.894,2")) << code;
        EXPECT_TRUE(SeitenEinheit().contains(QStringLiteral("(mm)"))) << SeitenEinheit().toStdString();
    }
    SetzeQtSprache("en");
    EXPECT_EQ(QLocale().language(), QLocale::English);
    EXPECT_EQ(QLocale().toString(1894.2, 'f', 1), QStringLiteral("1,894.2"));
}

} // namespace
