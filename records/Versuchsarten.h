#pragma once
// The test-type keys ("VA_...") and the fixed orders in which the program walks them, defined
// once. Each place that needs an order names one of the arrays below.
//
// Status list (field 29 item 0 of a record): one marker per test type, "[" key ":" status "]",
// status 0 not processed, 1 data entered, 7/8 requirement met, 9 not met.
#include <array>
#include <string>
#include <string_view>

inline constexpr const char VA_GRUND[] = "VA_GRUND";
inline constexpr const char VA_SIEBL[] = "VA_SIEBL";
inline constexpr const char VA_KORNF[] = "VA_KORNF";
inline constexpr const char VA_PLATT[] = "VA_PLATT";
inline constexpr const char VA_ORGAN[] = "VA_ORGAN";
inline constexpr const char VA_BRUCH[] = "VA_BRUCH";
inline constexpr const char VA_PETRO[] = "VA_PETRO";
inline constexpr const char VA_RCZUS[] = "VA_RCZUS";
inline constexpr const char VA_WASSERG[] = "VA_WASSERG";
inline constexpr const char VA_SANDEQ[] = "VA_SANDEQ";
inline constexpr const char VA_FLIESSK[] = "VA_FLIESSK";
inline constexpr const char VA_ALKALI[] = "VA_ALKALI";
inline constexpr const char VA_ROHDI[] = "VA_ROHDI";
inline constexpr const char VA_WBS[] = "VA_WBS";
inline constexpr const char VA_100MM[] = "VA_100MM";
inline constexpr const char VA_GS_KORNFORM[] = "VA_GS_KORNFORM";
inline constexpr const char VA_GS_PLATTIGKEIT[] = "VA_GS_PLATTIGKEIT";
inline constexpr const char VA_GS_WASSER[] = "VA_GS_WASSER";
inline constexpr const char VA_GS_KRISTALL[] = "VA_GS_KRISTALL";
inline constexpr const char VA_GS_LAENGER100[] = "VA_GS_LAENGER100";
inline constexpr const char VA_GS_REINHEIT[] = "VA_GS_REINHEIT";
inline constexpr const char VA_GS_UMWELT[] = "VA_GS_UMWELT";
// Rule keys only: they name no test type of their own, but the openers' commands ask for them.
inline constexpr const char VA_REINH[] = "VA_REINH"; // field 1 item 2 is "3"
inline constexpr const char VA_KRIST[] = "VA_KRIST"; // new railway ballast
inline constexpr const char VA_UMWEL[] = "VA_UMWEL"; // recycled railway ballast
// Has a display name, but never applies to a record.
inline constexpr const char VA_UWERT[] = "VA_UWERT";

// The 22 test types in their standard order: status list, test-type rows of the main view,
// required test types of the statistics.
inline constexpr std::array<const char*, 22> g_aVersuchsarten = {
    VA_GRUND,      VA_SIEBL,       VA_KORNF,     VA_PLATT,     VA_ORGAN,       VA_BRUCH,          VA_PETRO,
    VA_RCZUS,      VA_WASSERG,     VA_SANDEQ,    VA_FLIESSK,   VA_ALKALI,      VA_ROHDI,          VA_WBS,
    VA_100MM,      VA_GS_KORNFORM, VA_GS_UMWELT, VA_GS_WASSER, VA_GS_KRISTALL, VA_GS_PLATTIGKEIT, VA_GS_LAENGER100,
    VA_GS_REINHEIT};

// The order in which the test-type list dispatches a chosen key to its opener.
inline constexpr std::array<const char*, 22> g_aVersuchsartenOeffner = {
    VA_GRUND,       VA_SIEBL,          VA_KORNF,         VA_PLATT,       VA_ORGAN,     VA_BRUCH,
    VA_PETRO,       VA_ALKALI,         VA_ROHDI,         VA_WBS,         VA_100MM,     VA_RCZUS,
    VA_WASSERG,     VA_SANDEQ,         VA_FLIESSK,       VA_GS_KORNFORM, VA_GS_UMWELT, VA_GS_WASSER,
    VA_GS_KRISTALL, VA_GS_PLATTIGKEIT, VA_GS_LAENGER100, VA_GS_REINHEIT};

// The test types a general (non-railway) record shows, in list order.
inline constexpr std::array<const char*, 15> g_aVersuchsartenAllgemein = {
    VA_GRUND,   VA_SIEBL,  VA_KORNF,   VA_PLATT,  VA_ORGAN, VA_BRUCH, VA_PETRO, VA_RCZUS,
    VA_WASSERG, VA_SANDEQ, VA_FLIESSK, VA_ALKALI, VA_ROHDI, VA_WBS,   VA_100MM};

// The test types a record with a built-in (railway) definition shows, in list order.
inline constexpr std::array<const char*, 9> g_aVersuchsartenGleisschotter = {
    VA_GRUND,       VA_SIEBL,         VA_GS_KORNFORM, VA_GS_PLATTIGKEIT, VA_GS_WASSER,
    VA_GS_KRISTALL, VA_GS_LAENGER100, VA_GS_REINHEIT, VA_GS_UMWELT};

// True for the test types that apply when the material definition lists them among its
// side tests (every key of g_aVersuchsarten except VA_GRUND and VA_SIEBL).
bool IstGelisteteVersuchsart(std::string_view key);

// Status-list helpers; CVersuch uses them on field 29 item 0.
// The status character of the key's first marker, or 0 when the list holds no marker for it.
char GetVersuchsartStatus(const std::string& liste, std::string_view key);
// Sets the key's marker to the status: appends it when missing; otherwise rewrites the first
// marker up to its closing "]" (or up to the next "[" when that comes first, so a damaged marker
// cannot swallow its neighbour) and removes every further marker of the key. The status must be
// exactly one character other than "[", "]", ":", "|" and line breaks; otherwise the list stays
// as it is and the result is false.
bool SetzeVersuchsartStatus(std::string& liste, std::string_view key, std::string_view status);
