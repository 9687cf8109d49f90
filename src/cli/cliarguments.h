#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>
#include <QStringList>

namespace korvat::cli {

// The arguments of one command as QCommandLineParser reads them: the command's options may stand
// before, between or after the other arguments. The commands word their own German messages, so
// a failed parse only says which argument, as typed, was wrong.
class CommandArguments {
public:
    explicit CommandArguments(const QList<QCommandLineOption>& options = {});

    // False when an option is unknown or lacks its value.
    bool parse(const QStringList& args);
    // For a command without options: the arguments, or an empty list when one looks like an
    // option (which no argument count accepts).
    static QStringList positionalOnly(const QStringList& args);

    bool isSet(const QString& name) const { return m_parser.isSet(name); }
    QString value(const QString& name) const { return m_parser.value(name); }
    QStringList positional() const { return m_parser.positionalArguments(); }

    // After a failed parse: an unknown option (true) or one without its value (false), and the
    // argument as typed.
    bool unknownOption() const { return !m_parser.unknownOptionNames().isEmpty(); }
    QString wrongArgument() const { return m_wrong; }

private:
    QCommandLineParser m_parser;
    QString m_wrong;
};

}  // namespace korvat::cli
