#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace korvat {

// The check byte of an XpressNet request: every byte before it combined by exclusive or.
quint8 xorChecksum(QByteArrayView bytes);
// Appends the check byte of the bytes so far.
QByteArray withChecksum(QByteArray bytes);
// "52 05 8D DA": how frames appear in messages, logs and test failures.
QString frameToString(QByteArrayView frame);

}  // namespace korvat
