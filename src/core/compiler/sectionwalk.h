#pragma once

#include <cstdint>
#include <vector>

#include "compiler/gridwalk.h"

namespace korvat {

// The two walks of the section analysis: against the direction a signal governs, over the track
// a train stands on while it waits there.
enum class SectionKind {
    Approach,  // from a main signal up to the next signal, turnout or buffer stop
    Siding,    // from a shunting signal to a buffer stop, the turntable or another shunting signal
};

enum class SectionEnd { Abandoned, Found, FoundAtTurntable };

// Walks from one signal and leaves the cells passed, the signal first, in path. Every cell is
// passed at most once across each of its edges, so a walk round a closed ring gives up.
class SectionWalk {
public:
    explicit SectionWalk(const walk::Tiles& tiles);

    SectionEnd run(int signalSlot, SectionKind kind, std::vector<int>& path,
                   walk::PassPictures& pictures);

private:
    SectionEnd walkFrom(int signalSlot, SectionKind kind, std::vector<int>& path,
                        walk::PassPictures& pictures);

    const walk::Tiles& m_tiles;
    std::vector<uint8_t> m_entered;  // slot * 4 + edge, for the current walk
    std::vector<int> m_touched;
};

}  // namespace korvat
