#pragma once

#include "core/graduates/GraduateData.h"
#include "core/graduates/ImportObserver.h"
#include "core/compose/Options.h"
#include "core/graduates/sheet/WorkbookReader.h"

#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <functional>

struct Session;
struct SharedData;

// One message box the import wants shown, in the order it wants them.
struct ImportMessage
{
    enum Kind { Error, Warning };
    Kind kind = Error;
    QString text; // as stored: lines broken with \r

    friend bool operator==(const ImportMessage &, const ImportMessage &) = default;
};

struct ImportOutcome
{
    QList<ImportMessage> messages;
    // The stop button was pressed before anything was read: nothing changed.
    bool stoppedBeforeReading = false;
    // Some graduate has more marks than the standard blank holds: after the
    // warning, offer the extra places through the spread's context menu.
    bool offerExtraPlaces = false;
    // K, the class number as written in B1 (9 when B1 has no digits); 0 when
    // the sheet was never read that far. The current class may differ: a 10
    // leaves it as it was.
    int sheetClass = 0;

    bool hasError() const;
};

// The import's own texts.
namespace ImportTexts {
QString waitStatus();        // "Імпорт даних..."
QString dataIsClear();       // "Data is clear"
QString badFormat();         // "Файл пошкоджений або має невірний формат"
QString noGraduateRows();
QString subjectMarkerMissing();
QString dpaMarkerMissing();
QString unreadableFile(const QString &path, const QString &reason);
QString missingGender(const QStringList &names);
QString tooManySubjects();
// Help paragraphs after an import: the printing paragraph joins the preview
// paragraph once the four main school-name lines are all filled in.
QStringList helpAfterImport(const SharedData &shared);
} // namespace ImportTexts

// The digits of text read as a number; no digits (or too many) give def.
int DigitsToIntDef(const QString &text, int def);

// Reads an assessment sheet into the graduate list, the subject lists and the
// current class. The sheet: class number in B1, subject names in row 3 from
// column F up to a "*", attestation subject names up to the next "*", then one
// graduate per row from row 4 on. Failures leave the data as the user expects
// from the program (what was there before, or what was read up to the fault)
// and come back as messages; nothing is shown from here.
class SheetImport
{
public:
    using WorkbookSource = std::function<WorkbookReadResult()>;

    SheetImport(GraduateData &graduates, CompositionOptions &options, const SharedData &shared,
                ImportObserver &observer, const QLocale &locale = QLocale());

    ImportOutcome importFile(const QString &path);
    // The same import on a value block already in memory; path is what the
    // caption and the messages name.
    ImportOutcome importValues(const SheetValues &values, const QString &path);

private:
    struct Header
    {
        int firstMarker = 0;  // M1
        int secondMarker = 0; // M2
    };

    ImportOutcome run(const QString &path, const WorkbookSource &source);
    // Returns an error text, or an empty text when the rows were read.
    QString readSheet(const SheetValues &values, const QString &path);
    int countGraduates(const SheetValues &values) const;
    void applyClass(int sheetClass);
    // Appends the names of row 3 from column on to names, up to a "*" cell.
    // Returns the column of that cell, or 0 when the row ends first.
    int ReadHeaderNames(const SheetValues &values, QStringList &names, int column, int &nonEmpty);
    // Fills a newly made pupil from its row; false when the row gives no gender.
    bool readPupil(const SheetValues &values, int row, const Header &header, int sheetClass, TPupil &pupil) const;
    void finishRows(const QString &path);
    void cleanUp();

    GraduateData &m_graduates;
    CompositionOptions &m_options;
    const SharedData &m_shared;
    ImportObserver &m_observer;
    QLocale m_locale;
    QStringList m_missingGender;
    bool m_tooManySubjects = false;
    int m_sheetClass = 0;
};

// The import the window's commands run on the session's data.
ImportOutcome ImportAssessmentSheet(Session &session, const QString &path, ImportObserver &observer);
