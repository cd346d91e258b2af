#pragma once

#include "core/graduates/Pupil.h"

#include <QList>
#include <QString>
#include <QStringList>

// The graduates of the last imported sheet and the subject lists that go with them.
// Pupils[i] belongs to the i-th item of the graduate list the window shows.
struct GraduateData
{
    QList<TPupil> Pupils;
    QStringList ListItems;        // the items of the graduate list (FIO per row read)
    int Selected = -1;            // index into ListItems / Pupils, -1 = none
    QStringList SubjectNames;
    QStringList DpaSubjectNames;
    bool DpaColumnsPresent = false;
    QString ImportedFileName;

    bool isEmpty() const { return ListItems.isEmpty(); }
    // The selected graduate, or nullptr when the list is empty or nothing is selected.
    const TPupil *selectedPupil() const
    {
        if (Selected < 0 || Selected >= ListItems.size() || Selected >= Pupils.size())
            return nullptr;
        return &Pupils[Selected];
    }
    TPupil *selectedPupil()
    {
        return const_cast<TPupil *>(static_cast<const GraduateData *>(this)->selectedPupil());
    }
};
