#pragma once
// Names in German order, as a reader expects them in a list. File order and keys keep the
// byte and case-insensitive comparisons of Ansi.h.
#include <QString>

#include <cstddef>
#include <string_view>
#include <vector>

// A collator, not the bytes: "Ärger" with "Arger", "Strauß" as "Strauss", letter case only
// where all else is equal. Texts the collator finds equal fall back to the case-insensitive
// and then the byte comparison, so only equal texts compare equal (<0, 0, >0).
int AnsiVergleicheDeutsch(std::string_view a, std::string_view b);
int VergleicheDeutsch(const QString& a, const QString& b);
// The positions of the texts in German order (stable: equal texts keep their order); each
// text is prepared once, so this is the way to sort long lists.
std::vector<size_t> DeutscheReihenfolge(const std::vector<std::string_view>& texte);
