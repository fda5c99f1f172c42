/*
 * Reads the colour and the comparison index from field 19, derives the conclusion from the index
 * alone and writes the field anew with its readable texts.
 */
#include "testentry/bestand/OrganModell.h"

#include "platform/Zahl.h"
#include "records/Freitext.h"
#include "records/Sprache.h"
#include "records/StrHelfer.h"

void COrganModell::Lies(const std::string& feld19)
{
    // The items after the first two are not read, since Daten builds them again.
    m_strFarbe = StrGetFeld(feld19, '|', 0);
    m_nVergleich = ZahlAtoi(StrGetFeld(feld19, '|', 1));
}

std::string COrganModell::Folgerung() const
{
    if (m_nVergleich == 0)
        return TranslateMsg(5293, "Frei von organischen Stoffen/nur unbedenkliche Mengen.");
    if (m_nVergleich == 1)
        return TranslateMsg(5294, "Weitere Beurteilung über Mörtelverfahren nötig.");
    // An index other than 0 or 1 gives no conclusion.
    return {};
}

std::string COrganModell::Daten() const
{
    // a typed "|" would shift the items after the colour
    const std::string farbe = BereinigeFreitext(m_strFarbe);
    const std::string vergleich = m_nVergleich == 0 ? TranslateMsg(5290, "heller als Farbbezugslösung")
                                                    : TranslateMsg(5291, "dunkler als Farbbezugslösung");
    // For "gelb" and 0 the field starts "gelb|0|Farbe: gelb; heller als Farbbezugslösung|" when
    // the texts are untranslated.
    return farbe + "|" + ZahlText(m_nVergleich) + "|" + TranslateMsg(5292, "Farbe") + ": " + farbe + "; " +
           vergleich + "|" + Folgerung() + "|1";
}
