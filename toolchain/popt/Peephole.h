#pragma once
// Finds what the optimiser can save in each routine of a listing: operand loads through the
// stack, reloads of a value just stored, jumps to the next line, long calls within reach of a
// relative call and, in the full run, routines nobody calls.
#include "AsmListing.h"
#include "CodePart.h"

namespace tools {

struct RoutineSaving {
    QString name;
    int before = 0;  // bytes
    int after = 0;
    bool removed = false;
};

QList<RoutineSaving> optimise(const AsmListing& listing, const CodePart& code, bool fast);

} // namespace tools
