/*
 * Keeps the partial-print switches as member pointers in one static table and tests them all at
 * once. Callers index the table, so its order must stay the panel's: the five front-spread groups
 * first.
 */
#include "core/compose/PartialPrint.h"

#include <algorithm>

const std::array<PartialPrintSwitch, PartialPrintSwitchCount> &partialPrintSwitches()
{
    static const std::array<PartialPrintSwitch, PartialPrintSwitchCount> switches = {
        &CompositionOptions::PrintSeriaNumb, &CompositionOptions::PrintFIO,
        &CompositionOptions::PrintSchoolName, &CompositionOptions::PrintMarks,
        &CompositionOptions::PrintDPAMarks,
        &CompositionOptions::PrintFacults, &CompositionOptions::PrintAwards,
        &CompositionOptions::PrintChief, &CompositionOptions::PrintDateRegNum,
    };
    return switches;
}

bool allPartialPrintOn(const CompositionOptions &options)
{
    const auto &switches = partialPrintSwitches();
    // Each switch is read through its member pointer, and a single switch that is off makes the
    // result false.
    return std::all_of(switches.begin(), switches.end(), [&options](PartialPrintSwitch s) { return options.*s; });
}
