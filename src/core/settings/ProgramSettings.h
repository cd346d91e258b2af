#pragma once

#include "core/layout/ElementFonts.h"
#include "core/session/SharedData.h"

#include <QDate>
#include <QString>

class IniFile;

// Every value the settings file keeps, with the default a missing or
// unreadable key takes. The window fills it before saving and takes its
// values after reading; values whose controls are not built yet are carried
// through unchanged.
struct ProgramSettings
{
    // CommonData
    bool IsEmergencyDate = false;
    QDate IssueDate = QDate::currentDate();
    QString God;                        // the graduation year's last two digits
    SchoolNameRecord SchoolNames;
    QString Director;
    // BlankSettings
    QString LastFileName;               // full path of the current layout file
    bool OldBlank = false;
    float Xcorr = 0.0f;                 // printer correction, mm
    float Ycorr = 0.0f;
    double XFact1 = 50.0;               // distances measured on the printed test sheet, mm
    double XFact2 = 120.0;
    double YFact1 = 50.0;
    double YFact2 = 120.0;
    bool Cross2Only = true;
    // FontSeriaNumb .. FontAwardSubj
    ElementFonts Fonts;
    // Settings
    bool AutoCheckUpdate = true;
    bool AutoNext = true;
    bool ShowAvg200 = false;
    bool ShowAvg12 = false;
    bool ShowAvg9 = false;
    bool ac2RowsAvg = false;
    bool acShowDpaFreeGenderEnding = true;
    bool acShowMedalGenderEnding = true;
    // Width in pixels the user gave the graduate list; 0 keeps the designed width.
    // Written after the keys above, so that earlier editions, which ignore it,
    // read their own keys unchanged.
    int PupilListWidth = 0;

    // Every key; a missing or unreadable one takes its default.
    void read(const IniFile &ini);
    // Only the school-name record and IsEmergencyDate.
    void readPartial(const IniFile &ini);
    // Every key, in the order of the settings file.
    void write(IniFile &ini) const;
};
