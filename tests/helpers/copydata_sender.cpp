// Test helper: sends one copy-data message to the receiver named in ZELVO_COPYDATA,
// as a separate program of the suite does. Arguments: number, text. Prints the result.
#include "platform/CopyData.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const char* name = std::getenv("ZELVO_COPYDATA");
    if (!name || argc < 3)
        return 2;
    long ergebnis = 0;
    if (!SendCopyData(name, std::strtoul(argv[1], nullptr, 10), argv[2], &ergebnis))
        return 1;
    std::printf("%ld\n", ergebnis);
    return 0;
}
