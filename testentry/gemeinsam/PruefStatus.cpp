/*
 * Translates a numeric verdict into the status digit, label state, result mark and table row that
 * belong to it. The functions keep no state; the digit from WertStatus or AnteilStatus is what
 * MitMangelMarke, MitTabellenZeile and TabellenZeile expect.
 */
#include "testentry/gemeinsam/PruefStatus.h"

#include "platform/Ansi.h"
#include "records/Anforderungen.h"
#include "records/StrHelfer.h"

std::string UrteilStatus(int nUrteil) { return nUrteil == 1 ? "8" : nUrteil == 2 ? "9" : "1"; }

std::string WertStatus(const std::string& wert, int nUrteil)
{
    if (AnsiTrim(wert).empty())
        return "0";
    return UrteilStatus(nUrteil);
}

int LabelUrteil(const std::string& anforderung, const std::string& wert)
{
    // a text shown without operator or range ("20", "#") is no requirement, with or without a result
    if (wert.empty())
        return FormatAnforderungText(anforderung, 1).empty() ? 0 : 2;
    return BewerteAnforderung(anforderung, wert);
}

std::string MitMangelMarke(const std::string& wert, const std::string& status)
{
    return wert + (status == "9" ? "_*" : "");
}

bool MitTabellenZeile(const std::string& status) { return status == "8" || status == "9" || status == "1"; }

std::string TabellenZeile(const std::string& label, const std::string& wert, const std::string& anforderung,
                          const std::string& status)
{
    // The doubled separator leaves an empty part between label and value: a value of 5.2 with
    // status "9" ends in the digit "1".
    return label + "@@" + wert + "@" + FormatAnforderungText(anforderung, 1) + "@" +
           (status == "8" ? "2" : status == "9" ? "1" : " ");
}

std::string AnteilStatus(std::string& anforderung, const std::string& anteil, int& nUrteil)
{
    nUrteil = 0;
    if (anteil.empty())
        return "0";
    if (anforderung.empty())
        return "1";
    // Changes the caller's own text, but only once there is both a share and a requirement.
    StrReplace(anforderung, "_D", "_R");
    nUrteil = BewerteAnforderung(anforderung, anteil);
    return UrteilStatus(nUrteil);
}
