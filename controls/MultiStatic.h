#pragma once
// CMultiStatic: a one-line static for formula-like labels. Inline tags switch the font and
// shift the text: "<fn>" normal font, "<fs>" Symbol font (Greek letters), "<h>" raised by
// 3 pixels, "<t>" lowered by 3 pixels, "<n>" back on the line; other tags are dropped.
//
//     CMultiStatic m_formel;                       // member of a dialog
//     BindeControl(IDC_FORMEL, &m_formel);         // the table text holds the tags
//     m_formel.SetText("<fs>r<fn><t>a<n> [Mg/m<h>3<n>]");
//     m_formel.m_nAusrichtung = 2;                 // right-aligned (CMultiStaticR)
#include "platform/zeichnen/CDC.h"

#include <QLabel>

#include <string>

// Width of a tagged text as CMultiStatic draws it: the runs measured with the normal or the
// Symbol font as the tags select them. The DC's font is the same afterwards.
int GetMultiTextBreite(CDC* pDC, const std::string& text, CFont* pNormal, CFont* pSymbol);

class CMultiStatic : public QLabel
{
    Q_OBJECT
public:
    explicit CMultiStatic(QWidget* pParent = nullptr);

    void SetText(const std::string& text);
    std::string GetWindowText() const;
    // Draws into a device context whose origin is the control's corner.
    void Zeichne(CDC& dc);

    // 2 right-aligned, bits 0x2 and 0x4 together centred, anything else left-aligned.
    int m_nAusrichtung = 0;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    CFont m_fontNormal;
    CFont m_fontSymbol;
};
