#include "testentry/gemeinsam/PruefBild.h"

#include "controls/Label.h"

#include <QLabel>
#include <QPixmap>

void ZeigePruefBild(CDlgFenster& dlg, int nID, int nBitmap, bool bZeigen)
{
    auto* l = dlg.Item<QLabel>(nID);
    if (!l)
        return;
    if (l->pixmap().isNull())
        l->setPixmap(QPixmap::fromImage(CLabel::StatusBild(nBitmap)));
    l->setVisible(bZeigen);
}
