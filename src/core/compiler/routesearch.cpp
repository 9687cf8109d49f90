#include "compiler/routesearch.h"

namespace korvat {

using namespace walk;

namespace {

bool isStart(int t, RouteKind kind) {
    return isMainSignal(t) || (kind == RouteKind::Rangierweg && isShuntingSignal(t));
}

bool isDeadEnd(int t, RouteKind kind) {
    if (isBlank(t) || isPlatform(t))
        return true;
    return kind == RouteKind::Zugfahrstr && (isTurntable(t) || isShuntingSignal(t));
}

bool endsRoute(int t, const Pair& entered, RouteKind kind) {
    if (isBufferStop(t))
        return true;
    if (kind == RouteKind::Rangierweg && isTurntable(t))
        return true;
    const bool signal = isMainSignal(t) || (kind == RouteKind::Rangierweg && isShuntingSignal(t));
    return signal && entered.mark == 'f';
}

PictureKind pictureOnEntry(int t, RouteKind kind) {
    if (kind == RouteKind::Zugfahrstr && isShuntingSignal(t))
        return PictureKind::BilderDown;
    if (kind == RouteKind::Rangierweg && isMainSignal(t))
        return PictureKind::BilderDisabled;
    return PictureKind::BilderPicture;
}

}  // namespace

RouteSearch::RouteSearch(const Tiles& tiles) : m_tiles(tiles), m_onStack(kCellCount * 4, 0) {
    m_stack.reserve(kCellCount * 4);
}

RouteSearch::Result RouteSearch::run(RouteKind kind, FoundRoutes& routes, PassPictures& pictures) {
    for (int slot = 0; slot < kCellCount; ++slot) {
        if (!isStart(m_tiles.at(slot), kind))
            continue;
        const Result result = searchFrom(slot, kind, routes, pictures);
        if (result != Result::Done)
            return result;
    }
    return Result::Done;
}

void RouteSearch::push(const Entry& entry) {
    m_stack.push_back(entry);
    if (entry.entry != kNoEdge)
        ++m_onStack[static_cast<size_t>(entry.slot) * 4 + static_cast<size_t>(entry.entry)];
}

void RouteSearch::pop() {
    const Entry& top = m_stack.back();
    if (top.entry != kNoEdge)
        --m_onStack[static_cast<size_t>(top.slot) * 4 + static_cast<size_t>(top.entry)];
    m_stack.pop_back();
}

bool RouteSearch::backtrack(int* slot, int* direction) {
    while (!m_stack.empty() && m_stack.back().pending == kNoEdge) pop();
    if (m_stack.empty())
        return false;
    Entry& top = m_stack.back();
    *slot = top.slot;
    *direction = top.pending;
    top.pending = kNoEdge;
    return true;
}

RouteSearch::Result RouteSearch::writeRoute(FoundRoutes& routes) {
    if (routes.count() >= kMaxRoutesPerKind)
        return Result::TooManyRoutes;
    m_routeCells += static_cast<long long>(m_stack.size());
    if (m_routeCells > kMaxRouteCells)
        return Result::TooMuchWork;
    routes.begins.push_back(static_cast<int>(routes.cells.size()));
    for (const Entry& e : m_stack) routes.cells.push_back({e.slot, e.tile, e.entry});
    return Result::Done;
}

RouteSearch::Result RouteSearch::searchFrom(int startSlot, RouteKind kind, FoundRoutes& routes,
                                            PassPictures& pictures) {
    const int startTile = m_tiles.at(startSlot);
    int direction = markedExit(startTile, 'f');
    if (direction == kNoEdge)
        return Result::Done;
    int slot = startSlot;
    push({static_cast<int16_t>(startSlot), static_cast<uint8_t>(startTile), kNoEdge, kNoEdge});

    for (;;) {
        if (++m_steps > kMaxSteps) {
            while (!m_stack.empty()) pop();
            return Result::TooMuchWork;
        }
        const int next = neighbourSlot(slot, direction);
        if (next < 0) {
            // A track running off the grid ends the whole search from this signal.
            while (!m_stack.empty()) pop();
            return Result::Done;
        }
        const int entry = oppositeEdge(direction);
        const int t = m_tiles.at(next);
        const Pair& entered = pair(t, entry);
        if (!isBlank(t))
            pictures.draw(next, pictureOnEntry(t, kind));

        bool blocked = isDeadEnd(t, kind);
        if (!blocked && endsRoute(t, entered, kind)) {
            m_stack.push_back({static_cast<int16_t>(next), static_cast<uint8_t>(t),
                               static_cast<int8_t>(entry), kNoEdge});
            const Result written = writeRoute(routes);
            m_stack.pop_back();
            if (written != Result::Done) {
                while (!m_stack.empty()) pop();
                return written;
            }
            blocked = true;  // go back for the next alternative
        }
        if (!blocked && !entered.open())
            blocked = true;
        if (!blocked && m_onStack[static_cast<size_t>(next) * 4 + static_cast<size_t>(entry)] > 0)
            blocked = true;  // round a loop back into the same cell the same way
        if (blocked) {
            if (!backtrack(&slot, &direction))
                return Result::Done;
            continue;
        }
        const bool branch = isBranch(t);
        push({static_cast<int16_t>(next), static_cast<uint8_t>(t), static_cast<int8_t>(entry),
              branch ? entered.alternative : static_cast<int8_t>(kNoEdge)});
        slot = next;
        direction = entered.exit;
    }
}

}  // namespace korvat
