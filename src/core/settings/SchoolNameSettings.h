#pragma once

#include "core/session/SharedData.h"

class IniFile;

// The section that holds the school-name record.
QString schoolNameSection();

// Every double quote is stored as '^' and every '^' read back is a double
// quote: a quote would otherwise end the value for other INI readers.
QString encodeSchoolLine(const QString &line);
QString decodeSchoolLine(const QString &stored);

// The record from its own section; without that section, from the keys of
// CommonData that earlier editions wrote (School1, School2, DopSchTop,
// DopSchDown, with "_11" for grade 11). Lines not found keep what the record
// holds.
void readSchoolNameRecord(const IniFile &ini, SchoolNameRecord &record);
void writeSchoolNameRecord(IniFile &ini, const SchoolNameRecord &record);
