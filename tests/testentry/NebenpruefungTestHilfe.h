#pragma once
// The fixture of the crystallisation, long-grain, petrography and alkali dialog tests: an
// application object, scripted message boxes and the scripted modal runner. Pictures with
// kftest::Bild when ZELVO_BILDER names a folder.
#include "KornformTestHilfe.h"

#include "platform/fenster/ModalLaeufer.h"
#include "platform/fenster/UiServices.h"
#include "records/ZelvoApp.h"

#include <gtest/gtest.h>

class NebenpruefungDlgTest : public ::testing::Test
{
protected:
    CZelvoApp app;
    CScriptUiScope ui;
    CTestModalLaeufer laeufer;
};
