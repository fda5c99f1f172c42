/*
 * Loads a verdict picture into its control on first use and afterwards only switches its
 * visibility; a dialog lacking the control is left alone.
 */
#include "testentry/gemeinsam/PruefBild.h"

#include "controls/Label.h"

#include <QLabel>
#include <QPixmap>

void ZeigePruefBild(CDlgFenster& dlg, int nID, int nBitmap, bool bZeigen)
{
    auto* l = dlg.Item<QLabel>(nID);
    if (!l)
        return;
    // A picture already present stays, whatever nBitmap a later call passes.
    if (l->pixmap().isNull())
        l->setPixmap(QPixmap::fromImage(CLabel::StatusBild(nBitmap)));
    l->setVisible(bZeigen);
}

void ZeigePruefBilder(CDlgFenster& dlg, int nIdErfuellt, int nIdNicht, int nUrteil, int nBitmapErfuellt,
                      int nBitmapNicht)
{
    ZeigePruefBild(dlg, nIdErfuellt, nBitmapErfuellt, nUrteil == 1);
    ZeigePruefBild(dlg, nIdNicht, nBitmapNicht, nUrteil == 2);
}
