#pragma once

#include <QList>

#include "base/form.h"

namespace korvat {

class AppState;
class CommandStationSession;
class LayoutDatabase;
class Row;
class UserPrompts;

// The IN/OUT definition editor `inoutBearb`: the user picks an element on the diagram, decides
// whether it is switched, enters the address of each position (output number, or decoder number
// and decoder output), tests it on the layout and decides whether sidings are switched. Every
// confirmed entry is written to IN_OUT at once.
//
// Controls (object names): labels Überschrift, Überschrift2, Überschrift3, Testfeld (hidden),
// xyText (hidden), Decodtext1..3; buttons Einzelanaus, Testen, Einzelabstell, Reduzieren, ok,
// Ende, Abbruch; check boxes Dec1, Dec2; text boxes Decodnr, Decoderausg, Decoderstellg; options
// Stellung1..Stellung4.
class InoutBearbForm final : public Form {
public:
    static inline const QString kWindowName = QStringLiteral("inoutBearb");

    InoutBearbForm(AppState& state, LayoutDatabase& db, CommandStationSession& station,
                   UserPrompts& prompts, QObject* parent = nullptr);

    // The window opens: port preparation for "D", the sidings flag, the first prompt; no
    // element is selected and addresses are entered as output numbers.
    void load();
    // A click on a diagram cell while the editor is on: the cell's label picks the element.
    void selectElement(const QString& label);

    // Set when some siding has switched outputs (the program-wide Gleisgewählt of this mode).
    bool sidingsSwitched() const { return m_sidingsSwitched; }

    // The captions and texts the window shows.
    static inline const QString kCaption = QStringLiteral("INOUT Definition bearbeiten");
    static inline const QString kPickPrompt =
        QStringLiteral("Bitte ein Element auf dem Gleisbild anklicken!");
    static inline const QString kEditPrompt = QStringLiteral(
        "Bitte mittels Schalter das Element schalten bzw. nicht schalten sowie ggf. die "
        "Decoderadresse eingeben und mit >ok< bestätigen");
    static inline const QString kNotSwitchablePrompt = QStringLiteral(
        "Dieses Element ist nicht schaltbar! Bitte ein anderes Element auf dem Gleisbild "
        "anklicken");
    static inline const QString kSidingsSwitched =
        QStringLiteral("Abstellgleise werden geschaltet");
    static inline const QString kSidingsNotSwitched =
        QStringLiteral("Abstellgleise werden nicht geschaltet");

    // The running output number of a position on decoder `decoder`, output pair `pair`, output
    // `bit` of the pair ("0" or "1"); decoder 1 holds the numbers 1 to 8.
    static int outputNumber(int decoder, int pair, const QString& bit);
    // The element a diagram label names: the label without the train standing there.
    static QString elementName(const QString& label);

private:
    void pressed(const QString& name) override;

    QString selectedElement() const;
    int selectedPosition() const;  // 1 to 4, 0 when no option is selected
    bool decoderMode() const;
    // The element's rows in IN_OUT: its first row, then one row per further position. Empty
    // when the element has no row (the diagram was changed and not saved since).
    QList<Row> elementRows(const QString& name);
    // Shows the entry with `positions` options, or hides it (positions 0).
    void showEntry(int positions);
    void showMode();
    void fillFields(const QList<Row>& rows, int position, bool withBit);
    void clearFields();
    void resetSelection();
    void readSidingsFlag();

    void chooseMode(const QString& box);
    void toggleSwitched();
    void confirm();
    void storeAddress(Row& row);
    void test();
    void reduceSidings();
    // Writes the rows as one change; a refusal is shown and nothing is written.
    bool store(const QList<Row>& rows);

    AppState& m_state;
    LayoutDatabase& m_db;
    CommandStationSession& m_station;
    UserPrompts& m_prompts;
    bool m_sidingsSwitched = false;
    bool m_entryShown = false;
};

}  // namespace korvat
