#include "core/compose/DrawState.h"
#include "core/layout/PreviewGeometry.h"

#include <QTest>

// Fitting the sheet into the window and what follows from the scale.
class TestPreviewGeometry : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_state = DrawState::forScreen(96); }

    void fit_data();
    void fit();
    void scaleComesFromTheHeight();
    void dpaBoxFollowsZoom();

private:
    DrawState m_state;
};

void TestPreviewGeometry::fit_data()
{
    QTest::addColumn<QSize>("client");
    QTest::addColumn<int>("pageWidth");
    QTest::addColumn<int>("pageHeight");
    QTest::addColumn<QSize>("panel");
    QTest::addColumn<QString>("zoom");
    QTest::newRow("wide area: height limits") << QSize(1100, 600) << 210 << 148 << QSize(834, 588) << "Масштаб 105%";
    // 500 x 600 is narrower than the sheet: 500 - 12 wide, round(488 / 1.4189) high.
    QTest::newRow("narrow area: width limits") << QSize(500, 600) << 210 << 148 << QSize(488, 344) << "Масштаб 61%";
    // Exactly the sheet's ratio takes the height branch: 210 x 148 -> 136 high.
    QTest::newRow("equal ratio: height branch") << QSize(210, 148) << 210 << 148 << QSize(193, 136) << "Масштаб 24%";
    QTest::newRow("page from a layout file") << QSize(1100, 600) << 297 << 210 << QSize(832, 588) << "Масштаб 74%";
}

void TestPreviewGeometry::fit()
{
    QFETCH(QSize, client);
    QFETCH(int, pageWidth);
    QFETCH(int, pageHeight);
    QFETCH(QSize, panel);
    QFETCH(QString, zoom);
    const QSize fitted = PreviewGeometry::fitPanel(client, QSize(1, 1), pageWidth, pageHeight);
    QCOMPARE(fitted, panel);
    PreviewGeometry::SetPreviewScale(m_state, pageHeight, fitted.height());
    QCOMPARE(PreviewGeometry::zoomText(m_state), zoom);
}

void TestPreviewGeometry::scaleComesFromTheHeight()
{
    const float zoom = PreviewGeometry::SetPreviewScale(m_state, 148, 588);
    const DrawState &s = m_state;
    QCOMPARE(s.PixelsPerMmY, float(588.0 / 148.0));
    QCOMPARE(s.PixelsPerMmX, s.PixelsPerMmY);
    QCOMPARE(zoom, s.ZoomFactor);
    QCOMPARE(s.ZoomFactor, float(25.4 * double(float(588.0 / 148.0)) / 96));
    QVERIFY(qAbs(s.ZoomFactor - 1.0512f) < 1e-4f);
    QCOMPARE(PreviewGeometry::sheetSize(m_state, 210, 148), QSize(834, 588));
    // A taller page later keeps the scale and needs a taller panel.
    QCOMPARE(PreviewGeometry::sheetSize(m_state, 210, 150), QSize(834, 596));

    // The same on a 120 dpi screen shows a smaller zoom for the same pixels.
    m_state = DrawState::forScreen(120);
    PreviewGeometry::SetPreviewScale(m_state, 148, 588);
    QCOMPARE(PreviewGeometry::zoomText(m_state), QString("Масштаб 84%"));
}

void TestPreviewGeometry::dpaBoxFollowsZoom()
{
    QCOMPARE(PreviewGeometry::dpaFontPointSize(m_state), 18);           // 1.5 at start-up
    QCOMPARE(PreviewGeometry::dpaBoxSize(m_state), QSize(555, 158));    // 157.5 -> 158
    PreviewGeometry::SetPreviewScale(m_state, 148, 588);                   // zoom 1.0512
    QCOMPARE(PreviewGeometry::dpaFontPointSize(m_state), 13);
    QCOMPARE(PreviewGeometry::dpaBoxSize(m_state), QSize(389, 110));
}

QTEST_GUILESS_MAIN(TestPreviewGeometry)
#include "tst_previewgeometry.moc"
