#pragma once

#include <cstdint>
#include <vector>

#include "compiler/gridwalk.h"

namespace korvat {

enum class RouteKind { Zugfahrstr, Rangierweg };

// Routes as the search finds them, kept compact until they are written: the cells of all routes
// one after the other, and where each route begins.
struct FoundRoutes {
    struct Cell {
        int16_t slot;
        uint8_t tile;
        int8_t entry;  // edge across which the route entered the cell; none for the start signal
    };
    std::vector<Cell> cells;
    std::vector<int> begins;

    int count() const { return static_cast<int>(begins.size()); }
    int begin(int route) const { return begins[static_cast<size_t>(route)]; }
    int end(int route) const {
        return route + 1 < count() ? begins[static_cast<size_t>(route) + 1]
                                   : static_cast<int>(cells.size());
    }
};

// Depth-first search for every route from every start signal of one kind. Alternatives of
// turnouts are taken last in, first out, so each combination of turnout positions from a signal
// to an end is found once. A diagram can describe astronomically many paths (a lattice of
// crossing turnouts), so the work is bounded and the search gives up instead of hanging.
class RouteSearch {
public:
    enum class Result { Done, TooManyRoutes, TooMuchWork };

    // Route numbers are 16-bit in the layout file.
    static constexpr int kMaxRoutesPerKind = 32767;
    // Steps through cells, over all searches of one RouteSearch.
    static constexpr long long kMaxSteps = 8'000'000;
    // Cells written into routes, over all searches of one RouteSearch.
    static constexpr long long kMaxRouteCells = 1'000'000;

    explicit RouteSearch(const walk::Tiles& tiles);

    // Scans the grid row by row for start signals of the kind and searches from each. Every
    // cell the walk enters is drawn into pictures.
    Result run(RouteKind kind, FoundRoutes& routes, walk::PassPictures& pictures);

private:
    struct Entry {
        int16_t slot;
        uint8_t tile;
        int8_t entry;
        int8_t pending;  // the second way out not yet searched, or none
    };

    Result searchFrom(int startSlot, RouteKind kind, FoundRoutes& routes,
                      walk::PassPictures& pictures);
    // Drops entries without pending alternatives; false when none is left.
    bool backtrack(int* slot, int* direction);
    void push(const Entry& entry);
    void pop();
    Result writeRoute(FoundRoutes& routes);

    const walk::Tiles& m_tiles;
    std::vector<Entry> m_stack;
    // How often a cell is on the stack having been entered across an edge: slot * 4 + edge.
    std::vector<uint8_t> m_onStack;
    long long m_steps = 0;
    long long m_routeCells = 0;
};

}  // namespace korvat
