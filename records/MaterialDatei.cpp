/*
 * Supplies the material definitions as text lines: those of the user's file, followed by a fixed
 * set built here. The fixed set comes from two compact tables, whose rows GleisschotterText and
 * GemischText expand into records made of brace groups; BaueEingebauteDefinitionen arranges them
 * between heading and blank lines. LadeMaterialDefinitionen reads the file between its two markers
 * and appends the fixed set, while FuegeMaterialDefinitionenEin writes further lines into the file
 * ahead of the stop marker. The table rows are addressed by number, so their order matters.
 */
#include "records/MaterialDatei.h"

#include "platform/Ansi.h"
#include "platform/Datei.h"
#include "records/Sprache.h"
#include "records/StrHelfer.h"
#include "records/ZelvoApp.h"

namespace
{

// Stands before the id in every built-in record. Its closing dash is part of the "-BK-01" that
// BaueEingebauteDefinitionen replaces, so the copied blocks depend on it.
const char* const kPrefix = "SDM-DBDBDB-";

// Railway ballast: one pattern, varied by sieving, the limit L of the first sieve, the
// upper end U of two ranges and the set of side tests.
struct SGleisschotter {
    const char* id;
    const char* bezeichnung;
    // Chooses both the first requirement and the sieve list: true starts them at 0.063, false at
    // 0.5.
    bool bNass;
    // Used only for wet rows; a dry row gets the fixed limit 1.0_LE whatever stands here.
    const char* L;
    // Upper end of the ranges at sieves 50 and 63: 100 when true, otherwise 99.
    bool bU100;
    // Selects one of the three texts in GleisschotterText, counted from 1, so only 1 to 3 are
    // valid.
    int nNeben;
};

// Rows 0 to 17 are listed under the heading for new ballast, rows 18 to 23 under the one for
// reprocessed ballast. BaueEingebauteDefinitionen holds these bounds as plain numbers, so an added
// or moved row needs them changed as well.
const SGleisschotter kGleisschotter[] = {
    {"GS-0001", "31,5/63 Gleisschotter (neu) - Nasssiebung*3* DIN EN 13450 / DBS 918061 August 2006", true, "1.0",
     false, 1},
    {"GS-0002", "31,5/63 Gleisschotter (neu) - Trockensiebung*3* DIN EN 13450 / DBS 918061 August 2006", false, "1.0",
     false, 1},
    {"GS-0003", "31,5/63-bes.A. Gleisschotter (neu) - Nasssiebung*3* DIN EN 13450 / DBS 918061 August 2006", true,
     "0.5", false, 1},
    {"GS-0004", "31,5/63-W.v.O. Gleisschotter (neu) - Nasssiebung*3* DIN EN 13450 / DBS 918061 August 2006", true,
     "1.0", false, 1},
    {"GS-0005", "31,5/63 Gleisschotter (neu) - S - Nasssiebung*3* DIN EN 13450 / DBS 918061 August 2006", true, "1.0",
     false, 2},
    {"GS-0006", "31,5/63 Gleisschotter (neu) - S - Trockensiebung*3* DIN EN 13450 / DBS 918061 August 2006", false,
     "1.0", false, 2},
    {"GS-0007", "31,5/63 Gleisschotter (neu) - Nasssiebung*2* DBS 918 061 August 2006", true, "1.0", true, 1},
    {"GS-0008", "31,5/63 Gleisschotter (neu) - Trockensiebung*2* DBS 918 061 August 2006", false, "1.0", true, 1},
    {"GS-0009", "31,5/63-bes.A. Gleisschotter (neu) - Nasssiebung*2* DBS 918 061 August 2006", true, "0.5", true, 1},
    {"GS-0010", "31,5/63-W.v.O. Gleisschotter (neu) - Nasssiebung*2* DBS 918 061 August 2006", true, "1.0", true, 1},
    {"GS-0011", "31,5/63 Gleisschotter (neu) - S - Nasssiebung*2* DBS 918 061 August 2006", true, "1.0", true, 2},
    {"GS-0012", "31,5/63 Gleisschotter (neu) - S - Trockensiebung*2* DBS 918 061 August 2006", false, "1.0", true, 2},
    {"GS-0013", "22,4/63 Gleisschotter (neu) - Nasssiebung*2* DBS 918 061", true, "1.0", true, 1},
    {"GS-0014", "22,4/63 Gleisschotter (neu) - Trockensiebung*2* DBS 918 061", false, "1.0", true, 1},
    {"GS-0015", "22,4/63-bes.A. Gleisschotter (neu) - Nasssiebung*2* DBS 918 061", true, "0.5", true, 1},
    {"GS-0016", "22,4/63-W.v.O. Gleisschotter (neu) - Nasssiebung*2* DBS 918 061", true, "1.0", true, 1},
    {"GS-0017", "22,4/63 Gleisschotter (neu) - S - Nasssiebung*2* DBS 918 061", true, "1.0", true, 2},
    {"GS-0018", "22,4/63 Gleisschotter (neu) - S - Trockensiebung*2* DBS 918 061", false, "1.0", true, 2},
    {"GSRC-0019", "31,5/63 Gleisschotter (aufbereitet) - Nasssiebung*3* DIN EN 13450 / DBS 918061 August 2006", true,
     "1.0", false, 3},
    {"GSRC-0020", "31,5/63 Gleisschotter (aufbereitet) - Trockensiebung*3* DIN EN 13450 / DBS 918061 August 2006",
     false, "1.0", false, 3},
    {"GSRC-0021", "31,5/63 Gleisschotter (aufbereitet) - Nasssiebung*2* DBS 918 061 August 2006", true, "1.0", true, 3},
    {"GSRC-0022", "31,5/63 Gleisschotter (aufbereitet) - Trockensiebung*2* DBS 918 061 August 2006", false, "1.0", true,
     3},
    {"GSRC-0023", "22,4/63 Gleisschotter (aufbereitet) - Nasssiebung*2* DBS 918 061", true, "1.0", true, 3},
    {"GSRC-0024", "22,4/63 Gleisschotter (aufbereitet) - Trockensiebung*2* DBS 918 061", false, "1.0", true, 3},
};

// Crushed-stone mixtures. Sieve requirements as "s: r" (limit r on the passing share at
// sieve s) or "s to t: r" (band between sieves s and t on the retained share), in order.
struct SGemisch {
    const char* id;
    const char* bezeichnung;
    // Sieve sizes separated by blanks, copied unchanged into the record.
    const char* siebturm;
    // Content of the group that follows the name group, written without its braces.
    const char* gruppe2;
    // Entries must be separated by a comma and one blank, with a colon and one blank inside each,
    // because GemischAnforderungen searches for exactly these pairs.
    const char* anforderungen;
    // Already in the record's own notation with square brackets; it fills the last group.
    const char* neben;
};

// Used by row number: 0 to 7 are the current crushed-grain mixtures, which also serve as the
// pattern for two further blocks, 8 to 17 the old crushed-grain ones, 18 to 27 the old round-grain
// ones and 28 to 37 the old RC ones. Ids in the first block must begin with "BK-01", or their
// copies would keep the original id.
const SGemisch kGemische[] = {
    {"BK-0101", "KG1 (0/32)", "0.02 0.063 0.125 0.25 0.5 1 2 4 8 16 31.5 45", "1|0.02|45",
     "0.02: 3_LE, 0.063: 5_LE, 0.125: 7-17, 0.25: 12-32, 0.5: 23-43, 1: 32-53, 2: 40-60, 4: 50-71, 8: 62-82, 10: "
     "85_LE, 16: 73-92, 31.5: 85-99",
     "[VA_GS_KORNFORM|]"},
    {"BK-0102", "KG1 (0/32) nach dem Zv.", "0.02 0.063 0.125 0.25 0.5 1 2 4 8 16 31.5 45", "1|0.02|45",
     "0.02: 5_LE, 0.063: 7_LE, 0.125: 7-17, 0.25: 12-32, 0.5: 23-43, 1: 32-53, 2: 40-60, 4: 50-71, 8: 62-82, 10: "
     "85_LE, 16: 73-92, 31.5: 85-99",
     "[VA_GS_KORNFORM|]"},
    {"BK-0105", "KG2 (0/32)", "0.063 0.5 1 2 4 8 16 31.5 45", "1|0.02|45",
     "0.063: 5_LE, 0.5: 5-35, 1: 9-40, 2: 16-47, 4: 22-60, 8: 35-68, 16: 55-85, 31.5: 90-99", "[VA_GS_KORNFORM|]"},
    {"BK-0106", "KG2 (0/32) nach dem Zv.", "0.063 0.5 1 2 4 8 16 31.5 45", "1|0.063|45",
     "0.063: 7_LE, 0.5: 5-35, 1: 9-40, 2: 16-47, 4: 22-60, 8: 35-68, 16: 55-85, 31.5: 90-99", "[VA_GS_KORNFORM|]"},
    {"BK-0109", "KG2 (0/45)", "0.063 0.5 1 2 4 5.6 11.2 22.4 45 63", "1|0.063|63",
     "0.063: 5_LE, 0.5: 5-35, 1: 9-40, 2: 16-47, 5.6: 22-60, 11.2: 35-68, 22.4: 55-85, 45: 90-99", "[VA_GS_KORNFORM|]"},
    {"BK-0110", "KG2 (0/45) nach dem Zv", "0.063 0.5 1 2 4 5.6 11.2 22.4 45 63", "1|0.063|63",
     "0.063: 7_LE, 0.5: 5-35, 1: 9-40, 2: 16-47, 5.6: 22-60, 11.2: 35-68, 22.4: 55-85, 45: 90-99", "[VA_GS_KORNFORM|]"},
    {"BK-0113", "KG2 (0/56)", "0.063 0.5 1 2 4 5.6 8 11.2 16 22.4 31.5 45 56 63 80", "1|0.063|80",
     "0.063: 5_LE, 1: 5-35, 2: 9-40, 4: 16-47, 8: 22-60, 16: 35-68, 31.5: 55-85, 56: 90-99", "[VA_GS_KORNFORM|]"},
    {"BK-0114", "KG2 (0/56) nach dem Zv", "0.063 0.5 1 2 4 5.6 8 11.2 16 22.4 31.5 45 56 63 80", "1|0.063|80",
     "0.063: 7_LE, 1: 5-35, 2: 9-40, 4: 16-47, 8: 22-60, 16: 35-68, 31.5: 55-85, 56: 90-99", "[VA_GS_KORNFORM|]"},
    {"BK-0025", "KG1  ", "0.02 0.063 0.125 0.25 2.0 5.6 8.0 11.2 16.0 22.4 31.5 45.0 56.0 63.0 90.0", "1|0.02|90.0",
     "0.02: 3_LE, 0.063: 5_LE, 31.5 to 63.0: 15_LE, 0.125: 7_GE, 2.0: 40-60, 10: 85_LE", "[VA_GS_KORNFORM|]"},
    {"BK-0026", "KG1 n.d.Zv. ", "0.02 0.063 0.125 0.25 2.0 5.6 8.0 11.2 16.0 22.4 31.5 45.0 56.0 63.0 90.0",
     "1|0.02|90.0", "0.02: 5_LE, 0.063: 5_LE, 31.5 to 63.0: 15_LE, 0.125: 7_GE, 2.0: 40-60, 10: 85_LE",
     "[VA_GS_KORNFORM|]"},
    {"BK-0027", "KG1  ohne Schlämmanalyse", "0.063 0.125 0.25 2.0 5.6 8.0 11.2 16.0 22.4 31.5 45.0 56.0 63.0 90.0",
     "1|0.02|90.0", "0.063: 5_LE, 31.5 to 63.0: 15_LE, 0.125: 7_GE, 2.0: 40-60, 10: 85_LE", "[VA_GS_KORNFORM|]"},
    {"BK-0028", "KG1 n.d.Zv. ohne Schlämmanalyse",
     "0.063 0.125 0.25 2.0 5.6 8.0 11.2 16.0 22.4 31.5 45.0 56.0 63.0 90.0", "1|0.02|90.0",
     "0.063: 5_LE, 31.5 to 63.0: 15_LE, 0.125: 7_GE, 2.0: 40-60, 10: 85_LE", "[VA_GS_KORNFORM|]"},
    {"BK-1025", "KG1, eingeb. Zust. ", "0.02 0.063 0.125 0.25 2.0 5.6 8.0 11.2 16.0 22.4 31.5 45.0 56.0 63.0 90.0",
     "1|0.02|90.0", "0.02: 3_LE, 0.063: 7_LE, 31.5 to 63.0: 15_LE, 0.125: 7_GE, 2.0: 40-60, 10: 85_LE",
     "[VA_GS_KORNFORM|]"},
    {"BK-1026", "KG1, eingeb. Zust., n.d.Zv. ",
     "0.02 0.063 0.125 0.25 2.0 5.6 8.0 11.2 16.0 22.4 31.5 45.0 56.0 63.0 90.0", "1|0.02|90.0",
     "0.02: 5_LE, 0.063: 7_LE, 31.5 to 63.0: 15_LE, 0.125: 7_GE, 2.0: 40-60, 10: 85_LE", "[VA_GS_KORNFORM|]"},
    {"BK-1027", "KG1, eingeb. Zust.,  ohne Schlämmanalyse",
     "0.063 0.125 0.25 2.0 5.6 8.0 11.2 16.0 22.4 31.5 45.0 56.0 63.0 90.0", "1|0.02|90.0",
     "0.063: 7_LE, 31.5 to 63.0: 15_LE, 0.125: 7_GE, 2.0: 40-60, 10: 85_LE", "[VA_GS_KORNFORM|]"},
    {"BK-1028", "KG1, eingeb. Zust., n.d.Zv. ohne Schlämmanalyse",
     "0.063 0.125 0.25 2.0 5.6 8.0 11.2 16.0 22.4 31.5 45.0 56.0 63.0 90.0", "1|0.02|90.0",
     "0.063: 7_LE, 31.5 to 63.0: 15_LE, 0.125: 7_GE, 2.0: 40-60, 10: 85_LE", "[VA_GS_KORNFORM|]"},
    {"BK-0029", "KG2 BKSG ", "0.063  0.25 2.0 5.6 8.0 11.2 16.0 22.4 31.5 45.0 56.0 63.0 90.0", "1|0.02|90.0",
     "0.063: 5_LE, 45.0 to 63.0: 20_LE, 2.0: 40_LE, 10: 85_LE", "[VA_GS_KORNFORM|]"},
    {"BK-0030", "KG2 BKSG n.d.Zv. ", "0.063  0.25 2.0 5.6 8.0 11.2 16.0 22.4 31.5 45.0 56.0 63.0 90.0", "1|0.02|90.0",
     "0.063: 7_LE, 45.0 to 63.0: 20_LE, 2.0: 40_LE, 10: 85_LE", "[VA_GS_KORNFORM|]"},
    {"RK-0031", "KG1  ", "0.02 0.063 0.125 0.25 0.5 1.0 2.0 4.0 8.0 16.0 31.5 45.0 63.0", "1|0.02|90.0",
     "0.02: 3_LE, 31.5 to 63.0: 15_LE, 0.125: 5_GE, 2.0: 40_GE, 10: 85_LE", "[VA_GS_KORNFORM|]"},
    {"RK-0032", "KG1 n.d.Zv. ", "0.02 0.063 0.125 0.25 0.5 1.0 2.0 4.0 8.0 16.0 31.5 45.0 63.0", "1|0.02|90.0",
     "0.02: 5_LE, 31.5 to 63.0: 15_LE, 0.125: 5_GE, 2.0: 40_GE, 10: 85_LE", "[VA_GS_KORNFORM|]"},
    {"RK-0033", "KG1  ohne Schlämmanalyse", "0.02 0.063 0.125 0.25 0.5 1.0 2.0 4.0 8.0 16.0 31.5 45.0 63.0",
     "1|0.02|90.0", "31.5 to 63.0: 15_LE, 0.125: 5_GE, 2.0: 40_GE, 10: 85_LE", "[VA_GS_KORNFORM|]"},
    {"RK-0034", "KG1 n.d.Zv. ohne Schlämmanalyse", "0.02 0.063 0.125 0.25 0.5 1.0 2.0 4.0 8.0 16.0 31.5 45.0 63.0",
     "1|0.02|90.0", "31.5 to 63.0: 15_LE, 0.125: 5_GE, 2.0: 40_GE, 10: 85_LE", "[VA_GS_KORNFORM|]"},
    {"RK-1031", "KG1, eingeb. Zust.", "0.02 0.063 0.125 0.25 0.5 1.0 2.0 4.0 8.0 16.0 31.5 45.0 63.0", "1|0.02|90.0",
     "0.02: 3_LE, 31.5 to 63.0: 15_LE, 0.125: 7_GE, 2.0: 40_GE, 10: 85_LE", "[VA_GS_KORNFORM|]"},
    {"RK-1032", "KG1, eingeb. Zust., n.d.Zv. ", "0.02 0.063 0.125 0.25 0.5 1.0 2.0 4.0 8.0 16.0 31.5 45.0 63.0",
     "1|0.02|90.0", "0.02: 5_LE, 31.5 to 63.0: 15_LE, 0.125: 7_GE, 2.0: 40_GE, 10: 85_LE", "[VA_GS_KORNFORM|]"},
    {"RK-1033", "KG1, eingeb. Zust.,  ohne Schlämmanalyse",
     "0.02 0.063 0.125 0.25 0.5 1.0 2.0 4.0 8.0 16.0 31.5 45.0 63.0", "1|0.02|90.0",
     "31.5 to 63.0: 15_LE, 0.125: 7_GE, 2.0: 40_GE, 10: 85_LE", "[VA_GS_KORNFORM|]"},
    {"RK-1034", "KG1, eingeb. Zust., n.d.Zv. ohne Schlämmanalyse",
     "0.02 0.063 0.125 0.25 0.5 1.0 2.0 4.0 8.0 16.0 31.5 45.0 63.0", "1|0.02|90.0",
     "31.5 to 63.0: 15_LE, 0.125: 7_GE, 2.0: 40_GE, 10: 85_LE", "[VA_GS_KORNFORM|]"},
    {"RK-0035", "KG2 KSG ", "0.063 0.125 0.25 0.5 1.0 2.0 4.0 8.0 16.0 31.5 45.0 63.0 90.0", "1|0.02|90.0",
     "0.063: 5_LE, 45.0 to 63.0: 20_LE, 10: 85_LE", "[VA_GS_KORNFORM|]"},
    {"RK-0036", "KG2 KSG n.d.Zv. ", "0.063 0.125 0.25 0.5 1.0 2.0 4.0 8.0 16.0 31.5 45.0 63.0 90.0", "1|0.02|90.0",
     "0.063: 7_LE, 45.0 to 63.0: 20_LE, 10: 85_LE", "[VA_GS_KORNFORM|]"},
    {"RC-0037", "KG1  ", "0.02 0.063 0.125 0.25 2.0 5.6 8.0 11.2 16.0 22.4 31.5 45.0 56.0 63.0", "1|0.02|90.0",
     "0.02: 3_LE, 31.5 to 63.0: 15_LE, 0.125: 5_GE, 2.0: 40_GE, 10: 85_LE", "[VA_RCZUS|][VA_GS_KORNFORM|]"},
    {"RC-0038", "KG1 n.d.Zv. ", "0.02 0.063 0.125 0.25 2.0 5.6 8.0 11.2 16.0 22.4 31.5 45.0 56.0 63.0", "1|0.02|90.0",
     "0.02: 5_LE, 31.5 to 63.0: 15_LE, 0.125: 5_GE, 2.0: 40_GE, 10: 85_LE", "[VA_RCZUS|][VA_GS_KORNFORM|]"},
    {"RC-0039", "KG1  ohne Schlämmanalyse", "0.063 0.125 0.25 2.0 5.6 8.0 11.2 16.0 22.4 31.5 45.0 56.0 63.0",
     "1|0.02|90.0", "31.5 to 63.0: 15_LE, 0.125: 5_GE, 2.0: 40_GE, 10: 85_LE", "[VA_RCZUS|][VA_GS_KORNFORM|]"},
    {"RC-0040", "KG1 n.d.Zv. ohne Schlämmanalyse", "0.063 0.125 0.25 2.0 5.6 8.0 11.2 16.0 22.4 31.5 45.0 56.0 63.0",
     "1|0.02|90.0", "31.5 to 63.0: 15_LE, 0.125: 5_GE, 2.0: 40_GE, 10: 85_LE", "[VA_RCZUS|][VA_GS_KORNFORM|]"},
    {"RC-1037", "KG1, eingeb. Zust.", "0.02 0.063 0.125 0.25 2.0 5.6 8.0 11.2 16.0 22.4 31.5 45.0 56.0 63.0",
     "1|0.02|90.0", "0.02: 3_LE, 31.5 to 63.0: 15_LE, 0.125: 7_GE, 2.0: 40_GE, 10: 85_LE",
     "[VA_RCZUS|][VA_GS_KORNFORM|]"},
    {"RC-1038", "KG1, eingeb. Zust., n.d.Zv. ", "0.02 0.063 0.125 0.25 2.0 5.6 8.0 11.2 16.0 22.4 31.5 45.0 56.0 63.0",
     "1|0.02|90.0", "0.02: 5_LE, 31.5 to 63.0: 15_LE, 0.125: 7_GE, 2.0: 40_GE, 10: 85_LE",
     "[VA_RCZUS|][VA_GS_KORNFORM|]"},
    {"RC-1039", "KG1, eingeb. Zust.,  ohne Schlämmanalyse",
     "0.063 0.125 0.25 2.0 5.6 8.0 11.2 16.0 22.4 31.5 45.0 56.0 63.0", "1|0.02|90.0",
     "31.5 to 63.0: 15_LE, 0.125: 7_GE, 2.0: 40_GE, 10: 85_LE", "[VA_RCZUS|][VA_GS_KORNFORM|]"},
    {"RC-1040", "KG1, eingeb. Zust., n.d.Zv. ohne Schlämmanalyse",
     "0.063 0.125 0.25 2.0 5.6 8.0 11.2 16.0 22.4 31.5 45.0 56.0 63.0", "1|0.02|90.0",
     "31.5 to 63.0: 15_LE, 0.125: 7_GE, 2.0: 40_GE, 10: 85_LE", "[VA_RCZUS|][VA_GS_KORNFORM|]"},
    {"RC-0041", "KG2  ", "0.063  0.25 2.0 5.6 8.0 11.2 16.0 22.4 31.5 45.0 56.0 63.0", "1|0.02|90.0",
     "0.063: 5_LE, 45.0 to 63.0: 20_LE, 10: 85_LE", "[VA_RCZUS|][VA_GS_KORNFORM|]"},
    {"RC-0042", "KG2 n.d.Zv. ", "0.063  0.25 2.0 5.6 8.0 11.2 16.0 22.4 31.5 45.0 56.0 63.0", "1|0.02|90.0",
     "0.063: 7_LE, 45.0 to 63.0: 20_LE, 10: 85_LE", "[VA_RCZUS|][VA_GS_KORNFORM|]"},
};

// Builds one record of six brace groups: the 0, the names with the sieve list, a fixed group, an
// empty one, the requirements joined by "@", and the side tests. GS-0003 is wet with L = 0.5 and
// bU100 false, so its requirements begin "0.063|0.5_LE|0.063 (GS)" and its ranges at sieves 50 and
// 63 read 65-99 and 97-99. For GS-0007 these become 1.0_LE, 65-100 and 97-100.
std::string GleisschotterText(const SGleisschotter& g)
{
    std::string anf =
        g.bNass ? std::string("0.063|") + g.L + "_LE|0.063 (GS)|1||1||" : "0.5|1.0_LE|Unterkorn (GS)|1||1||";
    const std::string o = g.bU100 ? "100" : "99";
    // The last item is the only one over a band: it starts at sieve 31.5 and carries the second
    // sieve, 63, in its final field. Sieve 31.5 therefore occurs twice, once with its own range
    // and once as the start of the band.
    anf += "@22.4|0-5|Kornscheide (GS)|1||1||@31.5|1-25|Überkorn (GS)|1||1||@40|30-65|0. Zwischensieb (GS)|1||1||"
           "@50|65-" +
           o + "|1. Zwischensieb (GS)|1||1||@63|97-" + o +
           "|2. Zwischensieb (GS)|1||1||"
           "@80|100_EQ|3. Zwischensieb (GS)|1||1||@31.5|50_GE|4. Zwischensieb (GS)|1|1|1||63";
    // The first two sets differ only in the VA_GS_REINHEIT limit, 1.0 against 0.5. The third adds
    // VA_GS_UMWELT and has no VA_GS_WASSER or VA_GS_KRISTALL.
    static const char* const neben[] = {
        "[VA_GS_KORNFORM|5-30][VA_GS_LAENGER100|6_LE][VA_GS_WASSER|0,5_LE][VA_GS_KRISTALL|3,0_LT_D|22.4]"
        "[VA_GS_REINHEIT|1.0_LE][VA_GS_PLATTIGKEIT|0-35]",
        "[VA_GS_KORNFORM|5-30][VA_GS_LAENGER100|6_LE][VA_GS_WASSER|0,5_LE][VA_GS_KRISTALL|3,0_LT_D|22.4]"
        "[VA_GS_REINHEIT|0.5_LE][VA_GS_PLATTIGKEIT|0-35]",
        "[VA_GS_UMWELT|][VA_GS_KORNFORM|5-30][VA_GS_LAENGER100|6_LE][VA_GS_REINHEIT|1.0_LE][VA_GS_PLATTIGKEIT|0-35]",
    };
    // The list has to start with the sieve that the first requirement above names, so both depend
    // on bNass.
    const char* siebturm = g.bNass ? "0.063 0.5 22.4 31.5 40.0 50.0 63.0 80.0" : "0.5 22.4 31.5 40.0 50.0 63.0 80.0";
    return std::string("{0}{") + kPrefix + g.id + "|" + g.bezeichnung + "|" + siebturm + "}{1|0.02|90.0}{||||}{" + anf +
           "}{" + neben[g.nNeben - 1] + "}";
}

// Expands the short notation of the table into the items of a record, keeping their order. "0.02:
// 3_LE, 31.5 to 63.0: 15_LE" becomes "0.02|3_LE||1||1||@31.5|15_LE||1|1|1||63.0". The name field
// between limit and flags stays empty. The text must hold at least one entry, and each entry needs
// its ": ", since neither is checked.
std::string GemischAnforderungen(const std::string& kurz)
{
    std::string r;
    size_t pos = 0;
    for (;;) {
        // Searching for comma and blank together means that a comma alone would not end an entry.
        const size_t komma = kurz.find(", ", pos);
        const std::string e = kurz.substr(pos, komma == std::string::npos ? std::string::npos : komma - pos);
        const size_t dp = e.find(": ");
        const std::string siebe = e.substr(0, dp), anf = e.substr(dp + 2);
        const size_t bis = siebe.find(" to ");
        // The separator goes before each item but the first, so none is left over at the end.
        if (!r.empty())
            r += '@';
        if (bis == std::string::npos)
            r += siebe + "|" + anf + "||1||1||";
        else
            r += siebe.substr(0, bis) + "|" + anf + "||1|1|1||" + siebe.substr(bis + 4);
        if (komma == std::string::npos)
            return r;
        pos = komma + 2;
    }
}

// Gives the same six groups as GleisschotterText, but the third comes from the table row here
// instead of being fixed.
std::string GemischText(const SGemisch& g)
{
    return std::string("{0}{") + kPrefix + g.id + "|" + g.bezeichnung + "|" + g.siebturm + "}{" + g.gruppe2 +
           "}{||||}{" + GemischAnforderungen(g.anforderungen) + "}{" + g.neben + "}";
}

// Produces 93 lines in display order. Headings and separators are ordinary entries of the same
// list, so a position in it is not a count of materials; a heading starts with a blank and "====",
// a separator is a single blank, and a record starts with "{0}{".
std::vector<std::string> BaueEingebauteDefinitionen()
{
    std::vector<std::string> r;
    const std::string leer = " ";
    // Adds the rows from von up to, but not including, bis, and a separator line if asked.
    auto gemische = [&](int von, int bis, bool bLeerzeile) {
        for (int i = von; i < bis; ++i)
            r.push_back(GemischText(kGemische[i]));
        if (bLeerzeile)
            r.push_back(leer);
    };

    r.push_back(" ==== Gleisschotter, neu ====");
    for (int i = 0; i < 18; ++i)
        r.push_back(GleisschotterText(kGleisschotter[i]));
    r.push_back(leer);
    r.push_back(" ====  Gleisschotter, aufbereitet ====");
    for (int i = 18; i < 24; ++i)
        r.push_back(GleisschotterText(kGleisschotter[i]));
    r.push_back(leer);

    r.push_back(" ==== Korngemische Brechkorn ====");
    // Marks the first line after the heading, so the pattern taken below leaves the heading out;
    // each copied block gets its own.
    const size_t brechkorn = r.size();
    gemische(0, 8, true);
    // A real copy is needed, because r grows in the loop below and iterators into it would become
    // invalid. It holds nine lines, the eight records and the closing separator, so each copied
    // block ends with a separator too.
    const std::vector<std::string> vorlage(r.begin() + long(brechkorn), r.end());
    // Rundkorn and RC mixtures are the same definitions under their own ids.
    static const char* const kopien[][2] = {{" ==== Korngemische Rundkorn ====", "-RK-02"},
                                            {" ==== Korngemische RC ====", "-RC-03"}};
    for (const auto& [titel, kennung] : kopien) {
        r.push_back(titel);
        // Each line is taken by value, which keeps the pattern unchanged for the second block.
        for (std::string zeile : vorlage) {
            // "SDM-DBDBDB-BK-0101" becomes "SDM-DBDBDB-RK-0201" in the first copy and
            // "SDM-DBDBDB-RC-0301" in the second. The separator holds no such text and passes
            // through as it is.
            StrReplace(zeile, "-BK-01", kennung);
            r.push_back(zeile);
        }
    }

    r.push_back(" ==== Korngemische Brechkorn alt ====");
    gemische(8, 18, true);
    r.push_back(" ==== Korngemische Rundkorn alt ====");
    gemische(18, 28, true);
    r.push_back(" ==== Korngemische RC alt ====");
    // The last block asks for no separator, so the list ends with a record.
    gemische(28, 38, false);
    return r;
}

// Looks at position 0 only, so an indented marker is not recognised; text after the marker on the
// same line does no harm.
bool BeginntMit(const std::string& zeile, const char* marke)
{
    return zeile.rfind(marke, 0) == 0;
}

} // namespace

// The list is built on the first call and kept until the program ends, so the returned reference
// stays valid and later calls cost nothing.
const std::vector<std::string>& GetEingebauteMaterialDefinitionen()
{
    static const std::vector<std::string> s_liste = BaueEingebauteDefinitionen();
    return s_liste;
}

// Put together anew on each call, so it follows a change of the data folder.
std::string MaterialDateiPfad()
{
    return LoesePfadAuf(PfadVerbinden(Einstellungen().m_strDatenpfad, "matdef/material_def.dat"));
}

// The list is complete only when TRUE is returned. After a marker error it may already hold lines
// of the file, and the built-in definitions are missing from it after every failure, including a
// file that does not exist.
BOOL LadeMaterialDefinitionen(std::vector<std::string>& liste, std::string& fehler)
{
    liste.clear();
    const std::string pfad = MaterialDateiPfad();
    if (!DateiExistiert(pfad)) {
        fehler = TranslateMsg(5286, "Keine Datei mit selbstdef. Materialien vorhanden!");
        return FALSE;
    }
    std::string inhalt;
    if (!LeseDatei(pfad, inhalt))
        return FALSE;

    bool bStart = false, bStopp = false;
    for (const std::string& zeile : ZerlegeZeilen(inhalt)) {
        if (!bStart) {
            bStart = BeginntMit(zeile, "DATA_START");
            // The marker line itself and everything before it are skipped.
            continue;
        }
        if (BeginntMit(zeile, "DATA_STOP")) {
            bStopp = true;
            break;
        }
        liste.push_back(AnsiTrim(zeile));
    }
    // Tested before the stop marker: without a start no line is ever compared with DATA_STOP, so
    // both flags are false and the start is the one to report.
    if (!bStart) {
        fehler = TranslateMsg(5287, "Datei mit selbstdef. Materialien fehlerhaft!\nStart-Markierung fehlt!");
        return FALSE;
    }
    if (!bStopp) {
        fehler = TranslateMsg(5288, "Datei mit selbstdef. Materialien fehlerhaft!\nStopp-Markierung fehlt!");
        return FALSE;
    }
    // The built-in definitions come last, so the user's own keep the front positions of the list.
    const auto& eingebaut = GetEingebauteMaterialDefinitionen();
    liste.insert(liste.end(), eingebaut.begin(), eingebaut.end());
    return TRUE;
}

// Adds the definitions behind those already in the file, in the given order and without looking
// for duplicates: start, A, stop with B to add becomes start, A, B, stop. The file is only
// rewritten once the stop marker has been found; otherwise it stays untouched and the result is
// false.
bool FuegeMaterialDefinitionenEin(const std::string& pfad, const std::vector<std::string>& definitionen)
{
    std::string inhalt;
    if (!LeseDatei(pfad, inhalt))
        return false;
    std::vector<std::string> zeilen;
    bool bStopp = false;
    for (const std::string& zeile : ZerlegeZeilen(inhalt)) {
        if (BeginntMit(zeile, "DATA_STOP")) {
            // The new lines must go in before the marker is copied, since LadeMaterialDefinitionen
            // stops reading there.
            zeilen.insert(zeilen.end(), definitionen.begin(), definitionen.end());
            zeilen.push_back(zeile);
            bStopp = true;
            break;
        }
        zeilen.push_back(zeile);
    }
    if (!bStopp)
        return false;
    return SchreibeDateiAtomar(pfad, VerbindeZeilen(zeilen));
}
