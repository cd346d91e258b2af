#pragma once

#include <QString>

class Layout;
struct SharedData;

// Inputs of the headless export that the window would otherwise take from
// the user's settings. Each returns false with a message for the user in
// *error when the file cannot be used; the target is then left unchanged.

// A plain INI file: section CommonData with IssueDate (dd.MM.yyyy), God (the
// graduation year, four or two digits), Director and the school-name lines
// Line1_9, Line2_9, LineTop_9, LineDown_9, Line1_11, Line2_11, LineTop_11,
// LineDown_11, where "^" stands for a double quote; the school-name lines may
// also stand in section SchoolName, as the settings file keeps them, or under
// the earlier editions' keys School1, School2, DopSchTop, DopSchDown (and
// "_11"). Missing keys keep the values shared already holds.
bool readSharedDataFile(const QString &fileName, SharedData &shared, QString *error);

// A layout file (.blf), read exactly as the window opens it; only a file
// that cannot be read at all is an error here.
bool readLayoutFile(const QString &fileName, Layout &layout, QString *error);
