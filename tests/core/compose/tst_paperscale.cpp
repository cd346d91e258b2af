// The preview shows the paper: every text the composition draws on the screen
// (the grey blank and the graduate's data) has its left edge, its right end and
// its baseline where the printed page has them, scaled to the preview.
#include "core/session/Session.h"
#include "core/compose/Composer.h"
#include "core/compose/DrawState.h"
#include "core/compose/PainterCanvas.h"
#include "core/compose/PaperScaleFont.h"
#include "core/compose/Primitives.h"
#include "core/compose/RecordingCanvas.h"

#include <QFontMetricsF>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QtTest>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kPrinterDpi = 600;

// A graduate with every field filled, long enough texts to show a scale
// error, on a school with both name lines and both extra rows.
void fillRichGraduate(Session &session)
{
    GraduateData &g = session.graduates;
    for (int i = 1; i <= 24; ++i)
        g.SubjectNames << (i == 3 ? QStringLiteral("Українська*література")
                                  : i == 5 ? QStringLiteral("Всесвітня історія та правознавство")
                                           : QStringLiteral("Предмет номер %1").arg(i));
    g.DpaSubjectNames = {QStringLiteral("Українська мова"), QStringLiteral("Математика"),
                         QStringLiteral("Історія України"), QStringLiteral("Англійська мова")};
    g.DpaColumnsPresent = true;
    TPupil p;
    p.FIO = QStringLiteral("Шевченко-Квітчастий Тарас Григорович");
    p.IsFemale = false;
    p.Seria = QStringLiteral("ВК");
    p.Number = QStringLiteral("12345678");
    p.RegNum = QStringLiteral("152");
    for (int i = 0; i < g.SubjectNames.size(); ++i)
        p.Marks << QString::number(1 + i % 12);
    p.SubjCount = int(p.Marks.size());
    p.DPA = {QStringLiteral("10"), QStringLiteral("зв"), QStringLiteral("11"), QStringLiteral("7")};
    p.Average12 = QStringLiteral("10,4");
    p.Average200 = QStringLiteral("186,5");
    p.Facults = {QStringLiteral("Основи програмування та алгоритмізації"), QStringLiteral("Риторика"),
                 QStringLiteral("Етика"), QStringLiteral("Креслення"), QStringLiteral("Астрономія")};
    p.Get = QStringLiteral("свідоцтво з відзнакою");
    p.Medal = QStringLiteral("золотою");
    p.Award = QStringLiteral("з історії*та географії");
    g.Pupils << p;
    g.ListItems << p.FIO;
    g.Selected = 0;

    SchoolNameRecord &names = session.shared.SchoolNames;
    names.Grade9.setLine1(QStringLiteral("Київську загальноосвітню школу"));
    names.Grade9.setLine2(QStringLiteral("I-III ступенів № 1 Печерського району"));
    names.Grade11.setLine1(QStringLiteral("Київській загальноосвітній школі"));
    names.Grade11.setLine2(QStringLiteral("I-III ступенів № 1 Печерського району"));
    session.shared.GradYear = QStringLiteral("23");
    session.shared.IssueDate = QDate(2023, 6, 5);
    session.shared.Director = QStringLiteral("Бойко Т.М.");
    session.options.ShowAvg9 = true;
    session.options.ShowAvg12 = true;
    session.options.ShowAvg200 = true;
}

// Where one text lands on the sheet, in millimetres.
struct Placement
{
    QString text;
    double left = 0;
    double right = 0;
    double baseline = 0;
};

// Reads back what the printer was told, the way the canvas over its painter
// draws it: the baseline is the cell's top plus the font's whole-dot ascent,
// and the text runs for its advance width.
QList<Placement> printedPlacements(const RecordingCanvas &canvas, int dpi)
{
    QImage device(1, 1, QImage::Format_ARGB32);
    device.setDotsPerMeterX(qRound(dpi / 0.0254));
    device.setDotsPerMeterY(qRound(dpi / 0.0254));
    const double dotsPerMm = dpi / 25.4;
    QList<Placement> out;
    for (const RecordingCanvas::Op &op : canvas.texts()) {
        if (op.text.trimmed().isEmpty())
            continue;
        const QFontMetricsF exact(op.font, &device);
        const QFontMetrics whole(op.font, &device);
        out.append({op.text, op.p1.x() / dotsPerMm, (op.p1.x() + exact.horizontalAdvance(op.text)) / dotsPerMm,
                    (op.p1.y() + whole.ascent()) / dotsPerMm});
    }
    return out;
}

// The same for the preview, whose canvas places a text's cell between whole
// pixels and draws its baseline the paper-scale ascent below the cell's top.
QList<Placement> previewPlacements(const RecordingCanvas &canvas)
{
    const DrawState &s = canvas.drawState();
    const double pixelsPerMm = s.PixelsPerMmX;
    QList<Placement> out;
    for (const RecordingCanvas::Op &op : canvas.texts()) {
        if (op.text.trimmed().isEmpty())
            continue;
        const PaperScaleFont font(op.font, s.PixelsPerMmY, s.ScreenPixelsPerInch);
        out.append({op.text, op.at.x() / pixelsPerMm, (op.at.x() + font.width(op.text)) / pixelsPerMm,
                    (op.at.y() + font.ascent()) / pixelsPerMm});
    }
    return out;
}

struct Side
{
    const char *name;
    TClassNum cls;
    bool back;
};

const Side kSides[] = {{"9 front", cn9, false},       {"9 back", cn9, true},
                       {"11 front", cn11, false},     {"11 back", cn11, true},
                       {"11old front", cn11_Old, false}, {"11old back", cn11_Old, true}};

// The grey blank and the data of one side, on one canvas.
void drawSide(Session &session, RecordingCanvas &canvas)
{
    Composer composer(session);
    composer.DrawBlank(canvas);
    composer.RedrawData(canvas);
}

// The ink of a text drawn with TextOutMm at (10 mm, 20 mm) on a picture of
// the given resolution, in millimetres: its left and right ends and its
// bottom (a text without descenders stands on its baseline).
QRectF inkOf(const DrawState &state, double dotsPerMm, const QFont &font, const QString &text)
{
    QImage picture(qCeil(150 * dotsPerMm), qCeil(30 * dotsPerMm), QImage::Format_RGB32);
    picture.setDotsPerMeterX(qRound(dotsPerMm * 1000));
    picture.setDotsPerMeterY(qRound(dotsPerMm * 1000));
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        PainterCanvas canvas(state, painter);
        ApplyFontToCanvas(canvas, font);
        TextOutMm(canvas, 10, text, 20.0);
    }
    int left = picture.width(), right = -1, bottom = -1;
    for (int y = 0; y < picture.height(); ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            if (qGray(row[x]) >= 128) // at least half covered counts as ink
                continue;
            left = std::min(left, x);
            right = std::max(right, x + 1);
            bottom = std::max(bottom, y + 1);
        }
    }
    return QRectF(QPointF(left / dotsPerMm, 0), QPointF(right / dotsPerMm, bottom / dotsPerMm));
}

struct Worst
{
    double left = 0, right = 0, baseline = 0;
    QString where;
    double of() const { return std::max({left, right, baseline}); }
};

} // namespace

class TestPaperScale : public QObject
{
    Q_OBJECT

    std::unique_ptr<Session> m_session;

    QList<Placement> drawOnPaper()
    {
        DrawState printing = m_session->drawState;
        printing.DrawMode = DrawState::Printer;
        printing.PrinterDpiX = printing.PrinterDpiY = kPrinterDpi;
        printing.PrinterOffsetLeft = printing.PrinterOffsetTop = 0;
        printing.PrintCorrectionX = printing.PrintCorrectionY = 0;
        RecordingCanvas paper(printing, kPrinterDpi);
        drawSide(*m_session, paper);
        return printedPlacements(paper, kPrinterDpi);
    }

    QList<Placement> drawOnScreen(float pixelsPerMm)
    {
        DrawState &s = m_session->drawState;
        s.DrawMode = DrawState::Screen;
        s.ScreenPixelsPerInch = 96;
        s.PixelsPerMmX = s.PixelsPerMmY = pixelsPerMm;
        s.ZoomFactor = float(25.4 * pixelsPerMm / s.ScreenPixelsPerInch);
        RecordingCanvas screen(s, s.ScreenPixelsPerInch);
        drawSide(*m_session, screen);
        return previewPlacements(screen);
    }

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Ukrainian, QLocale::Ukraine));
    }

    void init()
    {
        m_session = std::make_unique<Session>();
        m_session->layout.BuildLayout();
        fillRichGraduate(*m_session);
    }

    void screenTextsLandWhereThePaperHasThem_data()
    {
        QTest::addColumn<float>("pixelsPerMm");
        QTest::newRow("2.5 px/mm") << 2.5f;
        QTest::newRow("3.78 px/mm") << 3.78f;
        QTest::newRow("6 px/mm") << 6.0f;
    }
    void screenTextsLandWhereThePaperHasThem()
    {
        QFETCH(float, pixelsPerMm);
        const double tolerance = std::max(0.25, 1.0 / pixelsPerMm);
        Worst worst;
        QStringList misplaced;
        for (const Side &side : kSides) {
            m_session->options.CurrentClass = side.cls;
            m_session->options.BackSide = side.back;
            const QList<Placement> paper = drawOnPaper();
            const QList<Placement> screen = drawOnScreen(pixelsPerMm);
            QCOMPARE(screen.size(), paper.size());
            QVERIFY(paper.size() > 20);
            for (qsizetype i = 0; i < paper.size(); ++i) {
                const Placement &p = paper[i];
                const Placement &s = screen[i];
                QCOMPARE(s.text, p.text);
                const double dl = std::abs(s.left - p.left);
                const double dr = std::abs(s.right - p.right);
                const double db = std::abs(s.baseline - p.baseline);
                const QString where = QStringLiteral("%1 \"%2\"").arg(side.name, p.text);
                if (std::max({dl, dr, db}) > worst.of())
                    worst.where = where;
                worst.left = std::max(worst.left, dl);
                worst.right = std::max(worst.right, dr);
                worst.baseline = std::max(worst.baseline, db);
                if (std::max({dl, dr, db}) > tolerance)
                    misplaced << QStringLiteral("%1: left %2, right end %3, baseline %4 mm off")
                                     .arg(where).arg(dl, 0, 'f', 2).arg(dr, 0, 'f', 2).arg(db, 0, 'f', 2);
            }
        }
        qInfo("worst at %.2f px/mm (tolerance %.2f mm): left edge %.3f mm, right end %.3f mm, "
              "baseline %.3f mm; worst text: %s",
              double(pixelsPerMm), tolerance, worst.left, worst.right, worst.baseline, qPrintable(worst.where));
        QVERIFY2(misplaced.isEmpty(), qPrintable(QStringLiteral("%1 texts off:\n").arg(misplaced.size())
                                                 + misplaced.mid(0, 15).join(u'\n')));
    }

    // What the pixels show: the same text put on a 600 dpi page and on the
    // preview has its ink at the same millimetres, up to a pixel of the
    // preview and the blur of its edges.
    void previewInkMatchesThePrintedInk_data()
    {
        QTest::addColumn<float>("pixelsPerMm");
        QTest::addColumn<QFont>("font");
        QFont name(QStringLiteral("Times New Roman"), 13);
        name.setBold(true);
        name.setItalic(true);
        QFont school(QStringLiteral("Times New Roman"), 12);
        school.setBold(true);
        QFont seria(QStringLiteral("Times New Roman"), 11);
        seria.setBold(true);
        for (const float ppm : {2.5f, 3.78f, 3.97f, 6.0f}) {
            QTest::addRow("13 pt bold italic at %.2f px/mm", double(ppm)) << ppm << name;
            QTest::addRow("12 pt bold at %.2f px/mm", double(ppm)) << ppm << school;
            QTest::addRow("11 pt bold at %.2f px/mm", double(ppm)) << ppm << seria;
        }
    }
    void previewInkMatchesThePrintedInk()
    {
        QFETCH(float, pixelsPerMm);
        QFETCH(QFont, font);
        const QString text = QStringLiteral("ПРОМІНЬ НАВЧАННЯ ЗАГАЛЬНОЇ ШКОЛИ ВІЛЬНОЇ");
        DrawState printing = DrawState::forScreen(96);
        printing.DrawMode = DrawState::Printer;
        printing.PrinterDpiX = printing.PrinterDpiY = kPrinterDpi;
        const QRectF paper = inkOf(printing, kPrinterDpi / 25.4, font, text);
        DrawState preview = DrawState::forScreen(96);
        preview.PixelsPerMmX = preview.PixelsPerMmY = pixelsPerMm;
        preview.ZoomFactor = float(25.4 * pixelsPerMm / 96);
        const QRectF screen = inkOf(preview, pixelsPerMm, font, text);
        QVERIFY(paper.width() > 80);
        // A pixel either way for the anti-aliased edges, on top of the placement's own.
        const double tolerance = std::max(0.25, 1.0 / pixelsPerMm) + 1.0 / pixelsPerMm;
        qInfo("ink off by: left %.3f, right %.3f, bottom %.3f mm (tolerance %.2f)",
              std::abs(screen.left() - paper.left()), std::abs(screen.right() - paper.right()),
              std::abs(screen.bottom() - paper.bottom()), tolerance);
        QVERIFY2(std::abs(screen.left() - paper.left()) <= tolerance, "left end");
        QVERIFY2(std::abs(screen.right() - paper.right()) <= tolerance, "right end");
        QVERIFY2(std::abs(screen.bottom() - paper.bottom()) <= tolerance, "baseline");
    }
};

QTEST_MAIN(TestPaperScale)
#include "tst_paperscale.moc"
