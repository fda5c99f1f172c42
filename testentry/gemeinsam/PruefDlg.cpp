#include "testentry/gemeinsam/PruefDlg.h"

void CPruefDlg::OnOK()
{
    if (m_bOkGesperrt || !LiesFuerOk())
        return;
    // a typed non-number is corrected first: until then nothing is taken over or written
    if (ZeigeKeineZahl())
        return;
    if (Uebernehme())
        EndDialog(IDOK);
}
