/*
 * Fetches two initial masses from the sieving field of a test, or tells the user that they are
 * missing.
 */
#include "testentry/gemeinsam/SiebungsEinwaagen.h"

#include "platform/fenster/UiServices.h"
#include "records/Sprache.h"
#include "records/Versuch.h"

std::optional<std::array<std::string, 2>> SiebungsEinwaagen(const CVersuch* pVersuch, UINT nTextKeineDaten)
{
    // A null test gives empty texts and so takes the same path as a record without sieving data.
    const std::string e4050 = pVersuch ? pVersuch->GetFeldTeil(27, 2) : std::string();
    const std::string e31540 = pVersuch ? pVersuch->GetFeldTeil(27, 1) : std::string();
    if (e4050.empty() || e31540.empty()) {
        ZMessageBox(TranslateMsg(nTextKeineDaten, "Es sind noch keine Siebungsdaten vorhanden!"),
                    MB_OK | MB_ICONEXCLAMATION, nullptr, TranslateMsg(5232, "Keine Daten vorhanden"));
        return std::nullopt;
    }
    return std::array<std::string, 2>{e4050, e31540};
}
