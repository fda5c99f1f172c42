#pragma once
// The met / not-met faces of the test-entry dialogs: a picture control of the template shows
// bitmap 139 (green smiling) or 140 (red frowning), drawn as CLabel draws its status.
#include "platform/fenster/DlgTemplate.h"

// Puts the bitmap into the picture control nID (once) and shows or hides it.
void ZeigePruefBild(CDlgFenster& dlg, int nID, int nBitmap, bool bZeigen);

// The met / not-met pair of one verdict: 1 shows the met picture, 2 the not-met one, anything
// else neither.
void ZeigePruefBilder(CDlgFenster& dlg, int nIdErfuellt, int nIdNicht, int nUrteil, int nBitmapErfuellt = 139,
                      int nBitmapNicht = 140);
