#pragma once

#include "routes/cellentryform.h"

namespace korvat {

// A definition window that files clicked cells under numbers: the number is chosen in NrEing, the
// cell clicked on the diagram lands in xyEing, "weiter" files it, and ListeNr / ListexyKoord show
// what is filed (entry k belongs to number k + 1). What filing and storing mean is the subclass's.
//
// Controls (object names): labels Label1 (the instruction), Label2, Label3; list NrEing (the
// numbers); text box xyEing; lists ListeNr, ListexyKoord; buttons weiter, speichern, abbrechen.
class CellFilingForm : public CellEntryForm {
public:
    static inline const QString kNrEing = QStringLiteral("NrEing");
    static inline const QString kXyEing = QStringLiteral("xyEing");
    static inline const QString kListeNr = QStringLiteral("ListeNr");
    static inline const QString kListexyKoord = QStringLiteral("ListexyKoord");
    static inline const QString kWeiter = QStringLiteral("weiter");
    static inline const QString kSpeichern = QStringLiteral("speichern");
    static inline const QString kAbbrechen = QStringLiteral("abbrechen");

    // The window's own texts.
    struct Texts {
        QString instruction;  // Label1
        QString numberLabel;  // Label2
        QString cellLabel;    // Label3
        QString nextCaption;  // the button weiter
    };

protected:
    CellFilingForm(const QString& windowName, const QString& caption, const Texts& texts,
                   int numbers, QObject* parent = nullptr);

    // NrEing offers the numbers 1 to `numbers`, the first chosen.
    void offerNumbers();

    // Files `cell` (the text of xyEing, never empty) under `number`, which is in range.
    virtual void file(int number, const QString& cell) = 0;
    virtual void save() = 0;

private:
    void pressed(const QString& name) final;
    void fileChosen();

    int m_numbers;
};

}  // namespace korvat
