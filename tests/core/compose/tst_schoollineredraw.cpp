// Typing a school name redraws only its line on the preview: what the field
// drew before is rubbed out, wherever between whole pixels the text sat.
#include "core/session/Session.h"
#include "core/compose/DrawState.h"
#include "core/compose/PainterCanvas.h"
#include "core/compose/SchoolLineRedraw.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

class TestSchoolLineRedraw : public QObject
{
    Q_OBJECT

    Session m_session;

    // Builds a blank white picture sized for a 210 by 148 mm sheet at the session's current scale,
    // rounding up so a partial last pixel still fits. At 4.3937 px/mm, 210 mm is 922.677 pixels,
    // so the picture is 923 wide, and 148 mm is 650.27, so it is 651 high.
    QImage sheet() const
    {
        const DrawState &s = m_session.drawState;
        QImage image(qCeil(210 * s.PixelsPerMmX), qCeil(148 * s.PixelsPerMmY), QImage::Format_RGB32);
        image.fill(Qt::white);
        return image;
    }

    // The field's texts typed one after the other on one picture.
    QImage typed(int tag, const QStringList &texts)
    {
        QImage image = sheet();
        QPainter painter(&image);
        PainterCanvas canvas(m_session.drawState, painter);
        // The picture starts blank, so the first text in the list is drawn with nothing typed
        // before it.
        QString before;
        for (const QString &text : texts)
            RedrawSchoolLine(canvas, m_session, tag, before, text);
        return image;
    }

private slots:
    void init()
    {
        m_session.layout.BuildLayout();
        // QtTest runs init before every data row. The session member is not recreated between
        // rows, so each test has to set the draw state itself, as earlierTextLeavesNoTrace does.
        m_session.options.CurrentClass = cn9;
    }

    void earlierTextLeavesNoTrace_data()
    {
        QTest::addColumn<int>("tag");
        QTest::addColumn<float>("pixelsPerMm");
        // None of these scales is a whole number of pixels per millimetre, so text edges land
        // between pixels, where traces would be left behind. Each scale runs once for each of the
        // two tags named in the row labels.
        for (const float ppm : {2.5f, 4.3937f, 5.669f, 7.13f}) {
            QTest::addRow("centred line at %.2f px/mm", double(ppm)) << 91 << ppm;
            QTest::addRow("extra line above at %.2f px/mm", double(ppm)) << 90 << ppm;
        }
    }
    void earlierTextLeavesNoTrace()
    {
        QFETCH(int, tag);
        QFETCH(float, pixelsPerMm);
        DrawState &s = m_session.drawState;
        s.PixelsPerMmX = s.PixelsPerMmY = pixelsPerMm;
        // Keeps the zoom in step with the scale. For example, 5.669 px/mm times 25.4 is about 144
        // pixels per inch, divided by the screen's pixels per inch.
        s.ZoomFactor = float(25.4 * pixelsPerMm / s.ScreenPixelsPerInch);
        const QString longName = QStringLiteral("Київську загальноосвітню школу І-ІІІ ступенів (ДЦФЙЩ)");
        // The long name reaches farther than the shorter texts after it, so any pixel it left
        // behind would make this picture differ from the fresh one. The comparison below is pixel
        // for pixel.
        const QImage edited = typed(tag, {longName, QStringLiteral("Ліцей № 7"), QStringLiteral("Ліцей")});
        const QImage fresh = typed(tag, {QStringLiteral("Ліцей")});
        QVERIFY(fresh != sheet()); // the field does draw
        QCOMPARE(edited, fresh);
    }
};

QTEST_MAIN(TestSchoolLineRedraw)
#include "tst_schoollineredraw.moc"
