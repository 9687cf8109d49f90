#include "station/stationthreadprompts.h"

namespace korvat {

void StationThreadPrompts::message(const QString& text, const QString& title, MessageIcon icon) {
    QMetaObject::invokeMethod(
        &m_windows, [this, text, title, icon] { m_prompts.message(text, title, icon); },
        Qt::QueuedConnection);
}

}  // namespace korvat
