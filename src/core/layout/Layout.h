#pragma once

#include "core/compose/LinePosition.h"
#include "core/layout/ImgLine.h"
#include "core/layout/LayoutFields.h"
#include "core/layout/LineId.h"

#include <QList>
#include <QObject>

#include <array>

struct DrawState;

// The blank layout: the 41 layout lines, the page size and the field model
// through which the lines take their positions (ApplySettings) and report
// them (DisplaySettings). The lines exist from construction on, hidden at
// X 10, Y 10.0 with their catalogue lengths; BuildLayout() gives them their
// real positions.
class Layout : public QObject
{
    Q_OBJECT

public:
    explicit Layout(QObject *parent = nullptr);
    ~Layout() override;

    static constexpr int DefaultPageWidth = 210;
    static constexpr int DefaultPageHeight = 148;

    int PageWidth = DefaultPageWidth;    // mm
    int PageHeight = DefaultPageHeight;  // mm

    // Full path of the current layout file; empty while the layout in force
    // is the built-in one. It stays set when the file has gone missing, so
    // that the next save writes to the same place.
    QString LastFileName;

    LayoutFields &fields() { return m_fields; }
    const LayoutFields &fields() const { return m_fields; }

    TImgLine &line(LineId id) { return *m_lines[std::size_t(id)]; }
    const TImgLine &line(LineId id) const { return *m_lines[std::size_t(id)]; }
    // X, L and Y as the composition sees them: a linked line reports the
    // followed line's coordinate.
    LinePosition pos(LineId id) const;

    // Catalogue order, split by side.
    const QList<TImgLine *> &FrontLines() const { return m_frontLines; }
    const QList<TImgLine *> &BackLines() const { return m_backLines; }
    // All 41 lines in catalogue order.
    QList<TImgLine *> allLines() const;

    // Fields -> page size, lines and text centre.
    void ApplySettings();
    // Page size and lines -> fields.
    void DisplaySettings();
    // Puts the start-up layout in force: the file named by LastFileName when
    // it exists, otherwise the fields as they stand. Returns whether a
    // remembered layout file was loaded.
    bool BuildLayout();
    // The built-in layout: every field back to its initial text, every
    // length back to the catalogue's, then applied.
    void ApplyDefaults();
    // The catalogue's length of a line, which only a layout file overrides.
    static int catalogueLength(LineId id);

    // The centre of all centred texts: X of Fio1Line + round(L / 2).
    int computeTextCentreX() const;
    // The drawing state whose TextCentreX follows this layout (none: nothing follows).
    void setDrawState(DrawState *state) { m_drawState = state; }

signals:
    // After ApplySettings: positions, lengths or the page size may have changed.
    void applied();

private:
    void CreateLayoutLines();

    LayoutFields m_fields;
    DrawState *m_drawState = nullptr;
    std::array<TImgLine *, LineCount> m_lines{};
    QList<TImgLine *> m_frontLines;
    QList<TImgLine *> m_backLines;
};
