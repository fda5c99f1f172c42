// Test helper standing in for the suite's mixture program: it notes each argument it was
// started with, one per line, in "aufrufe.txt" beside itself, and ends.
#include "platform/Datei.h"

#include <string>

int main(int argc, char** argv)
{
    const std::string protokoll = PfadVerbinden(OrdnerVon(argv[0]), "aufrufe.txt");
    std::string inhalt;
    LeseDatei(protokoll, inhalt);
    for (int i = 1; i < argc; ++i)
        inhalt += std::string(argv[i]) + "\n";
    return SchreibeDateiAtomar(protokoll, inhalt) ? 0 : 1;
}
