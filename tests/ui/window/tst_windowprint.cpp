// Printing and PDF export from the main window: the commands follow the
// list, a print goes through the run's printer and moves the list on.
#include "support/PrintFixture.h"
#include "ui/window/MainWindow.h"
#include "ui/dialogs/ScriptedDialogs.h"
#include "ui/print/PrintCommand.h"
#include "support/WindowChildren.h"

#include <QAction>
#include <QCheckBox>
#include <QListWidget>
#include <QMenu>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

class TestWindowPrint : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void exportFollowsTheList();
    void printFromTheWindow();

private:
    void importClass();

    std::unique_ptr<ScriptedDialogs> m_dialogs;
    std::unique_ptr<TMainF> m_window;
    QTemporaryDir m_dir;
};

void TestWindowPrint::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QLocale::setDefault(QLocale(QLocale::Ukrainian, QLocale::Ukraine));
    QVERIFY(m_dir.isValid());
}

void TestWindowPrint::init()
{
    m_dialogs = std::make_unique<ScriptedDialogs>();
    m_window = std::make_unique<TMainF>(*m_dialogs);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QTRY_VERIFY(!m_window->isStartingUp());
}

void TestWindowPrint::cleanup()
{
    m_window.reset();
    m_dialogs.reset();
}

void TestWindowPrint::importClass()
{
    fillSharedData(m_window->session().shared);
    m_window->ImportAssessmentSheet(printSheetPath());
    QCOMPARE(child<QListWidget>(m_window.get(), "lbPupils")->count(), 3);
    QCOMPARE(child<QListWidget>(m_window.get(), "lbPupils")->currentRow(), 0);
    QTRY_VERIFY(child<QAction>(m_window.get(), "acPrint")->isEnabled());
}

void TestWindowPrint::exportFollowsTheList()
{
    QVERIFY(!child<QAction>(m_window.get(), "acExportPdf")->isEnabled());
    QCOMPARE(child<QAction>(m_window.get(), "acExportPdf")->text(), QStringLiteral("Експорт у PDF..."));
    importClass();
    QTRY_VERIFY(child<QAction>(m_window.get(), "acExportPdf")->isEnabled());
    QVERIFY(child<QAction>(m_window.get(), "acPrint")->isEnabled());
}

void TestWindowPrint::printFromTheWindow()
{
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        QSKIP("this machine has printers; a test must not print on them");
    importClass();
    const int before = int(m_dialogs->requests.size());

    // No printer installed: the user is told, nothing moves.
    child<QAction>(m_window.get(), "acPrint")->trigger();
    QCOMPARE(m_dialogs->messages().mid(before), QStringList{PrintCommand::noPrinterText()});
    QCOMPARE(child<QListWidget>(m_window.get(), "lbPupils")->currentRow(), 0);

    // The run keeps one printer: make it a PDF file, as a print-to-file choice would.
    auto *command = m_window->findChild<PrintCommand *>();
    QVERIFY(command);
    const QString job = m_dir.filePath(QStringLiteral("job.pdf"));
    command->printer().setOutputFormat(QPrinter::PdfFormat);
    command->printer().setOutputFileName(job);

    child<QAction>(m_window.get(), "acPrint")->trigger();
    QVERIFY(PdfWords::read(job).find(0, QStringLiteral("Коваленко")));
    QCOMPARE(child<QListWidget>(m_window.get(), "lbPupils")->currentRow(), 1);
    QCOMPARE(m_window->session().graduates.Selected, 1);
    QCOMPARE(m_window->session().drawState.DrawMode, std::uint8_t(DrawState::Screen));

    child<QCheckBox>(m_window.get(), "cbAutoNext")->setChecked(false);
    child<QAction>(m_window.get(), "acPrint")->trigger();
    QVERIFY(PdfWords::read(job).find(0, QStringLiteral("Шевченко")));
    QCOMPARE(child<QListWidget>(m_window.get(), "lbPupils")->currentRow(), 1);

    child<QAction>(m_window.get(), "acSideSwitch")->trigger();
    QVERIFY(m_window->session().options.BackSide);
    child<QAction>(m_window.get(), "acPrint")->trigger();
    QVERIFY(PdfWords::read(job).find(0, QStringLiteral("18")));
    QCOMPARE(m_dialogs->messages().size(), before + 1);
}

QTEST_MAIN(TestWindowPrint)
#include "tst_windowprint.moc"
