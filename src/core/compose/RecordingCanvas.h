#pragma once

#include "core/compose/Canvas.h"
#include "core/compose/PaperScaleFont.h"

#include <QList>

// A canvas that remembers every text and line drawn on it, so tests can read
// back what the composition put where. Measurements use real font metrics at
// the given dpi, like an image of that resolution would; in screen mode they
// are the preview's, at the paper's scale.
class RecordingCanvas : public Canvas
{
public:
    struct Op
    {
        enum Kind { Text, Line, Erase } kind = Text;
        QString text;
        QPoint p1;   // Text: cell top-left; Line: start; Erase: top-left
        QPoint p2;   // Line: end; Erase: bottom-right
        QFont font;
        QColor color;
        TextRole role;   // Text: what the composition said it was
        QPointF at;  // Text: the cell's top-left as given, also between whole units
    };

    explicit RecordingCanvas(const DrawState &state, int dpi = 96);

    QFont font() const override { return m_font; }
    void setFont(const QFont &font) override { m_font = font; }
    QColor color() const override { return m_color; }
    void setColor(const QColor &color) override { m_color = color; }

    void drawText(int left, int top, const QString &text) override;
    void drawLine(QPoint from, QPoint to) override;
    void eraseRect(int left, int top, int right, int bottom) override;

    int textWidth(const QString &text) const override;
    int textHeight(const QString &text) const override;
    int logicalDpiY() const override { return m_dpi; }
    void setTextRole(const TextRole &role) override { m_role = role; }

    void drawTextF(QPointF cellTopLeft, const QString &text) override;
    qreal textWidthF(const QString &text) const override;
    qreal textHeightF(const QString &text) const override;

    const QList<Op> &ops() const { return m_ops; }
    QList<Op> texts() const;
    QList<Op> lines() const;
    // The first text op whose text equals the given one, or nullptr.
    const Op *findText(const QString &text) const;
    void clear() { m_ops.clear(); }

private:
    const PaperScaleFont *paperScaleFont() const;

    int m_dpi;
    mutable std::optional<PaperScaleFont> m_paperScale;
    QFont m_font;
    QColor m_color = Qt::black;
    TextRole m_role;
    QList<Op> m_ops;
};
