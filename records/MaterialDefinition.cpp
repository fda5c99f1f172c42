#include "records/MaterialDefinition.h"

#include "platform/Zahl.h"
#include "records/Anforderungen.h"
#include "records/Sprache.h"
#include "records/StrHelfer.h"

#include <algorithm>

namespace
{

std::string Gruppe(const std::string& text, int n)
{
    return StrGetGeklammert(text, "{", "}", n);
}

// The keys of the Materialdefinitionstext in the order of the line.
const char* const kGruppe1[] = {"ID", "BEZEICHNUNG", "SIEBTURM", "WTS", "CTIME", "MTIME"};
const char* const kGruppe2[] = {"ANZ_SIEBUNGEN", "X_VON", "X_BIS"};
const char* const kGruppe3[] = {"SPEZ_1", "SPEZ_2", "SPEZ_3", "GRUNDPR", "GRUNDPRDAT"};

const char* const kEN13450 = "DIN EN 13450 / DBS 918061";
const char* const kDBS918061 = "DBS 918 061";

// Position of the marker in the name when it stands after the first character, else -1.
int MarkeNachAnfang(const std::string& bezeichnung, const char* marke)
{
    const size_t k = bezeichnung.find(marke);
    return (k == std::string::npos || k == 0) ? -1 : int(k);
}

} // namespace

bool CMaterialDefinition::LeseText(const std::string& text)
{
    const std::string g1 = Gruppe(text, 1), g2 = Gruppe(text, 2), g3 = Gruppe(text, 3);
    for (int i = 0; i < 6; ++i)
        m_mapWerte[kGruppe1[i]] = StrGetFeld(g1, '|', i);
    for (int i = 0; i < 3; ++i)
        m_mapWerte[kGruppe2[i]] = StrGetFeld(g2, '|', i);
    for (int i = 0; i < 5; ++i)
        m_mapWerte[kGruppe3[i]] = StrGetFeld(g3, '|', i);
    m_mapWerte["SIEBANFORDERUNGEN"] = Gruppe(text, 4);
    m_mapWerte["NEBENPRUEFUNGEN"] = Gruppe(text, 5);
    m_mapWerte["SIEBANFLINIEN"] = Gruppe(text, 6);

    if (m_mapWerte["CTIME"].empty())
        m_mapWerte["CTIME"] = GetErstellzeitAusID(m_mapWerte["ID"]);
    AktualisiereSpezifikation();
    return true;
}

std::string CMaterialDefinition::GetText() const
{
    auto liste = [this](const char* const* keys, int n) {
        std::string r;
        for (int i = 0; i < n; ++i) {
            if (i)
                r += '|';
            r += GetWert(keys[i]);
        }
        return r;
    };
    return "{0}{" + liste(kGruppe1, 6) + "}{" + liste(kGruppe2, 3) + "}{" + liste(kGruppe3, 5) + "}{" +
           GetWert("SIEBANFORDERUNGEN") + "}{" + GetWert("NEBENPRUEFUNGEN") + "}{" + GetWert("SIEBANFLINIEN") + "}";
}

std::string CMaterialDefinition::GetWert(const std::string& key) const
{
    auto it = m_mapWerte.find(key);
    return it == m_mapWerte.end() ? std::string() : it->second;
}

std::string CMaterialDefinition::GetNebenpruefung(const std::string& versuchsart) const
{
    return GetNebenpruefungAusGruppe(GetWert("NEBENPRUEFUNGEN"), versuchsart);
}

void CMaterialDefinition::AktualisiereSpezifikation()
{
    std::string bezeichnung = GetWert("BEZEICHNUNG"), spez1 = GetWert("SPEZ_1"), spez2 = GetWert("SPEZ_2"),
                spez3 = GetWert("SPEZ_3"), ctime = GetWert("CTIME");
    if (LeiteSpezifikationAb(GetWert("ID"), bezeichnung, spez1, spez2, spez3, ctime)) {
        m_mapWerte["BEZEICHNUNG"] = bezeichnung;
        m_mapWerte["SPEZ_1"] = spez1;
        m_mapWerte["SPEZ_2"] = spez2;
        m_mapWerte["SPEZ_3"] = spez3;
        m_mapWerte["CTIME"] = ctime;
    }
}

bool LeiteSpezifikationAb(const std::string& id, std::string& bezeichnung, std::string& spez1, std::string& spez2,
                          std::string& spez3, std::string& ctime)
{
    bool bGeaendert = false;
    const std::string p = id.substr(0, 14);

    if (spez1.empty() && bezeichnung.find("Gleisschotter") != std::string::npos) {
        spez1 = "Gleisschotter";
        bGeaendert = true;
    }
    if (p == "SDM-DBDBDB-BK-") {
        spez1 = "Brechkorn";
        bGeaendert = true;
    } else if (p == "SDM-DBDBDB-RK-") {
        spez1 = "Rundkorn";
        bGeaendert = true;
    } else if (p == "SDM-DBDBDB-RC-") {
        spez1 = "Recycling";
        bGeaendert = true;
    }
    if (spez2.empty() && p == "SDM-DBDBDB-GS-") {
        const int nr = ZahlAtoi(id.substr(14));
        if (nr >= 1 && nr <= 6) {
            spez2 = kEN13450;
            bGeaendert = true;
        }
    }
    if (spez3.empty() && (p == "SDM-DBDBDB-BK-" || p == "SDM-DBDBDB-RK-" || p == "SDM-DBDBDB-RC-" ||
                          p == "SDM-DBDBDB-GSR" || p == "SDM-DBDBDB-GS-")) {
        spez3 = "Werkseigene Produktionskontrolle";
        bGeaendert = true;
    }

    int k;
    if ((k = MarkeNachAnfang(bezeichnung, "*3* DIN EN 13450 / DBS 918061 August 2006")) > 0) {
        spez2 = bezeichnung.substr(size_t(k) + 4, 25);
        bezeichnung.resize(size_t(k));
        ctime = "2006-08-01";
        bGeaendert = true;
    } else if ((k = MarkeNachAnfang(bezeichnung, kEN13450)) > 0) {
        spez2 = bezeichnung.substr(size_t(k), 25);
        bezeichnung.resize(size_t(k));
        bGeaendert = true;
    } else if ((k = MarkeNachAnfang(bezeichnung, "*2* DBS 918 061 August 2006")) > 0) {
        spez2 = kDBS918061;
        bezeichnung.resize(size_t(k));
        ctime = "2006-08-01";
        bGeaendert = true;
    } else if ((k = MarkeNachAnfang(bezeichnung, kDBS918061)) > 0) {
        spez2 = kDBS918061;
        bezeichnung.resize(size_t(k));
        bGeaendert = true;
    }

    if (id.compare(0, 13, "SDM-DBDBDB-GS") == 0 && id.size() >= 13) {
        size_t k2 = bezeichnung.find("*3*");
        if (k2 == std::string::npos)
            k2 = bezeichnung.find("*2*");
        if (k2 != std::string::npos && k2 > 0) {
            bezeichnung.resize(k2);
            bGeaendert = true;
        }
    }
    return bGeaendert;
}

std::string GetErstellzeitAusID(const std::string& id)
{
    const std::string c = StrGetFeld(id, '-', 1);
    if (c.size() != 15)
        return {};
    return "20" + c.substr(0, 2) + "-" + c.substr(2, 2) + "-" + c.substr(4, 2) + " " + c.substr(6, 2) + ":" +
           c.substr(8, 2);
}

std::string GetVersuchsartName(const std::string& versuchsart)
{
    static const struct {
        const char* key;
        const char* name;
        UINT id;
    } namen[] = {
        {"VA_GRUND", "Grunddaten", 5001},
        {"VA_SIEBL", "Sieblinie", 5002},
        {"VA_KORNF", "Kornform", 5003},
        {"VA_PLATT", "Plattigkeit", 5004},
        {"VA_ORGAN", "Stoffe org. Urspr.", 5005},
        {"VA_BRUCH", "Bruchflächigkeit", 5006},
        {"VA_PETRO", "Petrographie", 5007},
        {"VA_RCZUS", "stoffl. Zusammens.", 5008},
        {"VA_WASSERG", "Wassergehalt", 5009},
        {"VA_FLIESSK", "Fließkoeffizient", 5010},
        {"VA_ALKALI", "Alkali", 5011},
        {"VA_ROHDI", "Rohdichte", 5012},
        {"VA_WBS", "Wasserbausteine", 5013},
        {"VA_100MM", "Länge > 100 mm", 5014},
        {"VA_UWERT", "U-Wert", 7245},
        {"VA_SANDEQ", "Sandäquivalent", 7502},
    };
    for (const auto& n : namen) {
        if (versuchsart == n.key)
            return TranslateMsg(n.id, n.name);
    }
    return versuchsart;
}

std::string GetVergleichszeichen(const std::string& anforderung)
{
    static const char* const zeichen[][2] = {{"_LE", "<="}, {"_LT", "<"}, {"_GE", ">="}, {"_GT", ">"}};
    for (const auto& z : zeichen) {
        if (anforderung.find(z[0]) != std::string::npos)
            return z[1];
    }
    return {};
}

std::string ErsetzeFormatMarken(std::string& label)
{
    std::string r = "n";
    for (size_t i = 0; i + 3 <= label.size(); ++i) {
        const char c = label[i + 1];
        if (label[i] == '<' && (c == 'n' || c == 't' || c == 'h') && label[i + 2] == '>')
            r += c;
    }
    StrReplace(label, "<t>", "@");
    StrReplace(label, "<n>", "@");
    StrReplace(label, "<h>", "@");
    StrReplace(label, "<k>", ",");
    return r;
}

std::string CMaterialDefinition::GetAnforderungszeile() const
{
    return ErzeugeAnforderungszeile(GetWert("BEZEICHNUNG"), GetWert("ID"));
}

std::string CMaterialDefinition::ErzeugeAnforderungszeile(const std::string& bezeichnung, const std::string& id)
{
    // Columns 0-8, then the limit columns 9-99 as a new test starts them.
    static const char* const kRest =
        ";;;;;;;;;;;;;;;;;;;#;;#;#;#;#;;#;#;;#;#;;#;#;;#;#;;#;#;;#;#;;#;;#;#;;#;;#;#;;#;#;#;#;#;#;#;#;#;#;#;#;#;#;#;#;"
        "#;#;#;#;#;#;#;#;#;#;#;#;#;#;#;#;#;#;#;#;#;#";
    auto ohneTrenner = [](std::string text) {
        std::replace(text.begin(), text.end(), ';', ',');
        return text;
    };
    return "SDM;;" + ohneTrenner(bezeichnung) + ";;;;;;[" + ohneTrenner(id) + "]" + kRest;
}
