/*
 * Shows a white sheet with two same-sized RGB layers, a blank layer and a data layer, and draws
 * red fit frames on top of them only on the screen. The frames' hints feed the tooltip through
 * event() and fitHintAt(). A left-button press, then moves, then a release pan the widget through
 * panBy(), which uses the nearest scroll area's bars where it can and moves the widget itself
 * otherwise. clicked() fires only when the pointer stayed within the drag distance. A hidden
 * plain-text box is a child of the panel; it is styled here and sized and filled through
 * setDpaMemoScale() and the line accessors.
 */
#include "ui/preview/PreviewPanel.h"

#include "core/layout/DpaInput.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QToolTip>

#include <algorithm>

// The memo is created with this panel as parent, so the panel owns it and it is drawn over the
// sheet.
PreviewPanel::PreviewPanel(QWidget *parent)
    : QWidget(parent)
    , m_dpaMemo(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("PanelPreview"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    m_dpaMemo->setObjectName(QStringLiteral("mmDPA"));
    QPalette memoPalette = m_dpaMemo->palette();
    memoPalette.setColor(QPalette::Base, QColor(192, 192, 192));   // silver
    memoPalette.setColor(QPalette::Text, Qt::black);
    m_dpaMemo->setPalette(memoPalette);
    QFont memoFont(QStringLiteral("Times New Roman"));
    memoFont.setBold(true);
    memoFont.setItalic(true);
    m_dpaMemo->setFont(memoFont);
    // Without wrapping, each text line stays one visual line at any zoom.
    m_dpaMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_dpaMemo->hide();
}

void PreviewPanel::setBlankVisible(bool visible)
{
    m_blankVisible = visible;
    update();
}

void PreviewPanel::setFitFrames(const QList<FitFrame> &frames)
{
    // Frames compare by rect and hint only. std::equal with four iterators also compares the
    // lengths, so an unchanged list returns early without a repaint.
    const auto same = [](const FitFrame &a, const FitFrame &b) { return a.rect == b.rect && a.hint == b.hint; };
    if (std::equal(frames.begin(), frames.end(), m_fitFrames.begin(), m_fitFrames.end(), same))
        return;
    m_fitFrames = frames;
    update();
}

QString PreviewPanel::fitHintAt(QPoint point) const
{
    QStringList hints;
    // A hint shared by overlapping frames appears once, in frame order. For example, frames with
    // hints "A", "A" and "B" under the point give "A\nB".
    for (const FitFrame &frame : m_fitFrames)
        if (frame.rect.contains(point) && !hints.contains(frame.hint))
            hints << frame.hint;
    return hints.join(u'\n');
}

bool PreviewPanel::event(QEvent *e)
{
    // Over a red frame the hint says what is wrong there; elsewhere the
    // sheet's own hint shows.
    if (e->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(e);
        const QString hint = fitHintAt(help->pos());
        if (!hint.isEmpty()) {
            // QRect() puts no area limit on the tip, and 10000 ms keeps a long hint readable.
            QToolTip::showText(help->globalPos(), hint, this, QRect(), 10000);
            // Consuming the event keeps the widget's own tooltip away. With no frame under the
            // point, the event falls through to QWidget.
            return true;
        }
    }
    return QWidget::event(e);
}

void PreviewPanel::resizeLayers(QSize size)
{
    // Only m_blank's size is checked because both images are always created together at the same
    // size. Every call clears both to white, even when the size is unchanged.
    if (m_blank.size() != size) {
        m_blank = QImage(size, QImage::Format_RGB32);
        m_data = QImage(size, QImage::Format_RGB32);
    }
    m_blank.fill(Qt::white);
    m_data.fill(Qt::white);
}

void PreviewPanel::setDpaMemoScale(int pointSize, QSize size)
{
    QFont f = m_dpaMemo->font();
    // A non-positive size keeps the current point size, but the box is still resized.
    if (pointSize > 0)
        f.setPointSize(pointSize);
    m_dpaMemo->setFont(f);
    m_dpaMemo->resize(size);
}

QStringList PreviewPanel::dpaMemoLines() const
{
    return DpaInput::linesOf(m_dpaMemo->toPlainText());
}

void PreviewPanel::setDpaMemoLines(const QStringList &lines)
{
    m_dpaMemo->setPlainText(lines.join(u'\n'));
}

void PreviewPanel::panBy(int dx, int dy)
{
    // Inside a scroll area the scroll bars take the movement where they can;
    // a sheet that already fits moves itself, like a sheet of paper on a desk.
    QAbstractScrollArea *area = nullptr;
    // The walk goes up through all ancestors, so the panel may sit inside a viewport, and the
    // nearest scroll area wins.
    for (QWidget *w = parentWidget(); w && !area; w = w->parentWidget())
        area = qobject_cast<QAbstractScrollArea *>(w);
    QPoint free(dx, dy);
    if (area) {
        QScrollBar *h = area->horizontalScrollBar();
        QScrollBar *v = area->verticalScrollBar();
        // A bar whose maximum exceeds its minimum means the sheet is larger than the view on that
        // axis. Moving the sheet right shows content further left, so the value drops: dx = 5 at
        // value 40 gives 35.
        if (dx != 0 && h->maximum() > h->minimum()) {
            h->setValue(h->value() - dx);
            free.setX(0);
        }
        if (dy != 0 && v->maximum() > v->minimum()) {
            v->setValue(v->value() - dy);
            free.setY(0);
        }
    }
    // What no bar took moves the widget itself; with no scroll area, that is the whole amount.
    if (!free.isNull())
        move(pos() + free);
}

void PreviewPanel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_pressPoint = event->position().toPoint();
    m_pressGlobal = event->globalPosition().toPoint();
    m_panning = true;
    m_panMoved = false;
    // The override cursor is pushed once per press; endPan() pops it only while panning, so pushes
    // and pops stay paired.
    QApplication::setOverrideCursor(Qt::SizeAllCursor);
}

void PreviewPanel::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_panning)
        return;
    // The position is local, and the widget follows the pointer. Pressed at (100, 50) and moved to
    // local (108, 50), panBy(8, 0) shifts the sheet 8 right and the pointer is over x 100 again.
    const QPoint at = event->position().toPoint();
    // The drag test uses global positions because the local ones keep returning to the press point
    // as the sheet moves.
    if ((event->globalPosition().toPoint() - m_pressGlobal).manhattanLength()
        >= QApplication::startDragDistance())
        m_panMoved = true;
    // The sheet moves with the pointer, so the pointer stays over the press
    // point; the press point itself never changes.
    if (at.x() != m_pressPoint.x())
        panBy(at.x() - m_pressPoint.x(), 0);
    if (at.y() != m_pressPoint.y())
        panBy(0, at.y() - m_pressPoint.y());
}

void PreviewPanel::mouseReleaseEvent(QMouseEvent *event)
{
    // This is computed before endPan() clears m_panning. Any button's release ends the pan, but
    // only a left release inside the sheet that moved less than the drag distance counts as a
    // click.
    const bool wasClick = m_panning && !m_panMoved && event->button() == Qt::LeftButton
        && rect().contains(event->position().toPoint());
    endPan();
    if (wasClick)
        emit clicked();
}

void PreviewPanel::endPan()
{
    if (!m_panning)
        return;
    m_panning = false;
    QApplication::restoreOverrideCursor();
}

void PreviewPanel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    // The blank goes down first, and Multiply makes the data's white leave the grey unchanged
    // while dark data darkens it. A hidden blank leaves the data drawn plainly over white.
    if (m_blankVisible && !m_blank.isNull()) {
        // Data over blank: white of the data layer lets the grey show through.
        p.drawImage(0, 0, m_blank);
        p.setCompositionMode(QPainter::CompositionMode_Multiply);
    }
    if (!m_data.isNull())
        p.drawImage(0, 0, m_data);
    // On the screen only: the layers that a print could ever reuse stay clean.
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // The frames are painted on the widget only and never into m_blank or m_data.
    p.setPen(QPen(QColor(220, 0, 0), 1.5));
    p.setBrush(Qt::NoBrush);
    for (const FitFrame &frame : m_fitFrames)
        p.drawRect(frame.rect);
}
