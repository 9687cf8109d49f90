#pragma once

namespace korvat {

class AppState;
class Clock;
class CommandStation;
class Grid;
class LayoutDatabase;
class TrainKeyPanel;
class UserPrompts;
struct DiagramLists;
struct ThrottleState;

// What setting, cancelling and releasing a route work on: the layout file and its diagram with
// the set-route registry, the command station, and the train keys and throttle that follow the
// moving train. The program makes one per command.
struct RouteScene {
    AppState& state;
    LayoutDatabase& db;
    Grid& grid;
    DiagramLists& lists;
    CommandStation& station;
    Clock& clock;
    TrainKeyPanel& trainKeys;
    ThrottleState& throttle;
    UserPrompts& prompts;
};

}  // namespace korvat
