#pragma once
// What the main frame needs of the view that fills its client area. The main view of the
// test list implements it; until then a placeholder shows the number of records.
class QWidget;

class CHauptansicht
{
public:
    virtual ~CHauptansicht() = default;
    // The widget that fills the frame's client area. The frame owns it once set, and
    // deleting it ends the view (a view is usually that widget itself).
    virtual QWidget* Widget() = 0;
    // Writes every record as data.db (closing the main window, the save command); false when
    // the save failed (the view has told the user; the records are still in memory).
    virtual bool SpeichereAlleVersuche() = 0;
    // Closing the main window: the same, but only when something changed since data.db was
    // last written (true, and nothing written, when it holds the records as they are).
    virtual bool SpeichereAenderungen() { return SpeichereAlleVersuche(); }
    // The sieve program reported "GESPEICHERT": read sieb.tmp back into the record handed out.
    virtual void LeseSiebTmp() = 0;
    // The interface language changed: rebuild what shows translated texts (the test-type list).
    virtual void SpracheGewechselt() {}
    // Closing the main window while a print preview is shown closes the preview instead:
    // true when a preview was open and is closing, so the frame stays.
    virtual bool SchliesseVorschau() { return false; }
};
