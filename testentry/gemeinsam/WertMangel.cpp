/*
 * Classifies stored or typed number texts by what is wrong with them, and turns the resulting code
 * into a message and a red field. PruefeMasse and PruefeWert also normalise the text they check,
 * while MassenMangel and WertMangel leave it untouched. A dialog hands the code to MarkiereMangel,
 * which gets the wording from MangelText.
 */
#include "testentry/gemeinsam/WertMangel.h"

#include "platform/Ansi.h"
#include "platform/Zahl.h"
#include "records/QxDialog.h"
#include "records/Sprache.h"
#include "records/StrHelfer.h"

#include <cmath>

int MassenMangel(const std::string& text)
{
    switch (LiesGespeicherteZahl(text)) {
    case EGespeicherteZahl::Beschaedigt:
        return MANGEL_KEINE_ZAHL;
    case EGespeicherteZahl::Negativ:
        return MANGEL_NEGATIV;
    default:
        return MANGEL_KEINE;
    }
}

int WertMangel(const std::string& text)
{
    // Only the code for a negative number differs from that of a mass, so that the message speaks
    // of a value instead.
    const int n = MassenMangel(text);
    return n == MANGEL_NEGATIV ? MANGEL_WERT_NEGATIV : n;
}

namespace
{
// The fault is determined by the caller from the text as it was before normalising.
int Normiert(std::string& text, int n, int nMangel)
{
    // A text that is no number stays as it is, so the user can see what has to be corrected; a
    // negative number is still brought to n decimals.
    if (nMangel != MANGEL_KEINE_ZAHL)
        NormiereZahlText(text, n);
    return nMangel;
}
} // namespace

int PruefeMasse(std::string& text, int n) { return Normiert(text, n, MassenMangel(text)); }

int PruefeWert(std::string& text, int n) { return Normiert(text, n, WertMangel(text)); }

// Swaps a fault for its print-only counterpart, whose message says that the test is judged without
// the value. Both negative codes become one; other codes, including the one for no fault, pass
// through unchanged.
int NurGedruckterWert(int nMangel)
{
    switch (nMangel) {
    case MANGEL_KEINE_ZAHL:
        return MANGEL_NUR_DRUCK_KEINE_ZAHL;
    case MANGEL_NEGATIV:
    case MANGEL_WERT_NEGATIV:
        return MANGEL_NUR_DRUCK_NEGATIV;
    default:
        return nMangel;
    }
}

std::string MangelText(int nMangel)
{
    switch (nMangel) {
    case MANGEL_KEINE_ZAHL:
        return TranslateMsg(7460, "Der gespeicherte Wert ist keine Zahl. Die Prüfung wird nicht bewertet, bis er "
                                  "korrigiert ist.");
    case MANGEL_NEGATIV:
        return TranslateMsg(7461, "Eine Masse kann nicht negativ sein. Die Prüfung wird nicht bewertet, bis sie "
                                  "korrigiert ist.");
    case MANGEL_TROCKEN_NULL:
        return TranslateMsg(7462, "Die trockene Probe braucht eine Masse über 0. Ohne sie gibt es keinen "
                                  "Wassergehalt.");
    case MANGEL_UEBER_M0:
        return TranslateMsg(7463, "M1 und die verworfenen Massen sind zusammen größer als M0: die Massen "
                                  "widersprechen sich. Die Prüfung wird nicht bewertet.");
    case MANGEL_TEIL_UEBER_GANZEM:
        return TranslateMsg(7464, "Diese Masse ist größer als die Masse, von der sie ein Teil ist: die Massen "
                                  "widersprechen sich. Die Prüfung wird nicht bewertet.");
    case MANGEL_WERT_NEGATIV:
        return TranslateMsg(7465, "Der Wert kann nicht negativ sein. Die Prüfung wird nicht bewertet, bis er "
                                  "korrigiert ist.");
    case MANGEL_H2_UEBER_H1:
        return TranslateMsg(7466, "h2 ist größer als h1, die Höhe, von der es ein Teil ist: die Werte widersprechen "
                                  "sich. Die Prüfung wird nicht bewertet.");
    case MANGEL_NUR_DRUCK_KEINE_ZAHL:
        return TranslateMsg(7470, "Der gespeicherte Wert ist keine Zahl. Er wird nicht gedruckt; die Prüfung wird "
                                  "ohne ihn bewertet.");
    case MANGEL_NUR_DRUCK_NEGATIV:
        return TranslateMsg(7471, "Der Wert kann nicht negativ sein. Er wird nicht gedruckt; die Prüfung wird ohne "
                                  "ihn bewertet.");
    // No fault, like an unknown code, has an empty reason.
    default:
        return {};
    }
}

void MarkiereMangel(CqxDialog& dlg, int nID, int nMangel)
{
    // The condition is passed along instead of skipping the call, so a field whose fault has gone
    // is updated too.
    dlg.SetzeFarbe(UINT(nID), RGB(255, 0, 0), nMangel != MANGEL_KEINE);
    // the reason as tooltip and in the status line; a typed text that is no number keeps the
    // reason the field gave it
    dlg.SetzeGrund(nID, MangelText(nMangel));
}
