#pragma once

#include <QHash>
#include <QObject>
#include <QString>

namespace korvat {

// The check marks of the menu items, by objectName. They are the program's mode flags
// (mnuEditEditor, mnuSteuernFahrstraßebilden, ...) and option marks; the windows mirror them.
class MenuMarks : public QObject {
    Q_OBJECT
public:
    explicit MenuMarks(QObject* parent = nullptr) : QObject(parent) {}

    bool isChecked(const QString& item) const { return m_marks.value(item, false); }
    void setChecked(const QString& item, bool checked) {
        if (m_marks.value(item, false) == checked && m_marks.contains(item))
            return;
        m_marks.insert(item, checked);
        Q_EMIT changed(item, checked);
    }
    bool toggle(const QString& item) {
        setChecked(item, !isChecked(item));
        return isChecked(item);
    }

Q_SIGNALS:
    void changed(const QString& item, bool checked);

private:
    QHash<QString, bool> m_marks;
};

}  // namespace korvat
