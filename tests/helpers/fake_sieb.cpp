// Test helper standing in for the separate sieve program: it edits the exchange file it
// was started with and reports back to the main window named in ZELVO_COPYDATA.
// Arguments: path of sieb.tmp (may be empty: no file is touched), the text to send
// (default "GESPEICHERT"). Field 5 of the file gets the text "SIEB-OK"; only the first 31
// lines are written back, as the real program does.
#include "platform/CopyData.h"
#include "platform/Datei.h"

#include <QCoreApplication>
#include <cstdlib>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const char* name = std::getenv("ZELVO_COPYDATA");
    if (!name)
        return 2;
    const std::string pfad = argc > 1 ? argv[1] : "";
    const std::string text = argc > 2 ? argv[2] : "GESPEICHERT";
    if (!pfad.empty()) {
        std::vector<std::string> zeilen;
        if (!LeseTextZeilen(pfad, zeilen) || zeilen.size() < 31)
            return 3;
        zeilen.resize(31);
        zeilen[5] = "05~SIEB-OK";
        if (!SchreibeTextZeilen(pfad, zeilen))
            return 4;
    }
    // the message carries its terminating zero, as the original's did
    return SendCopyData(name, 0, text + std::string(1, '\0')) ? 0 : 1;
}
