// The main view's command table: one row per command, every row a registered command.
#include "platform/fenster/Befehle.h"
#include "shell/ansicht/Befehlstabelle.h"

#include <gtest/gtest.h>

#include <set>

TEST(Befehlstabelle, JederBefehlEinmalUndRegistriert)
{
    RegistriereBefehle();
    std::set<UINT> ids;
    for (const SAnsichtsBefehl& b : AnsichtsBefehle()) {
        EXPECT_TRUE(ids.insert(b.nID).second) << "twice: " << b.nID;
        EXPECT_TRUE(BefehlsRegister().IstRegistriert(b.nID)) << b.nID;
        EXPECT_EQ(FindeAnsichtsBefehl(b.nID), &b);
    }
    EXPECT_EQ(FindeAnsichtsBefehl(57665), nullptr); // the frame's own command
    // print, preview, delete and take-over need a selection
    for (UINT id : {57607u, 57609u, 1004u, 9005u})
        EXPECT_TRUE(FindeAnsichtsBefehl(id)->freigabe) << id;
}
