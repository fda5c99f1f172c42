#pragma once
// The verdict of one result against its requirement as the record keeps it: the status digit
// ("0" nothing to judge, "1" no requirement, "8" met, "9" not met), the result with its "_*"
// mark, and its row in the requirement table.
#include <string>

// "8" for a verdict of 1 (met), "9" for 2 (not met), "1" for anything else (no requirement the
// evaluation could judge).
std::string UrteilStatus(int nUrteil);
// "0" while the value is empty (blanks count as empty), else the status of the verdict.
std::string WertStatus(const std::string& wert, int nUrteil);
// The verdict a result's label shows: BewerteAnforderung's, and 2 (not met) while no result
// stands against a requirement the dialog shows as one ("<= 35", "30-40"). The status digit
// stays "0" then (WertStatus): the label alone says that the requirement is not met yet.
int LabelUrteil(const std::string& anforderung, const std::string& wert);
// The value as a result: "_*" appended when the status is "9".
std::string MitMangelMarke(const std::string& wert, const std::string& status);
// Whether a result of this status has a row in the requirement table ("1", "8" or "9").
bool MitTabellenZeile(const std::string& status);
// The row "<label>@@<value>@<requirement as shown>@<digit>": digit "2" met, "1" not met,
// " " no requirement. For a status with MitTabellenZeile only.
std::string TabellenZeile(const std::string& label, const std::string& wert, const std::string& anforderung,
                          const std::string& status);

// A share judged against its requirement: "0" without a share, "1" without a requirement or
// with one the evaluation cannot judge ("20", "#"), else "8" met or "9" not met; nUrteil gets
// 1 met, 2 not met, else 0. A share to judge turns "_D" in the requirement into "_R" (the
// evaluation reads both alike, the field keeps "_R").
std::string AnteilStatus(std::string& anforderung, const std::string& anteil, int& nUrteil);
