#pragma once

#include "core/layout/ClassNum.h"

#include <QString>

// What the last drawing of the attestation rows found.
enum TDpaStatus { dsMarks, dsExempt, dsFreeText, dsLines, dsNone };

// The switches and view state the composition reads. The window's commands
// and check boxes write them.
struct CompositionOptions
{
    TClassNum CurrentClass = cn9;
    bool OldBlank = false;                      // cbOldBlank
    bool BlankShown = true;                     // acBlankAppearance
    bool BackSide = false;                      // acSideSwitch
    bool ShowDpaFreeGenderEnding = true;        // acShowDpaFreeGenderEnding
    bool ShowMedalGenderEnding = true;          // acShowMedalGenderEnding
    bool TwoRowsAvg = false;                    // ac2RowsAvg
    bool AllowDopBottomRow = false;             // mAllowDopBottomRow
    bool AllowDopTopRow = false;                // mAllowDopTopRow
    bool ShowAvg9 = false;                      // cbShowAvg9
    bool ShowAvg12 = false;                     // cbShowAvg12
    bool ShowAvg200 = false;                    // cbShowAvg200

    // Partial printing: every element group is printed unless switched off.
    bool PrintSeriaNumb = true;
    bool PrintFIO = true;
    bool PrintSchoolName = true;
    bool PrintMarks = true;
    bool PrintDPAMarks = true;
    bool PrintFacults = true;
    bool PrintAwards = true;
    bool PrintChief = true;
    bool PrintDateRegNum = true;
};
