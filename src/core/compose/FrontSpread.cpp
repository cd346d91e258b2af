#include "core/compose/FrontSpread.h"

#include "core/compose/Averages.h"
#include "core/compose/Canvas.h"
#include "core/compose/LineVisibility.h"
#include "core/compose/MarkWording.h"
#include "core/compose/Primitives.h"
#include "core/session/Session.h"
#include "core/layout/ElementFonts.h"

namespace {

const QString kDpaEntryHint =
    QStringLiteral("<b>Клацніть по додатку</b>,<br>аби показати/сховати <b>поля введення</b>");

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
    m_found.Bars.clear();
}

void FrontSpread::useFont(ElementFont font)
{
    ApplyFontToCanvas(m_canvas, m_session.fonts.font(font));
    // Element texts are black, also on a canvas that had the grey blank drawn first.
    m_canvas.setColor(Qt::black);
}

void FrontSpread::placeCursor(int subjectX, int markX, double y, float pitch)
{
    m_cursor.subjectX = subjectX;
    m_cursor.markX = markX;
    m_cursor.y = y;
    m_cursor.pitch = pitch;
    m_cursor.placed = true;
}

void FrontSpread::DrawFrontData()
{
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
    const Layout &layout = m_session.layout;
    const TSchoolName *name = nullptr;
    LineId yearLine = LineId::GodLine9;
    if (options.CurrentClass == cn9 || options.CurrentClass == cn11_Old) {
        name = &m_session.shared.SchoolNames.Grade9;
    } else if (options.CurrentClass == cn11) {
        name = &m_session.shared.SchoolNames.Grade11;
        yearLine = LineId::GodLine11;
    }
    const TSchoolName noName;
    const TSchoolName &shown = name ? *name : noName;
    if (name) {
        const LinePosition year = layout.pos(yearLine);
        TextOutMm(m_canvas, year.X + 1, m_session.shared.GradYear, year.Y);
        TextOutCentred(m_canvas, shown.Line1(), layout.pos(LineId::School1Line).Y);
        TextOutCentred(m_canvas, shown.Line2(), layout.pos(LineId::School2Line).Y);
        const LinePosition top = layout.pos(LineId::SchoolTopDopLine);
        const LinePosition low = layout.pos(LineId::SchoolLowDopLine);
        TextOutMm(m_canvas, top.X, shown.LineTop(), top.Y);
        TextOutMm(m_canvas, low.X, shown.LineDown(), low.Y);
    }
    NoteSchoolExtraRowBars(m_found, options, shown.LineTop(), shown.LineDown());
}

void FrontSpread::drawSeriaNumber(const TPupil &pupil)
{
    useFont(ElementFont::SeriaNumb);
    const LinePosition seria = m_session.layout.pos(LineId::SeriaLine);
    const LinePosition number = m_session.layout.pos(LineId::NumberLine);
    TextOutMm(m_canvas, seria.X + 1, pupil.Seria, seria.Y);
    TextOutMm(m_canvas, number.X + 3, pupil.Number, number.Y);
}

void FrontSpread::drawFullName(const TPupil &pupil)
{
    useFont(ElementFont::FIO);
    const Layout &layout = m_session.layout;
    QString rest = pupil.FIO;
    const QString surname = ReplaceAll(SplitAtFirst(QStringLiteral(" "), rest, false),
                                       QStringLiteral("_"), QStringLiteral(" "));
    TextOutCentred(m_canvas, surname, layout.pos(LineId::Fio1Line).Y);
    TextOutCentred(m_canvas, TextAfterFirst(QStringLiteral(" "), pupil.FIO),
                   layout.pos(LineId::Fio2Line).Y);

    // The ending of "закінчи" (grade 9 and the pre-2013 grade 11) or "здобу" (grade 11).
    useFont(ElementFont::School);
    const TClassNum cls = m_session.options.CurrentClass;
    if (cls == cn9 || cls == cn11_Old || cls == cn11) {
        const LinePosition gender =
            layout.pos(cls == cn11 ? LineId::LeftGenderLine11 : LineId::LeftGenderLine9);
        TextOutMm(m_canvas, gender.X + 1, PastVerbEnding(pupil.IsFemale), gender.Y);
    }
}

void FrontSpread::drawMarks()
{
    useFont(ElementFont::SubjMark);
    const Layout &layout = m_session.layout;
    const CompositionOptions &options = m_session.options;

    const LinePosition leftSubj = layout.pos(LineId::LeftFirstSubjLine);
    placeCursor(leftSubj.X, layout.pos(LineId::LeftFirstMarkLine).X, leftSubj.Y,
                pitchOver(leftSubj.Y, layout.pos(LineId::LeftLastLine).Y, 11));
    m_cursor.lastIndex = 0;
    DrawMarkRows(0, options.AllowDopBottomRow ? LeftPageRows : LeftPageRows - 1, RowMode::LeftPage);

    const LinePosition rightSubj = layout.pos(LineId::RightFirstSubjLine);
    placeCursor(rightSubj.X, layout.pos(LineId::RightFirstMarkLine).X, rightSubj.Y,
                pitchOver(rightSubj.Y, layout.pos(LineId::RightLastLine).Y, 11));
    if (options.AllowDopTopRow)
        m_cursor.y -= double(m_cursor.pitch);
    DrawMarkRows(m_cursor.lastIndex + 1, int(m_pupil->Marks.size()) - 1, RowMode::RightPage);
}

void FrontSpread::drawDpa(const TPupil &pupil)
{
    useFont(ElementFont::SubjMark);
    const Layout &layout = m_session.layout;
    const CompositionOptions &options = m_session.options;

    const double lastY = layout.pos(LineId::LeftLastLine).Y;
    const float pitch = pitchOver(layout.pos(LineId::DpaFirstLine).Y, lastY, 5);
    placeCursor(layout.pos(LineId::RightFirstSubjLine).X, layout.pos(LineId::RightFirstMarkLine).X,
                lastY - 5 * double(pitch), pitch);

    bool linesDrawn = true;
    if (pupil.bDpaWasEmpty || !m_session.graduates.DpaColumnsPresent)
        linesDrawn = DrawDpaLines();
    else if (!DrawMarkRows(0, int(pupil.DPA.size()) - 1, RowMode::Dpa))
        linesDrawn = DrawDpaLines();
    if (!linesDrawn)
        m_found.DpaStatus = dsNone;

    m_found.DataHint = pupil.bDpaWasEmpty ? kDpaEntryHint : QString();

    if (m_found.DpaStatus == dsMarks || options.ShowDpaFreeGenderEnding) {
        const LinePosition passed = layout.pos(LineId::RightGenderLine);
        TextOutMm(m_canvas, passed.X + 1, PassedEnding(pupil.IsFemale), passed.Y);
    }
}

// Neither the marks nor the attestation rows were drawn, so no row decided
// where the averages go: they take the right page's columns on the left
// page's last row, the right page's pitch for the two-row form, and the
// subjects-and-marks font they would have had after those rows.
void FrontSpread::placeAveragesWithoutRows()
{
    const Layout &layout = m_session.layout;
    const LinePosition rightSubj = layout.pos(LineId::RightFirstSubjLine);
    placeCursor(rightSubj.X, layout.pos(LineId::RightFirstMarkLine).X,
                layout.pos(LineId::LeftLastLine).Y,
                pitchOver(rightSubj.Y, layout.pos(LineId::RightLastLine).Y, 11));
    useFont(ElementFont::SubjMark);
}

bool FrontSpread::DrawMarkRows(int first, int budget, RowMode mode)
{
    m_cursor.skipped = 0;
    bool drewAny = false;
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
            const int rows = drawMultiRowText(name);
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
    m_found.DpaStatus = dsLines;
    return drewAny;
}

int FrontSpread::drawMultiRowText(QString text)
{
    const QString star = QStringLiteral("*");
    int rows = 1;
    while (text.contains(star)) {
        TextOutMm(m_canvas, m_cursor.subjectX + 1, SplitAtFirst(star, text, true), m_cursor.y);
        m_cursor.advance();
        ++rows;
    }
    TextOutMm(m_canvas, m_cursor.subjectX + 1, text, m_cursor.y);
    return rows;
}
