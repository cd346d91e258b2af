#pragma once

#include <QString>

// The 41 layout lines in catalogue order. The order is also the order of
// FrontLines/BackLines and of the sections in a saved layout file.
enum class LineId {
    SeriaLine, NumberLine, Fio1Line, Fio2Line, LeftGenderLine9, GodLine9, LeftGenderLine11,
    GodLine11, RightGenderLine, School1Line, School2Line, SchoolTopDopLine, SchoolLowDopLine,
    LeftFirstSubjLine, LeftFirstMarkLine, RightFirstSubjLine, RightFirstMarkLine, LeftLastLine,
    RightLastLine, DpaFirstLine, BackTopGenderLine, FacultFirstLine, FacultLastYLine, Get1Line,
    Get2Line, AwardLine, DopAwardLine, Back9LowerGenderLine, Director9Line, RegNum9Line, ZaLine,
    MedalluLine, MedalluGenderLine, Award11Line, DopAward11Line, Back11LowerGenderLine,
    Director11Line, RegNum11Line, DayLine, MonthLine, YearLine
};

constexpr int LineCount = 41;

// The line's name: the name of its bar and of its section in a layout file.
QString lineName(LineId id);
