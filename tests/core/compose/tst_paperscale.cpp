// The preview shows the paper: every text the composition draws on the screen
// (the grey blank and the graduate's data) has its left edge, its right end and
// its baseline where the printed page has them, scaled to the preview.
#include "core/session/Session.h"
#include "core/compose/Composer.h"
#include "core/compose/DrawState.h"
#include "core/compose/RecordingCanvas.h"

#include <QFontMetricsF>
#include <QImage>
#include <QLocale>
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

// Reads back what a canvas was told, the way the canvas over a painter draws
// it: the baseline is the cell's top plus the font's ascent, the text runs for
// its advance width.
QList<Placement> placements(const RecordingCanvas &canvas, int dpi, double unitsPerMm)
{
    QImage device(1, 1, QImage::Format_ARGB32);
    device.setDotsPerMeterX(qRound(dpi / 0.0254));
    device.setDotsPerMeterY(qRound(dpi / 0.0254));
    QList<Placement> out;
    for (const RecordingCanvas::Op &op : canvas.texts()) {
        if (op.text.trimmed().isEmpty())
            continue;
        const QFontMetricsF fm(op.font, &device);
        const QFontMetrics whole(op.font, &device);
        const QPointF top = op.p1;
        const double ascent = whole.ascent();
        out.append({op.text, top.x() / unitsPerMm, (top.x() + fm.horizontalAdvance(op.text)) / unitsPerMm,
                    (top.y() + ascent) / unitsPerMm});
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
        return placements(paper, kPrinterDpi, kPrinterDpi / 25.4);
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
        return placements(screen, s.ScreenPixelsPerInch, pixelsPerMm);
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
};

QTEST_MAIN(TestPaperScale)
#include "tst_paperscale.moc"
