#pragma once

#include <QObject>
#include <QString>

#include "base/interfacesettings.h"
#include "base/menumarks.h"

namespace korvat {

// Program-wide state of the main window: the open layout's path, the caption that tells the
// file state, the interface fields of the open layout and the menu check marks.
class AppState : public QObject {
    Q_OBJECT
public:
    static inline const QString kTitle = QStringLiteral("Korvat4W - Modelleisenbahnsteuerung");

    explicit AppState(QObject* parent = nullptr) : QObject(parent) {}

    // Empty before any layout was opened, " " for a new unsaved layout and after closing.
    QString Anlagendatei;
    InterfaceSettings interface;
    QString Autoaufl = QStringLiteral("manu");
    MenuMarks marks;
    bool diagramVisible = false;  // mirrors whether the diagram window is shown

    QString caption() const { return m_caption; }
    void setCaption(const QString& caption) {
        if (caption == m_caption)
            return;
        m_caption = caption;
        Q_EMIT captionChanged(m_caption);
    }
    // Cuts the caption back to the fixed title and appends a suffix (" - neue Datei", " - path").
    void setCaptionSuffix(const QString& suffix) { setCaption(kTitle + suffix); }

    bool layoutLoaded() const {
        return !Anlagendatei.isEmpty() && Anlagendatei != QLatin1String(" ");
    }
    bool isNewLayout() const { return Anlagendatei == QLatin1String(" "); }

Q_SIGNALS:
    void captionChanged(const QString& caption);

private:
    QString m_caption = kTitle;
};

}  // namespace korvat
