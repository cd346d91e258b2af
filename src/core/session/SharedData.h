#pragma once

#include <QDate>
#include <QString>

// One school name as printed on the blank.
class TSchoolName
{
public:
    QString Line1() const { return FLine1; }
    QString Line2() const { return FLine2; }
    QString LineTop() const { return FLineTop; }
    QString LineDown() const { return FLineDown; }
    void setLine1(const QString &v) { FLine1 = v; }
    void setLine2(const QString &v) { FLine2 = v; }
    void setLineTop(const QString &v) { FLineTop = v; }
    void setLineDown(const QString &v) { FLineDown = v; }

    // The four lines trimmed, joined top to bottom with single spaces, trimmed.
    QString FullName() const
    {
        return (FLineTop.trimmed() + u' ' + FLine1.trimmed() + u' ' + FLine2.trimmed() + u' '
                + FLineDown.trimmed()).trimmed();
    }

private:
    QString FLine2;
    QString FLine1;
    QString FLineDown;
    QString FLineTop;
};

// Grade 9 name in the accusative, grade 11 name in the locative.
struct SchoolNameRecord
{
    TSchoolName Grade9;
    TSchoolName Grade11;
};

// Data printed for every graduate of the school.
struct SharedData
{
    SchoolNameRecord SchoolNames;
    QDate IssueDate = QDate::currentDate();
    QString GradYear;   // last two digits
    QString Director;   // the head of school as typed in the shared-data panel
};
