// PDF export of a class: pages, order, positions read back from the PDF,
// page size, fonts, the proofreading blank and what the export leaves alone.
#include "support/ElementChecks.h"
#include "support/PrintFixture.h"
#include "core/page/PdfExport.h"
#include "core/page/SupplementPage.h"
#include "core/page/PrintedSide.h"
#include "core/compose/LineVisibility.h"
#include "core/compose/Primitives.h"
#include "core/compose/RecordingCanvas.h"
#include "core/layout/Layout.h"
#include "core/graduates/sheet/LocalFileName.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

class TestPdfExport : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void pageLayoutFromPageSize_data();
    void pageLayoutFromPageSize();
    void pagesInListOrder_data();
    void pagesInListOrder();
    void positionsReadBack();
    void pageSizeFromLayout();
    void fontsEmbeddedOnce();
    void blankImitationOnlyWhenAsked();
    void proofDrawsTheRulesOfTheBars_data();
    void proofDrawsTheRulesOfTheBars();
    void exportLeavesSessionAndPrinterStateAlone();
    void failedExportKeepsOlderFile();
    void namesThatAreNotUtf8();
    void unknownGraduateIsAnError();

private:
    QString exportClass(const PdfExportOptions &options, const QString &name = QStringLiteral("out.pdf"));

    std::unique_ptr<Session> m_session;
    QTemporaryDir m_dir;
};

void TestPdfExport::init()
{
    m_session = importedClass();
    QVERIFY2(m_session, "the printing fixture sheet did not import");
    QVERIFY(m_dir.isValid());
}

QString TestPdfExport::exportClass(const PdfExportOptions &options, const QString &name)
{
    const QString file = m_dir.filePath(name);
    const PdfExportResult result = PdfExport(*m_session).exportTo(file, options);
    if (!result.ok)
        qWarning() << "export failed:" << result.error;
    return result.ok ? file : QString();
}

void TestPdfExport::pageLayoutFromPageSize_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QPageLayout::Orientation>("orientation");

    QTest::newRow("default blank 210 x 148") << 210 << 148 << QPageLayout::Landscape;
    QTest::newRow("a millimetre off A5") << 211 << 149 << QPageLayout::Landscape;
    QTest::newRow("custom 200 x 140") << 200 << 140 << QPageLayout::Landscape;
    QTest::newRow("taller than wide") << 148 << 210 << QPageLayout::Portrait;
}

// The page as printed is PageWidth wide and PageHeight high, whatever way
// round Qt stores the paper.
void TestPdfExport::pageLayoutFromPageSize()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QPageLayout::Orientation, orientation);

    const QPageLayout page = supplementPageLayout(width, height);
    QCOMPARE(page.orientation(), orientation);
    const QRectF full = page.fullRect(QPageLayout::Millimeter);
    QCOMPARE_MM(full.width(), double(width));
    QCOMPARE_MM(full.height(), double(height));
    QCOMPARE(page.margins(QPageLayout::Millimeter), QMarginsF());
}

void TestPdfExport::pagesInListOrder_data()
{
    QTest::addColumn<PdfSides>("sides");
    QTest::addColumn<int>("graduate");
    QTest::addColumn<QStringList>("expected");   // a word that identifies each page, in order

    // Front pages carry the surname, back pages the registration number.
    QTest::newRow("both sides, all") << PdfSides::Both << int(PdfExportOptions::AllGraduates)
                                     << QStringList{"Коваленко", "17", "Шевченко", "18", "Мельник", "19"};
    QTest::newRow("front only, all") << PdfSides::Front << int(PdfExportOptions::AllGraduates)
                                     << QStringList{"Коваленко", "Шевченко", "Мельник"};
    QTest::newRow("back only, second") << PdfSides::Back << 1 << QStringList{"18"};
    QTest::newRow("both sides, third") << PdfSides::Both << 2 << QStringList{"Мельник", "19"};
}

void TestPdfExport::pagesInListOrder()
{
    QFETCH(PdfSides, sides);
    QFETCH(int, graduate);
    QFETCH(QStringList, expected);

    PdfExportOptions options;
    options.sides = sides;
    options.graduate = graduate;
    const QString file = exportClass(options);
    QVERIFY(!file.isEmpty());

    const PdfWords pdf = PdfWords::read(file);
    QVERIFY2(pdf.error().isEmpty(), qPrintable(pdf.error()));
    QCOMPARE(pdf.pages().size(), expected.size());
    for (int page = 0; page < expected.size(); ++page)
        QVERIFY2(pdf.find(page, expected[page]),
                 qPrintable(QStringLiteral("page %1 lacks %2: %3").arg(page).arg(expected[page], pdf.textsOn(page).join(u' '))));
    // "Мельник_Гордієнко": the underscore prints as a space.
    if (expected.contains(QStringLiteral("Мельник")))
        QVERIFY(pdf.find(expected.indexOf(QStringLiteral("Мельник")), QStringLiteral("Гордієнко")));
}

void TestPdfExport::positionsReadBack()
{
    PdfExportOptions options;
    options.graduate = 0;
    const QString file = exportClass(options);
    QVERIFY(!file.isEmpty());
    const PdfWords pdf = PdfWords::read(file);
    QVERIFY2(pdf.error().isEmpty(), qPrintable(pdf.error()));
    QCOMPARE(pdf.pages().size(), 2);

    verifyFrontOfFirstGraduate(pdf, 0, m_session->layout, m_session->drawState.TextCentreX);
    if (QTest::currentTestFailed())
        return;
    verifyBackOfFirstGraduate(pdf, 1, m_session->layout);
}

void TestPdfExport::pageSizeFromLayout()
{
    Layout &layout = m_session->layout;
    layout.fields().pageWidth()->setText(QStringLiteral("200"));
    layout.fields().pageHeight()->setText(QStringLiteral("140"));
    layout.ApplySettings();
    QCOMPARE(layout.PageWidth, 200);

    const QString file = exportClass(PdfExportOptions{});
    QVERIFY(!file.isEmpty());
    const PdfWords pdf = PdfWords::read(file);
    QCOMPARE(pdf.pages().size(), 6);
    for (const PdfPageSize &page : pdf.pages()) {
        QCOMPARE_MM(page.width, 200.0);
        QCOMPARE_MM(page.height, 140.0);
    }
}

// pdffonts lists every font object of the document: each face once, embedded.
void TestPdfExport::fontsEmbeddedOnce()
{
    const QString file = exportClass(PdfExportOptions{});
    QVERIFY(!file.isEmpty());
    QProcess pdffonts;
    pdffonts.start(QStringLiteral("pdffonts"), {file});
    QVERIFY(pdffonts.waitForFinished(30000));
    const QStringList lines = QString::fromUtf8(pdffonts.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    QVERIFY2(lines.size() > 2, "pdffonts found no fonts");
    QStringList names;
    for (const QString &line : lines.mid(2)) {
        const QStringList columns = line.simplified().split(u' ');
        QVERIFY2(columns.size() >= 6, qPrintable(line));
        // name type [encoding...] emb sub uni object ID: "emb" is the fifth column from the end.
        QCOMPARE(columns.at(columns.size() - 5), QStringLiteral("yes"));
        names << columns.first();
    }
    QStringList distinct = names;
    distinct.removeDuplicates();
    QCOMPARE(names.size(), distinct.size());
    // Six pages of text in a couple of faces stay small.
    QVERIFY2(QFileInfo(file).size() < 200 * 1024, qPrintable(QString::number(QFileInfo(file).size())));
}

void TestPdfExport::blankImitationOnlyWhenAsked()
{
    PdfExportOptions options;
    options.graduate = 0;
    const PdfWords plain = PdfWords::read(exportClass(options, QStringLiteral("plain.pdf")));
    options.withBlankImitation = true;
    const PdfWords proof = PdfWords::read(exportClass(options, QStringLiteral("proof.pdf")));

    QVERIFY(!plain.find(0, QStringLiteral("ДОДАТОК")));
    QVERIFY(proof.find(0, QStringLiteral("ДОДАТОК")));
    // The data stay where they are, over the blank.
    verifyFrontOfFirstGraduate(proof, 0, m_session->layout, m_session->drawState.TextCentreX);
    if (QTest::currentTestFailed())
        return;
    verifyBackOfFirstGraduate(proof, 1, m_session->layout);
    // The blank's "20" before the year is there on the back side only with the imitation.
    QVERIFY(!plain.find(1, QStringLiteral("20")));
    QVERIFY(proof.find(1, QStringLiteral("20")));
}

void TestPdfExport::proofDrawsTheRulesOfTheBars_data()
{
    QTest::addColumn<bool>("backSide");
    QTest::addColumn<bool>("blankShown");
    QTest::newRow("front") << false << true;
    QTest::newRow("back") << true << true;
    QTest::newRow("front, blank hidden in the window") << false << false;
}

// Every bar the preview shows is a rule of the blank: the proof draws it as a
// grey line at the line's position and length; the print draws none of them.
void TestPdfExport::proofDrawsTheRulesOfTheBars()
{
    QFETCH(bool, backSide);
    QFETCH(bool, blankShown);
    Session &s = *m_session;
    s.graduates.Selected = 0;
    s.options.BackSide = backSide;

    // The bars as the preview shows them with the blank.
    s.options.BlankShown = true;
    UpdateLinesVisibility(s.layout, s.options, true);
    UpdateDataDrivenBars(s);
    QList<LineId> bars;
    for (int i = 0; i < LineCount; ++i)
        if (s.layout.line(LineId(i)).isVisible())
            bars << LineId(i);
    QVERIFY(bars.size() > 5);
    s.options.BlankShown = blankShown;
    UpdateLinesVisibility(s.layout, s.options, blankShown);

    DrawState printing = s.drawState;
    printing.DrawMode = DrawState::Printer;
    usePrinterMetrics(printing, 600, 600, QPointF());
    printing.PrintCorrectionX = printing.PrintCorrectionY = 0.0f;
    RecordingCanvas print(printing, 600);
    drawPrintedSide(s, print, false);
    // The window's bars as the print left them, which the proof must leave alone.
    QList<bool> shownBefore;
    for (int i = 0; i < LineCount; ++i)
        shownBefore << s.layout.line(LineId(i)).isVisible();
    RecordingCanvas proof(printing, 600);
    drawPrintedSide(s, proof, true);

    const auto drawsLine = [](const RecordingCanvas &canvas, const RecordingCanvas::Op &rule) {
        for (const RecordingCanvas::Op &op : canvas.lines())
            if (op.p1 == rule.p1 && op.p2 == rule.p2 && op.color == rule.color)
                return true;
        return false;
    };
    for (const LineId id : bars) {
        RecordingCanvas expected(printing, 600);
        expected.setColor(QColor(0xC0, 0xC0, 0xC0));
        HorzLineMm(expected, s.layout.pos(id));
        QCOMPARE(expected.lines().size(), 1);
        const RecordingCanvas::Op rule = expected.lines().at(0);
        QVERIFY2(drawsLine(proof, rule), qPrintable(s.layout.line(id).name()));
        QVERIFY2(!drawsLine(print, rule), qPrintable(s.layout.line(id).name()));
    }
    for (int i = 0; i < LineCount; ++i)
        QCOMPARE(s.layout.line(LineId(i)).isVisible(), shownBefore.at(i));
    QCOMPARE(s.options.BlankShown, blankShown);
}

// The printer correction belongs to one physical printer: a PDF ignores it
// and keeps it for the next print job; the window's view is untouched.
void TestPdfExport::exportLeavesSessionAndPrinterStateAlone()
{
    DrawState &state = m_session->drawState;
    state.PrintCorrectionX = 3.0f;
    state.PrintCorrectionY = -2.0f;
    state.PrinterDpiX = state.PrinterDpiY = 600;
    state.PrinterOffsetLeft = 0.25;
    m_session->graduates.Selected = 2;
    m_session->options.BackSide = true;
    m_session->findings.DpaStatus = dsExempt;
    const DrawState before = state;

    PdfExportOptions options;
    options.graduate = 0;
    const QString file = exportClass(options);
    QVERIFY(!file.isEmpty());

    QCOMPARE(m_session->graduates.Selected, 2);
    QCOMPARE(m_session->options.BackSide, true);
    QCOMPARE(m_session->findings.DpaStatus, dsExempt);
    QCOMPARE(state.PrintCorrectionX, before.PrintCorrectionX);
    QCOMPARE(state.PrintCorrectionY, before.PrintCorrectionY);
    QCOMPARE(state.PrinterDpiX, before.PrinterDpiX);
    QCOMPARE(state.PrinterOffsetLeft, before.PrinterOffsetLeft);
    QCOMPARE(state.DrawMode, std::uint8_t(DrawState::Screen));

    const PdfWords pdf = PdfWords::read(file);
    verifyFrontOfFirstGraduate(pdf, 0, m_session->layout, state.TextCentreX);
}

void TestPdfExport::failedExportKeepsOlderFile()
{
    const QString file = m_dir.filePath(QStringLiteral("kept.pdf"));
    {
        QFile older(file);
        QVERIFY(older.open(QIODevice::WriteOnly));
        older.write("older content");
    }
    PdfExportOptions options;
    options.graduate = 7;
    const PdfExportResult result = PdfExport(*m_session).exportTo(file, options);
    QVERIFY(!result.ok);
    QFile older(file);
    QVERIFY(older.open(QIODevice::ReadOnly));
    QCOMPARE(older.readAll(), QByteArray("older content"));

    const PdfExportResult noFolder =
        PdfExport(*m_session).exportTo(m_dir.filePath(QStringLiteral("missing/out.pdf")), PdfExportOptions{});
    QVERIFY(!noFolder.ok);
    QVERIFY(noFolder.error.contains(QStringLiteral("out.pdf")));
}

namespace {
QByteArray rawContent(const QByteArray &name)
{
    QFile file;
    const int fd = ::open(name.constData(), O_RDONLY);
    if (fd < 0 || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return {};
    return file.readAll();
}

QList<QByteArray> rawEntries(const QByteArray &folder)
{
    QList<QByteArray> names;
    if (DIR *dir = ::opendir(folder.constData())) {
        while (const dirent *e = ::readdir(dir))
            if (e->d_name[0] != '.')
                names << QByteArray(e->d_name);
        ::closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}
} // namespace

// Names with bytes that are not UTF-8 (cp1251 "Відомість"), as the command
// line gives them and as a file dialog's text gives them: the file of that
// very name is written or replaced (keeping its rights), or kept on failure.
void TestPdfExport::namesThatAreNotUtf8()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray stem = "\xc2\xb3\xe4\xee\xec\xb3\xf1\xf2\xfc";
    const QByteArray folder = QFile::encodeName(dir.path()) + '/' + stem;
    QVERIFY(::mkdir(folder.constData(), 0755) == 0);
    const QByteArray older = folder + '/' + stem + ".pdf";
    const int fd = ::open(older.constData(), O_WRONLY | O_CREAT, 0640);
    QVERIFY(fd >= 0 && ::write(fd, "older", 5) == 5 && ::close(fd) == 0);

    PdfExportOptions options;
    options.graduate = 7; // past the list: fails before a byte is written
    QVERIFY(!PdfExport(*m_session).exportTo(fileNameFromLocal(older), options).ok);
    QCOMPARE(rawContent(older), QByteArray("older"));

    options.graduate = 0;
    const PdfExportResult fromDialog = PdfExport(*m_session).exportTo(QString::fromUtf8(older), options);
    QVERIFY2(fromDialog.ok, qPrintable(fromDialog.error));
    QVERIFY(rawContent(older).startsWith("%PDF"));
    struct stat st;
    QVERIFY(::stat(older.constData(), &st) == 0);
    QCOMPARE(st.st_mode & 0777, mode_t(0640));

    // A new file in that folder, named in plain UTF-8 within the dialog's lossy folder name.
    const PdfExportResult inFolder =
        PdfExport(*m_session).exportTo(QString::fromUtf8(folder) + QStringLiteral("/Додаток.pdf"), options);
    QVERIFY2(inFolder.ok, qPrintable(inFolder.error));
    QCOMPARE(rawEntries(folder), QList<QByteArray>({stem + ".pdf", QStringLiteral("Додаток.pdf").toUtf8()}));
    for (const QByteArray &entry : rawEntries(folder))
        QCOMPARE(::unlink((folder + '/' + entry).constData()), 0);
    QCOMPARE(::rmdir(folder.constData()), 0);
}

void TestPdfExport::unknownGraduateIsAnError()
{
    QString error;
    PdfExportOptions options;
    options.graduate = 3;
    QVERIFY(PdfExport(*m_session).plan(options, &error).isEmpty());
    QVERIFY(error.contains(QStringLiteral("№ 4")));

    options.graduate = PdfExportOptions::AllGraduates;
    m_session->layout.PageHeight = 0;   // what a damaged layout file can give
    error.clear();
    QVERIFY(PdfExport(*m_session).plan(options, &error).isEmpty());
    QVERIFY(error.contains(QStringLiteral("розмір сторінки")));
    m_session->layout.PageHeight = 148;

    m_session->graduates = GraduateData{};
    error.clear();
    QVERIFY(PdfExport(*m_session).plan(options, &error).isEmpty());
    QVERIFY(!error.isEmpty());
}

QTEST_MAIN(TestPdfExport)
#include "tst_pdfexport.moc"
