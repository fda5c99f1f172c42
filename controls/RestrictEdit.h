#pragma once
// The edit of the test number: accepts only digits, capital letters, '-' and '_' (small
// letters become capitals), so a separator of the record fields can never get into a
// number. Typed characters outside the set beep, are dropped and a hint beside the field
// says why; pasted or dropped text is filtered the same way, character by character.
// The field so always shows the number as it will be stored.
#include <QLineEdit>

#include <string>

class CRestrictEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit CRestrictEdit(QWidget* pParent = nullptr);

    static constexpr unsigned IDS_NUR_ERLAUBTE_ZEICHEN = 6742;
    // The hint shown when a character is refused.
    static std::string HinweisText();
    // The character after turning it into a capital, or 0 when it is not accepted.
    static char Erlaubt(char c);
    // A text as typing it would arrive: capitals, refused characters left out.
    static QString Filtere(const QString& text, bool* pVerworfen = nullptr);

    // Inserts text as if the user pasted it (replacing the selection).
    void FuegeGefiltertEin(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    // Tells the user that a character was refused.
    virtual void Piep();

private:
    void PruefeText(const QString& text);
};
