/*
 * Fills a text edit from RTF, resets the document's modified mark and puts cursor and vertical
 * scroll bar at the start.
 */
#include "controls/AutoRichEdit.h"

#include "platform/RtfLeser.h"

#include <QScrollBar>

CAutoRichEditCtrl::CAutoRichEditCtrl(QWidget* pParent) : QTextEdit(pParent)
{
    setAcceptRichText(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void CAutoRichEditCtrl::SetRTF(const std::string& strRTF)
{
    LeseRtf(strRTF, *document());
    document()->setModified(false);
    moveCursor(QTextCursor::Start);
    verticalScrollBar()->setValue(0);
}
