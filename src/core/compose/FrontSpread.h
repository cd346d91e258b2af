#pragma once

#include "core/compose/CompositionFindings.h"
#include "core/compose/LinePosition.h"
#include "core/compose/RowCursor.h"
#include "core/compose/TextRole.h"
#include "core/layout/LineId.h"

#include <QString>

class Canvas;
struct Session;
struct TPupil;
enum class ElementFont;

// The graduate's data on pages 2 and 3: series and number, full name, school
// name and year, the subjects with their marks in words over both pages, the
// state final attestation rows and the averages. Draws on whatever canvas it
// is given, in the canvas's drawing mode, and reports what it found
// (findings()) instead of writing into the session.
class FrontSpread
{
public:
    enum class RowMode { LeftPage, RightPage, Dpa };

    // previous: what the last drawing found (the attestation status carries over).
    FrontSpread(const Session &session, Canvas &canvas, const CompositionFindings &previous = {});

    void DrawFrontData();
    void DrawSchoolName();
    // The row flow shared by both pages and the attestation table.
    bool DrawMarkRows(int first, int budget, RowMode mode);
    // The attestation entries as free lines, without subject names.
    bool DrawDpaLines();

    const RowCursor &cursor() const { return m_cursor; }
    const CompositionFindings &findings() const { return m_found; }

    static constexpr int LeftPageRows = 12;

private:
    void drawSeriaNumber(const TPupil &pupil);
    void drawFullName(const TPupil &pupil);
    void drawMarks();
    void drawDpa(const TPupil &pupil);
    void placeAveragesWithoutRows();
    // Parts separated by "*" go on successive rows; returns the rows used.
    int drawMultiRowText(QString text);
    void useFont(ElementFont font);
    void placeCursor(LinePosition subject, LinePosition mark, double y, float pitch);
    void drawOn(LineId line, const QString &text, PrintedElement element, int indent = 1);
    void drawEnding(LineId line, const QString &text, PrintedElement element);
    void drawCentredOn(LineId line, const QString &text, PrintedElement element);
    // The role of the texts of the row flow: the subject or the mark column.
    TextRole columnRole(bool markColumn) const;

    const Session &m_session;
    Canvas &m_canvas;
    const TPupil *m_pupil = nullptr;
    RowCursor m_cursor;
    CompositionFindings m_found;
    PrintedElement m_rowElement = PrintedElement::Marks;
};
