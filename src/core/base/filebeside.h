#pragma once

#include <QString>

namespace korvat {

// A file that is built completely beside its target and only then put in the target's place, so
// that a failure at any point never leaves half a file where the target is. Until place()
// succeeds, the destructor removes what was built (with an SQLite journal left beside it).
class FileBeside {
public:
    enum class Existing { Keep, Replace };

    // The partial file gets a unique, hidden name in the target's folder: a rename within one
    // folder is what makes the last step atomic.
    explicit FileBeside(const QString& target);
    ~FileBeside();
    FileBeside(const FileBeside&) = delete;
    FileBeside& operator=(const FileBeside&) = delete;

    QString path() const { return m_partial; }
    QString target() const { return m_target; }

    // Renames the partial file onto the target. With Existing::Keep an existing target is left
    // alone and the call fails; with Existing::Replace it is replaced in one step.
    bool place(Existing existing = Existing::Keep);
    // Removes the partial file now.
    void discard();

private:
    QString m_target;
    QString m_partial;
    bool m_placed = false;
};

}  // namespace korvat
