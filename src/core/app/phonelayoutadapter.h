#pragma once

#include "driving/phonelayout.h"

namespace korvat {

class Program;

// The phones' way to the layout: the diagram's switchable elements switched by single
// switching, and the computed routes set by the route setting of the route window. What the
// program tells the user on the way goes to the phone that asked instead of a message box on
// this computer, where nobody may be looking.
class ProgramPhoneLayout final : public PhoneLayout {
public:
    explicit ProgramPhoneLayout(Program& program) : m_program(program) {}

    QList<Entry> elements() override;
    QList<Entry> routes() override;
    Outcome switchElement(const QString& systemName, int position) override;
    Outcome setRoute(const QString& systemName) override;

private:
    Program& m_program;
};

}  // namespace korvat
