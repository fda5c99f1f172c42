// Until the main frame exists: find the data folder, load data.db and show how many
// records were loaded.
#include "platform/Ansi.h"
#include "platform/Datei.h"
#include "records/Versuch.h"
#include "records/ZelvoApp.h"
#include "records/ZelvoDoc.h"

#include <QApplication>
#include <QLabel>
#include <clocale>

namespace
{

// The data folder: first line of datapfad.dat in the program folder, else its "data" subfolder.
std::string FindeDatenordner(const std::string& programmOrdner)
{
    std::vector<std::string> zeilen;
    if (LeseTextZeilen(PfadVerbinden(programmOrdner, "datapfad.dat"), zeilen) && !zeilen.empty()) {
        std::string pfad = LoesePfadAuf(AnsiTrim(zeilen.front()));
        while (pfad.size() > 1 && pfad.back() == '/')
            pfad.pop_back();
        if (!pfad.empty())
            return pfad;
    }
    return PfadVerbinden(programmOrdner, "data");
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");

    CZelvoApp zelvo;
    CEinstellungen& e = zelvo.m_einstellungen;
    e.m_strProgrammOrdner = toAnsi(QCoreApplication::applicationDirPath());
    e.m_strDatenpfad = FindeDatenordner(e.m_strProgrammOrdner);
    e.m_strIniPfad = PfadVerbinden(e.m_strDatenpfad, "zelvo.ini");

    CZelvoDoc doc;
    if (!doc.OnNewDocument())
        return EXIT_DATENBANK_FEHLER;
    const size_t nAnzahl = doc.m_aVersuche.size();
    for (CVersuch* p : doc.m_aVersuche)
        delete p;
    doc.m_aVersuche.clear();

    QLabel fenster(QStringLiteral("%1 Prüfungen geladen aus\n%2")
                       .arg(nAnzahl)
                       .arg(fromAnsi(PfadVerbinden(e.m_strDatenpfad, "data.db"))));
    fenster.setWindowTitle(QStringLiteral("zelvo"));
    fenster.setMargin(24);
    fenster.show();
    const int rc = app.exec();
    doc.OnCloseDocument();
    return rc;
}
