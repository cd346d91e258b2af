#pragma once

#include "core/compose/Options.h"

#include <array>

// The nine partial-print switches of the composition, in the panel's order:
// the five groups of the front spread, then the four of the back side.
using PartialPrintSwitch = bool CompositionOptions::*;

constexpr std::size_t PartialPrintSwitchCount = 9;
constexpr std::size_t FrontSpreadSwitchCount = 5;

const std::array<PartialPrintSwitch, PartialPrintSwitchCount> &partialPrintSwitches();

// True while every element group prints; anything else earns the warning caption.
bool allPartialPrintOn(const CompositionOptions &options);
