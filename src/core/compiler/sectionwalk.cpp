#include "compiler/sectionwalk.h"

namespace korvat {

using namespace walk;

SectionWalk::SectionWalk(const Tiles& tiles) : m_tiles(tiles), m_entered(kCellCount * 4, 0) {}

SectionEnd SectionWalk::run(int signalSlot, SectionKind kind, std::vector<int>& path,
                            PassPictures& pictures) {
    const SectionEnd end = walkFrom(signalSlot, kind, path, pictures);
    for (int mark : m_touched) m_entered[static_cast<size_t>(mark)] = 0;
    m_touched.clear();
    if (end == SectionEnd::Abandoned)
        path.clear();
    return end;
}

SectionEnd SectionWalk::walkFrom(int signalSlot, SectionKind kind, std::vector<int>& path,
                                 PassPictures& pictures) {
    path.assign(1, signalSlot);
    int direction = markedExit(m_tiles.at(signalSlot), 'g');
    int slot = signalSlot;
    while (direction != kNoEdge) {
        const int next = neighbourSlot(slot, direction);
        if (next < 0)
            return SectionEnd::Abandoned;
        const int entry = oppositeEdge(direction);
        const int t = m_tiles.at(next);
        if (kind == SectionKind::Approach) {
            if (isBlank(t) || isPlatform(t) || isTurntable(t))
                return SectionEnd::Abandoned;
            path.push_back(next);
            if (isPlainTrack(t))
                pictures.draw(next, PictureKind::BilderDown);
            if (isMainSignal(t) || isShuntingSignal(t) || isBufferStop(t) || isBranch(t))
                return SectionEnd::Found;
        } else {
            path.push_back(next);
            if (isPlainTrack(t))
                pictures.draw(next, PictureKind::BilderDown);
            if (isBlank(t) || isPlatform(t) || isMainSignal(t))
                return SectionEnd::Abandoned;
            if (isTurntable(t))
                return SectionEnd::FoundAtTurntable;
            if (isBufferStop(t) || isShuntingSignal(t))
                return SectionEnd::Found;
        }
        // A track without a way on from this side, or a ring that brings the walk back into a
        // cell the way it came before, leads to no section.
        const Pair& entered = pair(t, entry);
        const int mark = next * 4 + entry;
        if (!entered.open() || m_entered[static_cast<size_t>(mark)])
            return SectionEnd::Abandoned;
        m_entered[static_cast<size_t>(mark)] = 1;
        m_touched.push_back(mark);
        slot = next;
        direction = entered.exit;
    }
    return SectionEnd::Abandoned;
}

}  // namespace korvat
