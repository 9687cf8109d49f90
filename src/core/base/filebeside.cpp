#include "base/filebeside.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>
#include <filesystem>
#include <system_error>

namespace korvat {

FileBeside::FileBeside(const QString& target) : m_target(target) {
    const QFileInfo info(target);
    m_partial = info.absoluteDir().filePath(
        QStringLiteral(".") + info.fileName() + QStringLiteral(".") +
        QUuid::createUuid().toString(QUuid::Id128).left(8) + QStringLiteral(".part"));
}

FileBeside::~FileBeside() {
    if (!m_placed)
        discard();
}

void FileBeside::discard() {
    QFile::remove(m_partial);
    QFile::remove(m_partial + QStringLiteral("-journal"));
}

bool FileBeside::place(Existing existing) {
    if (m_placed)
        return true;
    if (existing == Existing::Keep) {
        m_placed = QFile::rename(m_partial, m_target);
    } else {
        // QFile::rename refuses an existing target; the system's rename replaces it atomically.
        std::error_code failed;
        std::filesystem::rename(QFile::encodeName(m_partial).toStdString(),
                                QFile::encodeName(m_target).toStdString(), failed);
        m_placed = !failed;
    }
    // A journal left under the partial name can belong to no file any more.
    if (m_placed)
        QFile::remove(m_partial + QStringLiteral("-journal"));
    return m_placed;
}

}  // namespace korvat
