#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

struct CompositionOptions;
struct GraduateData;
struct ImportOutcome;

// `tarvil --check-sheet FILE [--json]`: the import the window runs, without
// the window, so that a sheet can be checked before anyone prints from it.
struct CheckSheetReport
{
    int grade = 9;             // K: the class number the sheet's B1 gives
    int currentClass = 9;      // the current class after the import (9 or 11)
    const GraduateData *data = nullptr;
    const ImportOutcome *outcome = nullptr;

    // What an import into options and data reported.
    static CheckSheetReport of(const CompositionOptions &options, const GraduateData &data,
                               const ImportOutcome &outcome);

    // One JSON object: class, current_class, subject lists, the graduates of the list with
    // the record's own field names, and the messages the window would show.
    QByteArray json() const;
    // The same text written piece by piece: whenever the buffer passes a chunk's size,
    // and at the end, it goes to drain, which empties it. A class of thousands
    // then never exists as one text, let alone as the copies of one.
    void writeJson(const std::function<void(QByteArray &)> &drain) const;
    // The same for a person reading a terminal.
    QString summary(const QString &path) const;
};

// Imports path with a fresh session and writes the report to standard output.
// Returns 0 when the import showed no error, 1 when it did.
int runCheckSheet(const QString &path, bool asJson);
