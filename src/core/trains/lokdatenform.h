#pragma once

#include <QStringList>

#include "base/form.h"

namespace korvat {

class LayoutDatabase;
class UserPrompts;

// The template window `Lokdaten`: edits the layout's train types, locomotives (with their top
// speeds) and wagon kinds of table `ZügeLoksWagen`. The option chosen decides which list an
// operation works on. "Anfügen" goes to the table at once; inserting and deleting wait for
// "Speichern", which rewrites the whole table.
//
// Controls (object names): label Auswahlrahmen (the frame's caption); lists Zugart, Lok, Wagen;
// options ZugartOpt, LokOpt, WagenOpt and the hidden leer (none chosen); label Eingabelabel;
// text box Lokbez; labels Geschwlabel, kmhlabel and text box Geschw (shown with LokOpt only);
// buttons Anfügen, Einfügen, Löschen, Speichern, Abbrechen, Beenden.
class LokdatenForm final : public Form {
public:
    static inline const QString kWindowName = QStringLiteral("Lokdaten");
    static inline const QString kCaption = QStringLiteral("Bearbeitung der Zugvorlagen");
    static inline const QString kSpeedRefused = QStringLiteral(
        "Die Höchstgeschwindigkeit der Lok muss eine ganze Zahl von 0 bis 999 "
        "sein. Es wurde nichts verändert.");

    // "leer" marks an empty cell of the table: an entry of that name would vanish on reading.
    static inline const QString kReservedRefused = QStringLiteral(
        "\"leer\" kennzeichnet eine leere Zelle und kann nicht als Bezeichnung "
        "verwendet werden. Es wurde nichts verändert.");

    // Every operation ends with no option chosen, so an append or insert straight after one
    // has no list to go to; it says so instead of doing nothing.
    static inline const QString kNoListChosen = QStringLiteral(
        "Bitte wählen Sie zuerst aus, ob Sie eine Zugart, eine Lok oder eine Wagenart eingeben "
        "wollen (\"... neu / verändern\"). Es wurde nichts verändert.");
    static inline const QString kNoName =
        QStringLiteral("Bitte geben Sie zuerst eine Bezeichnung ein. Es wurde nichts verändert.");

    LokdatenForm(LayoutDatabase& db, UserPrompts& prompts, QObject* parent = nullptr);

    // The window opens: the lists come from the table and the standard entries are selected
    // (train type 5, the first locomotive, wagon kind 6, or the last entry of a shorter list).
    void load();

    QStringList zugart() const { return control(QStringLiteral("Zugart")).items; }
    QStringList lok() const { return control(QStringLiteral("Lok")).items; }
    const QStringList& lokGeschw() const { return m_lokGeschw; }
    QStringList wagen() const { return control(QStringLiteral("Wagen")).items; }

    // The message for an entry longer than its column holds, e.g. for "Lok" and 40.
    static QString tooLongMessage(const QString& what, int size);

private:
    void pressed(const QString& name) override;
    // The list the chosen option works on; empty while none is chosen.
    QString chosenList() const;
    void optionChosen(const QString& option);
    void append();
    void insert();
    void remove();
    void save();
    // All options cleared, the hidden leer chosen.
    void clearOptions();
    // Checks the entry box (and for locomotives the speed); shows why when it refuses. `speed`
    // receives the speed as written to the table.
    bool acceptInput(const QString& list, QString* speed);
    // The chosen list, its entry and (for locomotives) speed, all accepted; false when there is
    // nothing to add or the entry was refused.
    bool takeEntry(QString* list, QString* entry, QString* speed);
    void select(const QString& list, int index);

    LayoutDatabase& m_db;
    UserPrompts& m_prompts;
    QStringList m_lokGeschw;  // top speeds as text, parallel to the list Lok
};

}  // namespace korvat
