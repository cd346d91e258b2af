/*
 * Draws the selected graduate's front-spread data onto a Canvas at the session's layout lines, and
 * gathers what it finds into its own CompositionFindings rather than the session. DrawFrontData is
 * the entry point: it draws the school name, then each element group its option allows for a
 * selected pupil, then the averages. The marks and attestation rows share one RowCursor:
 * placeCursor positions it and every drawn row advances it. Where the cursor ends, and whether it
 * was placed at all, decides where DrawAverages puts the averages. The findings keep the previous
 * attestation status but start each drawing with no bars.
 */
#include "core/compose/FrontSpread.h"

#include "core/compose/Averages.h"
#include "core/compose/Canvas.h"
#include "core/compose/LineVisibility.h"
#include "core/compose/MarkWording.h"
#include "core/compose/Primitives.h"
#include "core/session/Session.h"
#include "core/layout/ElementFonts.h"

#include <limits>

namespace {

const QString kDpaEntryHint =
    QStringLiteral("<b>Клацніть по додатку</b>,<br>аби показати/сховати <b>поля введення</b>");

// The pitch when intervals gaps span firstY to lastY: 11 intervals give 12 rows, so lines at 100
// and 155 mm give a 5 mm pitch.
float pitchOver(double firstY, double lastY, int intervals)
{
    return float((lastY - firstY) / intervals);
}

} // namespace

FrontSpread::FrontSpread(const Session &session, Canvas &canvas, const CompositionFindings &previous)
    : m_session(session)
    , m_canvas(canvas)
    , m_found(previous)
{
    // Bars are cleared so that only those this drawing notes are reported; the other findings
    // start as the previous drawing left them.
    m_found.Bars.clear();
}

void FrontSpread::useFont(ElementFont font)
{
    ApplyFontToCanvas(m_canvas, m_session.fonts.font(font));
    // Element texts are black, also on a canvas that had the grey blank drawn first.
    m_canvas.setColor(Qt::black);
}

void FrontSpread::placeCursor(LinePosition subject, LinePosition mark, double y, float pitch)
{
    m_cursor.subjectX = subject.X;
    m_cursor.subjectL = subject.L;
    m_cursor.markX = mark.X;
    m_cursor.markL = mark.L;
    m_cursor.y = y;
    m_cursor.pitch = pitch;
    // Infinity leaves the row flow without a last-row limit until the caller sets one.
    m_cursor.lastRowY = std::numeric_limits<double>::infinity();
    m_cursor.placed = true;
}

void FrontSpread::drawOn(LineId line, const QString &text, PrintedElement element, int indent)
{
    const LinePosition at = m_session.layout.pos(line);
    m_canvas.setTextRole(TextRole::onLinePos(element, at));
    // The text starts indent whole millimetres right of the line's start (1 by default), on the
    // line's Y.
    TextOutMm(m_canvas, at.X + indent, text, at.Y);
}

// A gender ending completes a word the blank has printed; its line marks
// where it starts, and what limits it is the blank's next word, not the
// line's length.
void FrontSpread::drawEnding(LineId line, const QString &text, PrintedElement element)
{
    const LinePosition at = m_session.layout.pos(line);
    m_canvas.setTextRole(TextRole::free(element));
    TextOutMm(m_canvas, at.X + 1, text, at.Y);
}

void FrontSpread::drawCentredOn(LineId line, const QString &text, PrintedElement element)
{
    const LinePosition at = m_session.layout.pos(line);
    m_canvas.setTextRole(TextRole::onLinePos(element, at, TextRole::Centred));
    TextOutCentred(m_canvas, text, at.Y);
}

TextRole FrontSpread::columnRole(bool markColumn) const
{
    const int x = markColumn ? m_cursor.markX : m_cursor.subjectX;
    const int length = markColumn ? m_cursor.markL : m_cursor.subjectL;
    TextRole role = TextRole::onSpan(m_rowElement, x, x + length);
    role.lastRowY = m_cursor.lastRowY;
    return role;
}

void FrontSpread::DrawFrontData()
{
    // A fresh cursor, so that placed below tells only whether this drawing placed rows.
    m_cursor = RowCursor();
    DrawSchoolName();
    m_pupil = m_session.graduates.selectedPupil();
    if (!m_pupil)
        return;
    const CompositionOptions &options = m_session.options;
    if (options.PrintSeriaNumb)
        drawSeriaNumber(*m_pupil);
    if (options.PrintFIO)
        drawFullName(*m_pupil);
    if (options.PrintMarks)
        drawMarks();
    if (options.PrintDPAMarks)
        drawDpa(*m_pupil);
    // placed is set only by placeCursor, which drawMarks and drawDpa call; with both groups off
    // the averages still need a position.
    if (!m_cursor.placed)
        placeAveragesWithoutRows();
    DrawAverages(m_canvas, *m_pupil, options, m_cursor,
                 m_session.layout.pos(LineId::LeftLastLine).Y);
}

void FrontSpread::DrawSchoolName()
{
    const CompositionOptions &options = m_session.options;
    if (!options.PrintSchoolName)
        return;
    useFont(ElementFont::School);
    const TSchoolName *name = nullptr;
    LineId yearLine = LineId::GodLine9;
    // cn9 and cn11_Old share the grade-9 names and year line, and cn11 uses its own; any other
    // class draws no school name.
    if (options.CurrentClass == cn9 || options.CurrentClass == cn11_Old) {
        name = &m_session.shared.SchoolNames.Grade9;
    } else if (options.CurrentClass == cn11) {
        name = &m_session.shared.SchoolNames.Grade11;
        yearLine = LineId::GodLine11;
    }
    const TSchoolName noName;
    const TSchoolName &shown = name ? *name : noName;
    if (name) {
        const PrintedElement school = PrintedElement::SchoolName;
        drawOn(yearLine, m_session.shared.GradYear, school);
        drawCentredOn(LineId::School1Line, shown.Line1(), school);
        drawCentredOn(LineId::School2Line, shown.Line2(), school);
        // The extra rows start on their lines, without the indent.
        drawOn(LineId::SchoolTopDopLine, shown.LineTop(), school, 0);
        drawOn(LineId::SchoolLowDopLine, shown.LineDown(), school, 0);
    }
    // Also runs without a name, when noName's empty rows hide both extra-row bars.
    NoteSchoolExtraRowBars(m_found, options, shown.LineTop(), shown.LineDown());
}

void FrontSpread::drawSeriaNumber(const TPupil &pupil)
{
    useFont(ElementFont::SeriaNumb);
    drawOn(LineId::SeriaLine, pupil.Seria, PrintedElement::SeriaNumb);
    drawOn(LineId::NumberLine, pupil.Number, PrintedElement::SeriaNumb, 3);
}

void FrontSpread::drawFullName(const TPupil &pupil)
{
    useFont(ElementFont::FIO);
    QString rest = pupil.FIO;
    // The first word goes on the first line with underscores turned into spaces, so a surname
    // typed with underscores stays whole there; the text after the first space goes on the second
    // line.
    const QString surname = ReplaceAll(SplitAtFirst(QStringLiteral(" "), rest, false),
                                       QStringLiteral("_"), QStringLiteral(" "));
    drawCentredOn(LineId::Fio1Line, surname, PrintedElement::FIO);
    drawCentredOn(LineId::Fio2Line, TextAfterFirst(QStringLiteral(" "), pupil.FIO), PrintedElement::FIO);

    // The ending of "закінчи" (grade 9 and the pre-2013 grade 11) or "здобу" (grade 11).
    useFont(ElementFont::School);
    const TClassNum cls = m_session.options.CurrentClass;
    if (cls == cn9 || cls == cn11_Old || cls == cn11)
        drawEnding(cls == cn11 ? LineId::LeftGenderLine11 : LineId::LeftGenderLine9,
                   PastVerbEnding(pupil.IsFemale), PrintedElement::FIO);
}

void FrontSpread::drawMarks()
{
    useFont(ElementFont::SubjMark);
    const Layout &layout = m_session.layout;
    const CompositionOptions &options = m_session.options;

    m_rowElement = PrintedElement::Marks;
    const LinePosition leftSubj = layout.pos(LineId::LeftFirstSubjLine);
    placeCursor(leftSubj, layout.pos(LineId::LeftFirstMarkLine), leftSubj.Y,
                pitchOver(leftSubj.Y, layout.pos(LineId::LeftLastLine).Y, 11));
    m_cursor.lastIndex = 0;
    // DrawMarkRows treats budget as the last index, not a count: 12 allows indices 0..12, the
    // twelve lined rows plus one below them, while 11 keeps to the lined rows.
    const int leftBudget = options.AllowDopBottomRow ? LeftPageRows : LeftPageRows - 1;
    // The left table has no room below its last row (or the extra one).
    m_cursor.lastRowY = leftSubj.Y + leftBudget * double(m_cursor.pitch);
    DrawMarkRows(0, leftBudget, RowMode::LeftPage);

    const LinePosition rightSubj = layout.pos(LineId::RightFirstSubjLine);
    placeCursor(rightSubj, layout.pos(LineId::RightFirstMarkLine), rightSubj.Y,
                pitchOver(rightSubj.Y, layout.pos(LineId::RightLastLine).Y, 11));
    if (options.AllowDopTopRow)
        m_cursor.y -= double(m_cursor.pitch);
    // The right page continues after the last entry the left page drew; its budget is the last
    // index of Marks, so only the lengths of the lists stop it.
    DrawMarkRows(m_cursor.lastIndex + 1, int(m_pupil->Marks.size()) - 1, RowMode::RightPage);
}

void FrontSpread::drawDpa(const TPupil &pupil)
{
    useFont(ElementFont::SubjMark);
    const Layout &layout = m_session.layout;
    const CompositionOptions &options = m_session.options;

    m_rowElement = PrintedElement::DpaMarks;
    const double lastY = layout.pos(LineId::LeftLastLine).Y;
    const float pitch = pitchOver(layout.pos(LineId::DpaFirstLine).Y, lastY, 5);
    placeCursor(layout.pos(LineId::RightFirstSubjLine), layout.pos(LineId::RightFirstMarkLine),
                lastY - 5 * double(pitch), pitch);
    m_cursor.lastRowY = lastY;

    bool linesDrawn = true;
    // With empty attestation data, or no attestation columns, the entries are drawn as bare lines;
    // a table drawing that draws nothing falls back to lines as well.
    if (pupil.bDpaWasEmpty || !m_session.graduates.DpaColumnsPresent)
        linesDrawn = DrawDpaLines();
    else if (!DrawMarkRows(0, int(pupil.DPA.size()) - 1, RowMode::Dpa))
        linesDrawn = DrawDpaLines();
    // DrawDpaLines sets dsLines; the status becomes dsNone only when no line had text either.
    if (!linesDrawn)
        m_found.DpaStatus = dsNone;

    m_found.DataHint = pupil.bDpaWasEmpty ? kDpaEntryHint : QString();

    // An exemption or free text gets the ending only when the option asks for it.
    if (m_found.DpaStatus == dsMarks || options.ShowDpaFreeGenderEnding)
        drawEnding(LineId::RightGenderLine, PassedEnding(pupil.IsFemale), PrintedElement::DpaMarks);
}

// Neither the marks nor the attestation rows were drawn, so no row decided
// where the averages go: they take the right page's columns on the left
// page's last row, the right page's pitch for the two-row form, and the
// subjects-and-marks font they would have had after those rows.
void FrontSpread::placeAveragesWithoutRows()
{
    const Layout &layout = m_session.layout;
    const LinePosition rightSubj = layout.pos(LineId::RightFirstSubjLine);
    placeCursor(rightSubj, layout.pos(LineId::RightFirstMarkLine), layout.pos(LineId::LeftLastLine).Y,
                pitchOver(rightSubj.Y, layout.pos(LineId::RightLastLine).Y, 11));
    useFont(ElementFont::SubjMark);
}

bool FrontSpread::DrawMarkRows(int first, int budget, RowMode mode)
{
    // skipped counts the entries passed over on the left page; each one raises the loop's last
    // index by one, so empty entries use up no row.
    m_cursor.skipped = 0;
    bool drewAny = false;
    // These public methods can also be called without DrawFrontData, so the pupil is looked up
    // here when unset.
    if (!m_pupil)
        m_pupil = m_session.graduates.selectedPupil();
    if (!m_pupil)
        return false;
    const TPupil &pupil = *m_pupil;
    const bool dpa = mode == RowMode::Dpa;
    // A graduate without final marks can still have attestation marks, which
    // belong in the table with their subjects rather than as bare lines.
    if (!dpa && pupil.SubjCount == 0)
        return false;
    const QStringList &names = dpa ? m_session.graduates.DpaSubjectNames : m_session.graduates.SubjectNames;
    const QStringList &values = dpa ? pupil.DPA : pupil.Marks;
    // Each entry's lookup rewrites this shared status, including entries later skipped for an
    // empty name; an empty unmatched entry leaves it as it was, possibly from the previous
    // drawing.
    TDpaStatus &status = m_found.DpaStatus;

    for (int i = first; i <= m_cursor.skipped + budget && i < names.size() && i < values.size(); ++i) {
        const QString &name = names[i];
        QString word;
        if (dpa) {
            const DpaMarkLookup found = LookUpDpaMark(values[i]);
            word = found.word;
            if (found.kind == DpaMarkKind::Exemption)
                status = dsExempt;
            else if (found.kind == DpaMarkKind::TableWord)
                status = dsMarks;
            else if (!found.word.isEmpty())
                status = dsFreeText;
        } else {
            word = MarkWord(values[i]);
        }
        if (name.isEmpty() || word.isEmpty()) {
            if (mode == RowMode::LeftPage)
                ++m_cursor.skipped;
            continue;
        }
        word = GenderedWord(word, pupil.IsFemale);
        if (dpa && status == dsFreeText) {
            drawMultiRowText(word);
        } else {
            // The name may span rows; the mark goes on the row of the name's last part, in the
            // mark column.
            const int rows = drawMultiRowText(name);
            m_canvas.setTextRole(columnRole(true));
            TextOutMm(m_canvas, m_cursor.markX + 1, word, m_cursor.y);
            if (mode == RowMode::LeftPage)
                budget -= rows - 1;
        }
        m_cursor.lastIndex = i;
        drewAny = true;
        m_cursor.advance();
    }
    return drewAny;
}

bool FrontSpread::DrawDpaLines()
{
    bool drewAny = false;
    if (!m_pupil)
        m_pupil = m_session.graduates.selectedPupil();
    const QStringList noLines;
    for (const QString &line : m_pupil ? m_pupil->DPA : noLines) {
        if (line.isEmpty())
            continue;
        drawMultiRowText(line);
        m_cursor.advance();
        drewAny = true;
    }
    // The status is dsLines even when nothing was drawn; drawDpa turns that case into dsNone.
    m_found.DpaStatus = dsLines;
    return drewAny;
}

int FrontSpread::drawMultiRowText(QString text)
{
    const QString star = QStringLiteral("*");
    int rows = 1;
    m_canvas.setTextRole(columnRole(false));
    // Each "*" ends a part that gets its own row, so "A*B*C" uses three rows and returns 3; the
    // last part is drawn without advancing and the caller advances past it.
    while (text.contains(star)) {
        TextOutMm(m_canvas, m_cursor.subjectX + 1, SplitAtFirst(star, text, true), m_cursor.y);
        m_cursor.advance();
        ++rows;
    }
    TextOutMm(m_canvas, m_cursor.subjectX + 1, text, m_cursor.y);
    return rows;
}
