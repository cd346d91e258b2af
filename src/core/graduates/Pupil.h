#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One graduate, filled from one row of the assessment sheet.
struct TPupil
{
    QString FIO;
    bool IsFemale = false;
    QString Seria;
    QString Number;
    QString RegNum;
    QStringList Marks;          // one entry per subject name, empty = no mark
    int SubjCount = 0;          // non-empty entries of Marks
    QStringList DPA;            // one per attestation subject, or empty when the row had none
    bool bDpaWasEmpty = false;
    QString Average12;
    QString Average200;
    QStringList Facults = QStringList(5); // always five entries
    QString Get;
    QString Medal;
    QString Award;
};
