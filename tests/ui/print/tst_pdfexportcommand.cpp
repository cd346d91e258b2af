// "Експорт у PDF..." as the window runs it: the choice, the file name, what
// the user is told, and the choice dialog's mapping.
#include "support/PrintFixture.h"
#include "ui/dialogs/ScriptedDialogs.h"
#include "ui/print/PdfExportCommand.h"
#include "ui/print/PdfExportDialog.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

class TestPdfExportCommand : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void choiceGivesPages_data();
    void choiceGivesPages();
    void cancelledDialogsWriteNothing_data();
    void cancelledDialogsWriteNothing();
    void failureIsShown_data();
    void failureIsShown();
    void lastChoiceIsOfferedAgain();
    void suggestedFileName();
    void dialogMapsItsControls();

private:
    std::unique_ptr<PdfExportCommand> makeCommand();

    // Rebuilt in init from the imported-class fixture, so each test starts with the same three
    // graduates and the same selection.
    std::unique_ptr<Session> m_session;
    ScriptedDialogs m_dialogs;
    QTemporaryDir m_dir;
    QList<PdfExportChoice> m_offered;     // what the choice dialog was opened with
    std::optional<PdfExportChoice> m_answer;  // std::nullopt = the user cancels
};

void TestPdfExportCommand::init()
{
    m_session = importedClass();
    QVERIFY(m_session);
    QVERIFY(m_dir.isValid());
    // A fresh ScriptedDialogs drops any file names and requests queued by an earlier test.
    m_dialogs = ScriptedDialogs();
    m_offered.clear();
    m_answer.reset();
}

std::unique_ptr<PdfExportCommand> TestPdfExportCommand::makeCommand()
{
    // Stands in for the choice dialog. It records the choice it is opened with, then overwrites it
    // with m_answer, and returns false to cancel when no answer is set.
    auto ask = [this](PdfExportChoice &choice) {
        m_offered << choice;
        if (!m_answer)
            return false;
        choice = *m_answer;
        return true;
    };
    // Each run asks for the choice first and only then shows the file dialog, as the cancel test's
    // request counts show.
    return std::make_unique<PdfExportCommand>(*m_session, m_dialogs, ask);
}

void TestPdfExportCommand::choiceGivesPages_data()
{
    QTest::addColumn<bool>("backSideShown");
    QTest::addColumn<bool>("bothSides");
    QTest::addColumn<bool>("allGraduates");
    QTest::addColumn<QStringList>("pages");   // a word that identifies each page

    // Graduate 1 is selected: its front page carries "Шевченко" and its back page "18". Graduates
    // 0 and 2 give "Коваленко"/"17" and "Мельник"/"19".
    QTest::newRow("shown front, selected") << false << false << false << QStringList{"Шевченко"};
    QTest::newRow("shown back, selected") << true << false << false << QStringList{"18"};
    QTest::newRow("both sides, selected") << true << true << false << QStringList{"Шевченко", "18"};
    QTest::newRow("shown back, all") << true << false << true << QStringList{"17", "18", "19"};
    // With both sides for all graduates, the pages come front then back for each graduate,
    // whichever side is shown.
    QTest::newRow("both sides, all") << false << true << true
                                     << QStringList{"Коваленко", "17", "Шевченко", "18", "Мельник", "19"};
}

void TestPdfExportCommand::choiceGivesPages()
{
    QFETCH(bool, backSideShown);
    QFETCH(bool, bothSides);
    QFETCH(bool, allGraduates);
    QFETCH(QStringList, pages);
    m_session->options.BackSide = backSideShown;
    m_session->graduates.Selected = 1;
    // Fields in order: both sides, all graduates, blank imitation.
    m_answer = PdfExportChoice{bothSides, allGraduates, false};
    const QString file = m_dir.filePath(QStringLiteral("class.pdf"));
    m_dialogs.fileNames.enqueue(file);

    QVERIFY(makeCommand()->run());

    const PdfWords pdf = PdfWords::read(file);
    QCOMPARE(pdf.pages().size(), pages.size());
    // On a miss the page's words are printed to show what it holds.
    for (int i = 0; i < pages.size(); ++i)
        QVERIFY2(pdf.find(i, pages[i]), qPrintable(pdf.textsOn(i).join(u' ')));
    // Exactly two requests: the save-file dialog with the pdf suffix, then an information message
    // that starts with the page count.
    QCOMPARE(m_dialogs.requests.size(), 2);
    QCOMPARE(m_dialogs.requests[0].kind, ScriptedDialogs::Request::SaveFile);
    QCOMPARE(m_dialogs.requests[0].defaultSuffix, QStringLiteral("pdf"));
    QCOMPARE(m_dialogs.requests[1].icon, UserDialogs::Icon::Information);
    QVERIFY(m_dialogs.requests[1].text.startsWith(QStringLiteral("Збережено сторінок: %1").arg(pages.size())));
    // The view the user left is the view the user finds.
    QCOMPARE(m_session->graduates.Selected, 1);
    QCOMPARE(m_session->options.BackSide, backSideShown);
}

void TestPdfExportCommand::cancelledDialogsWriteNothing_data()
{
    QTest::addColumn<bool>("choiceConfirmed");
    QTest::newRow("choice cancelled") << false;
    QTest::newRow("file dialog cancelled") << true;
}

void TestPdfExportCommand::cancelledDialogsWriteNothing()
{
    QFETCH(bool, choiceConfirmed);
    if (choiceConfirmed)
        m_answer = PdfExportChoice{};
    // An empty file name stands for a cancelled save dialog; in the "choice cancelled" row it is
    // never used.
    m_dialogs.fileNames.enqueue(QString());
    const QStringList filesBefore = QDir(m_dir.path()).entryList(QDir::Files);
    QVERIFY(!makeCommand()->run());
    // The choice is asked once either way; the save dialog is the only request when the choice was
    // confirmed, and no message follows a cancel.
    QCOMPARE(m_offered.size(), 1);
    QCOMPARE(m_dialogs.requests.size(), choiceConfirmed ? 1 : 0);
    // The folder's listing is unchanged, so no file, not even an empty one, was left behind.
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files), filesBefore);
}

void TestPdfExportCommand::failureIsShown_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("mentions");
    // This row writes into a folder that does not exist, and the message must name the file.
    QTest::newRow("folder missing") << m_dir.filePath(QStringLiteral("no such folder/class.pdf")) << "class.pdf";
    // A device that takes no bytes: written in place, so every failed write shows.
    if (QFileInfo(QStringLiteral("/dev/full")).exists())
        QTest::newRow("device full") << QStringLiteral("/dev/full") << "/dev/full";
}

void TestPdfExportCommand::failureIsShown()
{
    QFETCH(QString, fileName);
    QFETCH(QString, mentions);
    m_answer = PdfExportChoice{};
    m_dialogs.fileNames.enqueue(fileName);
    QVERIFY(!makeCommand()->run());
    // A failed write ends with an error message, and run returns false.
    QCOMPARE(m_dialogs.requests.last().icon, UserDialogs::Icon::Error);
    QVERIFY(m_dialogs.requests.last().text.contains(mentions));
    // /dev/full must still not be a regular file, so the export wrote into the device and did not
    // replace it. Where the device is absent, this holds anyway.
    QVERIFY(!QFileInfo(QStringLiteral("/dev/full")).isFile());
}

void TestPdfExportCommand::lastChoiceIsOfferedAgain()
{
    auto command = makeCommand();
    // Constructing the command asks nothing; the choice dialog opens only from run.
    QCOMPARE(m_offered.size(), 0);
    m_answer = PdfExportChoice{true, true, true};
    m_dialogs.fileNames.enqueue(m_dir.filePath(QStringLiteral("a.pdf")));
    QVERIFY(command->run());
    m_answer.reset();
    // The second run is cancelled at the choice, but it was offered the first run's answer, which
    // the same command kept.
    QVERIFY(!command->run());
    QCOMPARE(m_offered.size(), 2);
    // First time the defaults: the shown side, the selected graduate, no blank.
    QVERIFY(!m_offered[0].bothSides && !m_offered[0].allGraduates && !m_offered[0].withBlankImitation);
    QVERIFY(m_offered[1].bothSides && m_offered[1].allGraduates && m_offered[1].withBlankImitation);
}

void TestPdfExportCommand::suggestedFileName()
{
    const QString folder = QFileInfo(printSheetPath()).absolutePath();
    m_session->graduates.Selected = 2;
    // With all graduates, the name is the imported file name in the print sheet's folder.
    QCOMPARE(PdfExportCommand::suggestedFileName(*m_session, PdfExportChoice{false, true, false}),
             folder + QStringLiteral("/class9.pdf"));
    // For a single graduate, the selected graduate's full name follows " - ".
    QCOMPARE(PdfExportCommand::suggestedFileName(*m_session, PdfExportChoice{false, false, false}),
             folder + QStringLiteral("/class9 - Мельник Гордієнко Ірина Василівна.pdf"));
    m_session->graduates.ImportedFileName.clear();
    m_session->graduates.Pupils[2].FIO = QStringLiteral("Дуже/Дивне: ім'я?");
    // Without an imported file name the folder and class part are gone, and "/", ":" and "?"
    // become "_" while the space and apostrophe stay.
    QCOMPARE(PdfExportCommand::suggestedFileName(*m_session, PdfExportChoice{false, false, false}),
             QStringLiteral("Дуже_Дивне_ ім'я_.pdf"));
}

void TestPdfExportCommand::dialogMapsItsControls()
{
    // The initial choice is shown in the controls: both sides on, all graduates off, blank
    // imitation on.
    PdfExportDialog dialog(PdfExportChoice{true, false, true}, true);
    QCOMPARE(dialog.choice().bothSides, true);
    QCOMPARE(dialog.choice().allGraduates, false);
    QCOMPARE(dialog.choice().withBlankImitation, true);
    auto *shown = dialog.findChild<QRadioButton *>(QStringLiteral("rbShownSide"));
    auto *all = dialog.findChild<QRadioButton *>(QStringLiteral("rbAllGraduates"));
    auto *blank = dialog.findChild<QCheckBox *>(QStringLiteral("cbWithBlank"));
    QVERIFY(shown && all && blank);
    QVERIFY(shown->text().contains(QStringLiteral("зворот")));
    // rbShownSide clears bothSides, rbAllGraduates sets allGraduates and cbWithBlank sets
    // withBlankImitation; choice() reads the controls again on each call.
    shown->setChecked(true);
    all->setChecked(true);
    blank->setChecked(false);
    QCOMPARE(dialog.choice().bothSides, false);
    QCOMPARE(dialog.choice().allGraduates, true);
    QCOMPARE(dialog.choice().withBlankImitation, false);
    // Off by default: a proofreading copy is asked for, never assumed.
    QVERIFY(!PdfExportDialog(PdfExportChoice{}, false).choice().withBlankImitation);
}

QTEST_MAIN(TestPdfExportCommand)
#include "tst_pdfexportcommand.moc"
