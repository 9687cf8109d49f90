#pragma once

#include <QByteArray>
#include <QString>

#include "station/linesettings.h"

namespace korvat::framedecoder {

// Frame boundaries. Each returns the length of the first frame in `bytes` once it is complete,
// 0 while more bytes are needed. A byte that starts no known frame is a frame of its own, so a
// stream never stalls on garbage.
//
// Frames the program sends: XpressNet requests (optionally behind the USB/LAN prefix FF FE), the
// contact module's seven-byte frames, or Märklin interface commands of one or two bytes.
int requestLength(const QByteArray& bytes, LineProtocol protocol);
// XpressNet answers of the command station (optionally behind FF FD or FF FE).
int replyLength(const QByteArray& bytes);

// A locomotive speed byte of XpressNet read back: the identification byte (0x10 14 steps, 0x11 27,
// 0x12 28, 0x13 128) says how the speed byte is coded; bit 7 clear is direction 1.
struct Speed {
    int steps = 28;
    int step = 0;  // 0 = stop
    bool emergencyStop = false;
    int direction = 1;
};
Speed decodeSpeed(quint8 identification, quint8 speedByte);

// German one-liners for the monitor and korvat4w-sim, one frame each:
// "Weichendecoder 5, Ausgang 3, Stellung 1".
QString describeRequest(const QByteArray& frame, LineProtocol protocol);
QString describeReply(const QByteArray& frame);
QString describeContactReply(const QByteArray& levels);

// A whole chunk as written or read, split into frames, descriptions joined by "; ".
QString describeRequests(const QByteArray& bytes, LineProtocol protocol);
QString describeReplies(const QByteArray& bytes);

}  // namespace korvat::framedecoder
