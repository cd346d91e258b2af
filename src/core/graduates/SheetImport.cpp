/*
 * Imports an assessment sheet into the graduate list, the subject lists and the current class,
 * reporting progress and checking for a stop request through an ImportObserver. importFile and
 * importValues differ only in where the values come from: each hands run a source that yields a
 * WorkbookReadResult. run brackets the work with the busy and wait-panel calls and with cleanUp,
 * and turns readSheet's error text and the too-many-subjects flag into messages. readSheet empties
 * the lists, checks the header markers, sets the class, reads the subject names, then fills one
 * pupil per row in place. m_missingGender, m_tooManySubjects and m_sheetClass are per-run state
 * that run resets first.
 */
#include "core/graduates/SheetImport.h"

#include "core/graduates/CurrentClass.h"
#include "core/session/SharedData.h"
#include "core/session/WindowTexts.h"

#include <QDir>

namespace {

// Rows and columns are one-based sheet positions. Subject marks start at column 6.
constexpr int kHeaderRow = 3;
constexpr int kFirstGraduateRow = 4;
constexpr int kFirstSubjectColumn = 6;
// A row with more non-empty marks than this raises the too-many-subjects warning.
constexpr int kStandardBlankSubjects = 24;
const QString kMarker = QStringLiteral("*");

// Fixed columns of a graduate row.
enum Column { RegNumColumn = 1, FioColumn = 2, GenderColumn = 3, SeriaColumn = 4, NumberColumn = 5 };

} // namespace

bool ImportOutcome::hasError() const
{
    // Warnings alone do not make hasError true.
    for (const ImportMessage &m : messages)
        if (m.kind == ImportMessage::Error)
            return true;
    return false;
}

namespace ImportTexts {

QString waitStatus() { return QStringLiteral("Імпорт даних..."); }
QString dataIsClear() { return QStringLiteral("Data is clear"); }
QString badFormat() { return QStringLiteral("Файл пошкоджений або має невірний формат"); }
QString noGraduateRows() { return QStringLiteral("У відомості немає рядків з даними випускників"); }

QString subjectMarkerMissing()
{
    return QStringLiteral("У рядку заголовків бракує позначки «*» після назв предметів");
}

QString dpaMarkerMissing()
{
    return QStringLiteral("У рядку заголовків бракує позначки «*» після назв предметів ДПА");
}

QString unreadableFile(const QString &path, const QString &reason)
{
    return QStringLiteral("Не вдалося прочитати оціночну відомість «%1».\r%2")
        .arg(QDir::toNativeSeparators(path), reason);
}

QString missingGender(const QStringList &names)
{
    // Lines are broken with a carriage return, as stored messages are. Every name is followed by
    // one, so the text ends with one.
    QString text = QStringLiteral("Не вказано стать:\r\r");
    for (const QString &name : names)
        text += name + u'\r';
    return text;
}

QString tooManySubjects()
{
    return QStringLiteral("Стандартний бланк не розрахований на таку кількість предметів.\r"
                          "Можна задіяти нестандартні вільні місця на бланку через контекстне меню");
}

QStringList helpAfterImport(const SharedData &shared)
{
    const SchoolNameRecord &names = shared.SchoolNames;
    // All four lines must be non-empty. A single blank line of either grade selects the
    // missing-school-name help.
    const bool namesFilled = !names.Grade9.Line1().isEmpty() && !names.Grade9.Line2().isEmpty()
                             && !names.Grade11.Line1().isEmpty() && !names.Grade11.Line2().isEmpty();
    return namesFilled ? WindowTexts::listFilledHelp() : WindowTexts::schoolNameMissingHelp();
}

} // namespace ImportTexts

// Collects every digit wherever it stands, so "11-A" reads as 11 and "a1b2" as 12. Text with no
// digit gives def, and so does a digit run too long for int, because toInt then fails.
int DigitsToIntDef(const QString &text, int def)
{
    QString digits;
    for (QChar c : text)
        if (c >= u'0' && c <= u'9')
            digits += c;
    bool ok = false;
    const int value = digits.toInt(&ok);
    return ok ? value : def;
}

SheetImport::SheetImport(GraduateData &graduates, CompositionOptions &options, const SharedData &shared,
                         ImportObserver &observer, const QLocale &locale)
    : m_graduates(graduates), m_options(options), m_shared(shared), m_observer(observer), m_locale(locale)
{
}

ImportOutcome SheetImport::importFile(const QString &path)
{
    // The lambda captures path by reference. That is sound here because run calls the source
    // before importFile returns.
    return run(path, [&path] { return readWorkbook(path); });
}

ImportOutcome SheetImport::importValues(const SheetValues &values, const QString &path)
{
    // Wraps the in-memory values in a result, so run takes the same path it takes for a file.
    return run(path, [&values] {
        WorkbookReadResult result;
        result.values = values;
        return result;
    });
}

ImportOutcome SheetImport::run(const QString &path, const WorkbookSource &source)
{
    ImportOutcome outcome;
    // processEvents after showing the panel lets the panel paint before the read begins.
    m_observer.setBusy(true);
    m_observer.showWaitPanel(true, ImportTexts::waitStatus());
    m_observer.processEvents();
    // The per-run state is reset before anything else, so a second import on the same object
    // starts clean.
    m_missingGender.clear();
    m_tooManySubjects = false;
    m_sheetClass = 0;

    const WorkbookReadResult workbook = source();
    m_observer.processEvents();
    if (!workbook.ok()) {
        // Nothing has been touched yet: the previous list stays as it was.
        outcome.messages.append({ImportMessage::Error, ImportTexts::unreadableFile(path, workbook.error)});
    } else if (m_observer.stopRequested()) {
        // A stop pressed while the workbook was being read is honoured here, before any list is
        // cleared.
        outcome.stoppedBeforeReading = true;
    } else {
        const QString error = readSheet(workbook.values, path);
        if (!error.isEmpty())
            outcome.messages.append({ImportMessage::Error, error});
        // A sheet refused after the list was emptied selects no one: the
        // preview must drop the graduate it still shows.
        if (!error.isEmpty() && m_graduates.Selected < 0)
            m_observer.selectionChanged();
    }
    // cleanUp runs on every path. By then, readSheet has already turned m_missingGender into its
    // message text.
    cleanUp();
    // Stays 0 when the sheet was refused before B1 was read.
    outcome.sheetClass = m_sheetClass;

    // The warning is appended after any error, and messages are shown in order.
    if (m_tooManySubjects) {
        outcome.messages.append({ImportMessage::Warning, ImportTexts::tooManySubjects()});
        outcome.offerExtraPlaces = true;
    }
    return outcome;
}

QString SheetImport::readSheet(const SheetValues &values, const QString &path)
{
    // The lists are emptied before any check, so a sheet refused below leaves an empty list rather
    // than the previous one. Pupils is only replaced once the rows are counted.
    m_graduates.SubjectNames.clear();
    m_graduates.DpaSubjectNames.clear();
    m_graduates.ListItems.clear();
    m_graduates.Selected = -1;
    m_observer.listCleared();

    // The checks run in order: no data at all, then a row 3 without exactly three "*" cells, then
    // no row from row 4 on.
    if (values.isEmpty())
        return ImportTexts::dataIsClear();
    int markers = 0;
    for (int col = 1; col <= values.lastColumn(); ++col)
        if (values.text(kHeaderRow, col, m_locale) == kMarker)
            ++markers;
    if (markers != 3)
        return ImportTexts::badFormat();
    if (values.lastRow() < kFirstGraduateRow)
        return ImportTexts::noGraduateRows();

    // Pupils is sized to the counted rows before reading, so each row can be filled where it
    // stands.
    const int count = countGraduates(values);
    m_graduates.Pupils = QList<TPupil>(count);

    // B1 holds the class; no digit there means grade 9.
    const int sheetClass = DigitsToIntDef(values.text(1, 2, m_locale), 9);
    m_sheetClass = sheetClass;
    // Only 9 and 11 change the current class; any other number, such as 10, leaves it as it was.
    applyClass(sheetClass);

    Header header;
    int named = 0;
    // named counts the non-empty names of the list just read. ReadHeaderNames resets it on each
    // call.
    header.firstMarker = ReadHeaderNames(values, m_graduates.SubjectNames, kFirstSubjectColumn, named);
    m_observer.processEvents();
    if (header.firstMarker != 0) {
        header.secondMarker = ReadHeaderNames(values, m_graduates.DpaSubjectNames, header.firstMarker + 1, named);
        // True when at least one attestation name between the markers is non-empty. Empty header
        // cells there still take up columns but count as none.
        m_graduates.DpaColumnsPresent = named != 0;
        m_observer.processEvents();
    }
    if (header.firstMarker == 0 || header.secondMarker == 0) {
        // A header cut short would put marks under the wrong subjects: keep no part of it.
        m_graduates.SubjectNames.clear();
        m_graduates.DpaSubjectNames.clear();
        m_graduates.DpaColumnsPresent = false;
        return header.firstMarker == 0 ? ImportTexts::subjectMarkerMissing() : ImportTexts::dpaMarkerMissing();
    }

    // Only the counted rows are read. A stop request ends the loop early, leaving the remaining
    // pupils default-filled and absent from ListItems.
    for (int row = kFirstGraduateRow; row < kFirstGraduateRow + count; ++row) {
        if (m_observer.stopRequested())
            break;
        // Filled where it stands: a class of thousands makes no copies.
        TPupil &pupil = m_graduates.Pupils[row - kFirstGraduateRow];
        // A row without gender is still read and listed; only its FIO is collected for the
        // message.
        if (!readPupil(values, row, header, sheetClass, pupil))
            m_missingGender.append(pupil.FIO);
        if (pupil.SubjCount > kStandardBlankSubjects)
            m_tooManySubjects = true;
        // ListItems grows in step with the rows read, so Pupils[i] and ListItems[i] stay on the
        // same row.
        m_graduates.ListItems.append(pupil.FIO);
        m_observer.graduateListed(m_graduates.ListItems.constLast());
        m_observer.processEvents();
    }
    // finishRows runs even when some genders are missing, so the first graduate is still selected;
    // only the print tab is held back.
    finishRows(path);
    // An empty text means success. Otherwise one message names every graduate with no gender.
    return m_missingGender.isEmpty() ? QString() : ImportTexts::missingGender(m_missingGender);
}

int SheetImport::countGraduates(const SheetValues &values) const
{
    // The list ends at the first row whose FIO cell is empty. For example, FIO in rows 4 to 6 with
    // row 7 empty gives 3.
    for (int row = kFirstGraduateRow; row <= values.lastRow(); ++row)
        if (values.text(row, FioColumn, m_locale).isEmpty())
            return row - kFirstGraduateRow;
    // Every row down to the last one is a graduate, the last one included.
    return values.lastRow() - kFirstGraduateRow + 1;
}

// For grade 9, the option becomes cn11 and the toggle gives cn9. For grade 11, the option becomes
// cn9 and the toggle gives cn11, or cn11_Old when OldBlank is set.
void SheetImport::applyClass(int sheetClass)
{
    // Storing the opposite grade and toggling lands on the sheet's grade,
    // on the pre-2013 grade-11 blank when that box is ticked.
    if (sheetClass == 9)
        m_options.CurrentClass = cn11;
    else if (sheetClass == 11)
        m_options.CurrentClass = cn9;
    // Events are processed for every class, but classChanged is sent only for 9 or 11.
    m_observer.processEvents();
    if (sheetClass == 9 || sheetClass == 11) {
        ToggleClass(m_options);
        m_observer.classChanged();
    }
}

// nonEmpty is reset here, so after the second call it counts only the attestation names.
int SheetImport::ReadHeaderNames(const SheetValues &values, QStringList &names, int column, int &nonEmpty)
{
    nonEmpty = 0;
    for (; column <= values.lastColumn(); ++column) {
        const QString name = values.text(kHeaderRow, column, m_locale);
        // The marker's own column is returned, not appended; the next list starts one column after
        // it.
        if (name == kMarker)
            return column;
        names.append(name);
        if (!name.isEmpty())
            ++nonEmpty;
        m_observer.processEvents();
    }
    // Returns 0 when the row ends before a marker; readSheet then discards both lists.
    return 0;
}

bool SheetImport::readPupil(const SheetValues &values, int row, const Header &header, int sheetClass,
                            TPupil &pupil) const
{
    // Every cell is read as text through the import's locale.
    const auto at = [&](int column) { return values.text(row, column, m_locale); };
    pupil.RegNum = at(RegNumColumn);
    pupil.FIO = at(FioColumn);
    const QString gender = at(GenderColumn);
    // "ж" in either case; no other text lowers to it.
    pupil.IsFemale = gender.size() == 1 && (gender[0] == u'ж' || gender[0] == u'Ж');
    pupil.Seria = at(SeriaColumn);
    pupil.Number = at(NumberColumn);

    // Sized once and filled in place: a class of thousands has a list each.
    pupil.Marks.resize(m_graduates.SubjectNames.size());
    // Writes through the data pointer to fill the resized list in place. SubjCount starts at 0 for
    // a freshly made pupil and counts the non-empty marks.
    QString *mark = pupil.Marks.data();
    for (int i = 0; i < m_graduates.SubjectNames.size(); ++i, ++mark) {
        *mark = at(kFirstSubjectColumn + i);
        if (!mark->isEmpty())
            ++pupil.SubjCount;
    }
    bool anyDpa = false;
    pupil.DPA.resize(m_graduates.DpaSubjectNames.size());
    QString *dpa = pupil.DPA.data();
    for (int i = 0; i < m_graduates.DpaSubjectNames.size(); ++i, ++dpa) {
        *dpa = at(header.firstMarker + 1 + i);
        anyDpa = anyDpa || !dpa->isEmpty();
    }
    // Records that the row had no attestation mark at all, before DPA is emptied.
    pupil.bDpaWasEmpty = !anyDpa;
    if (!anyDpa)
        pupil.DPA = QStringList(); // none at all, and no room kept for them

    // Columns after the second marker are fixed offsets from it: averages at +1 and +2, five
    // electives at +4 to +8, Get at +9 for grade 9 or +10 for grade 11, Medal at +11 and Award at
    // +12. For example, with the marker in column 40, the averages are in 41 and 42 and the
    // electives in 44 to 48. For any other class, Get is not set.
    const int a = header.secondMarker;
    pupil.Average12 = at(a + 1);
    pupil.Average200 = at(a + 2);
    for (int i = 0; i < 5; ++i)
        pupil.Facults[i] = at(a + 4 + i);
    if (sheetClass == 9)
        pupil.Get = at(a + 9);
    else if (sheetClass == 11)
        pupil.Get = at(a + 10);
    pupil.Medal = at(a + 11);
    pupil.Award = at(a + 12);
    // Any non-empty gender text counts as given, even one other than "ж"; such a pupil is read as
    // male.
    return !gender.isEmpty();
}

void SheetImport::finishRows(const QString &path)
{
    // Selects the first graduate, or none for an empty list. The observer is told either way so
    // the preview redraws.
    m_graduates.Selected = m_graduates.ListItems.isEmpty() ? -1 : 0;
    m_observer.selectionChanged();
    m_graduates.ImportedFileName = path;
    m_observer.showHelpText(ImportTexts::helpAfterImport(m_shared));
    // The print tab comes forward only when every graduate has a gender.
    if (m_missingGender.isEmpty())
        m_observer.activatePrintTab();
}

void SheetImport::cleanUp()
{
    // An empty text hides the wait panel.
    m_observer.showWaitPanel(false, QString());
    m_observer.clearStopRequest();
    m_missingGender.clear();
    m_observer.updateCaption();
    m_observer.setBusy(false);
}
