#pragma once

#include <QString>

namespace korvat {

// A failure that the user sees as "Laufzeitfehler": a German description and an error number,
// in the numbering the program has always shown (database, serial port and file errors).
struct RuntimeError {
    int number = 0;
    QString description;

    bool isSet() const { return number != 0; }
    // The text of the warning box: description, " (Nr. ", number, ")".
    QString message() const {
        return description + QStringLiteral(" (Nr. ") + QString::number(number) + QLatin1Char(')');
    }
};

namespace errors {
// Numbers as the database engine and the serial-port control of the original platform report them.
inline constexpr int kOverflow = 6;
inline constexpr int kFileNotFound = 53;
inline constexpr int kPermissionDenied = 70;
inline constexpr int kNoCurrentRecord = 3021;
inline constexpr int kCannotOpenFile = 3051;
inline constexpr int kFieldTooSmall = 3163;
inline constexpr int kDatabaseExists = 3204;
inline constexpr int kZeroLengthText = 3315;
inline constexpr int kNotADatabase = 3343;
inline constexpr int kDiskFull = 3026;
inline constexpr int kDatabaseFailure = 3049;
inline constexpr int kPortUnusable = 8002;
// The diagram yields more routes than the layout file can number, or too many to search.
inline constexpr int kCompilerLimit = 30001;
}  // namespace errors

}  // namespace korvat
