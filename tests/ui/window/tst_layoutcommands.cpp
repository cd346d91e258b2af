/*
 * Drives layout editing in the main window: line bars moved with the mouse or arrow keys, undo,
 * save, open, restore to built-in values, the layout settings dialog and closing with unsaved
 * changes. Each case starts from a deleted settings file and a fresh ScriptedDialogs and TMainF.
 * start() then shows the window at a fixed size and waits for startup to end, and remember() must
 * run before start() for a file to be loaded. modified() reads the unsaved state from its three
 * places and warns when they differ. cleanup clears that state before destroying the window so no
 * close prompt is asked.
 */
#include "core/compose/DrawState.h"
#include "core/layout/ImgLine.h"
#include "core/layout/LayoutFields.h"
#include "core/settings/SettingsFolders.h"
#include "core/settings/SettingsStore.h"
#include "ui/dialogs/BlankSettingsDialog.h"
#include "ui/dialogs/LayoutSpinField.h"
#include "ui/dialogs/ScriptedDialogs.h"
#include "ui/preview/LineBar.h"
#include "ui/window/ClickableLabel.h"
#include "ui/window/MainWindow.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QContextMenuEvent>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Editing the layout in the window: moves recorded with undo, the unsaved
// state in its three places, and the layout commands with the dialog.
class TestLayoutCommands : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QLocale::setDefault(QLocale(QLocale::Ukrainian, QLocale::Ukraine));
        QVERIFY(m_dir.isValid());
        // A settings folder of this test's own: the window remembers the layout file there.
        setDataFolder(m_dir.filePath(QStringLiteral("settings")));
        QVERIFY(ensureDataFolder());
    }
    void init()
    {
        // Deleting the settings file makes every case a first start unless it calls remember();
        // the window is built but not shown, so a case can inspect it before start().
        QFile::remove(SettingsStore().settingsFile());
        m_dialogs = std::make_unique<ScriptedDialogs>();
        m_window = std::make_unique<TMainF>(*m_dialogs);
    }
    void cleanup()
    {
        // Nothing of a test's layout may ask at closing.
        if (m_window)
            m_window->SetLayoutModified(false);
        m_window.reset();
        m_dialogs.reset();
    }

    void firstStartUsesTheBuiltInLayout();
    void startUpRestoresTheRememberedFile();
    void dragMovesInMillimetresWithOneUndoStep();
    void otherButtonsOnlyActivate();
    void arrowKeysAndUndo();
    void undoAfterSaveKeepsTheStateClear();
    void restoreKeepsTheUndoList();
    void openCommandAndDroppedFile();
    void openingANewNameGivesTheBuiltInLayout();
    void dialogApply_data();
    void dialogApply();
    void okWithoutFileAndCancelledSaveDialog();
    void dialogShape();
    void closingWithYesWritesTheCurrentFile();

private:
    void start()
    {
        // The fixed size keeps bar geometry and the dialog's fit the same on every run; waiting
        // for startup to end lets a remembered file be loaded before a case reads the layout.
        m_window->resize(1366, 700);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        QTRY_VERIFY(!m_window->isStartingUp());
    }
    // As a previous run leaves it in the settings.
    void remember(const QString &layoutFile)
    {
        // Only LastFileName is changed; the other saved settings stay as loaded.
        ProgramSettings settings = SettingsStore().load();
        settings.LastFileName = layoutFile;
        QVERIFY(SettingsStore().save(settings));
    }
    // line() returns a reference into the session's layout, so a case holding it sees moves made
    // later, as the drag case does.
    Layout &layout() { return m_window->session().layout; }
    TImgLine &line(LineId id) { return layout().line(id); }
    // Bars are found by the object name lineName gives for the id.
    LineBar *bar(LineId id) { return m_window->findChild<LineBar *>(lineName(id)); }
    QAction *action(const char *name) { return m_window->findChild<QAction *>(QString::fromLatin1(name)); }
    TBlankSettingsF *dialog() { return m_window->findChild<TBlankSettingsF *>(QStringLiteral("BlankSettingsF")); }
    bool modified()
    {
        // The three places always agree.
        const bool command = action("acSaveBlankSettings")->isEnabled();
        const bool label = !m_window->findChild<ClickableLabel *>(QStringLiteral("lblModified"))->isHidden();
        const bool panel = m_window->StatusText(2) == QStringLiteral("Зміни макету бланку не збережені !");
        // Also catches panel 2 showing any text other than the unsaved message. Disagreement only
        // logs a warning; the result is true only when all three say unsaved.
        if (command != label || command != panel || (!panel && !m_window->StatusText(2).isEmpty()))
            qWarning() << "unsaved state disagrees" << command << label << m_window->StatusText(2);
        return command && label && panel;
    }
    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        // Returns the path even when the file could not be opened, so such a failure shows up
        // later as a missing or wrong layout.
        const QString path = m_dir.filePath(name);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
        return path;
    }
    static QByteArray readAll(const QString &path)
    {
        QFile file(path);
        // A missing or unreadable file reads as empty bytes, so contains and startsWith checks
        // fail instead of crashing.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void activate(LineId id)
    {
        // A right click near the bar's left end makes the line active without moving it, as
        // otherButtonsOnlyActivate checks.
        QTest::mouseClick(bar(id), Qt::RightButton, {}, QPoint(2, 4));
    }
    void keyUp(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Only the release is sent, to the preview panel, because the arrow moves these cases
        // check happen on release.
        QTest::keyRelease(m_window->findChild<QWidget *>(QStringLiteral("PanelPreview")), Qt::Key(key), modifiers);
    }

    QTemporaryDir m_dir;
    std::unique_ptr<ScriptedDialogs> m_dialogs;
    std::unique_ptr<TMainF> m_window;
};

void TestLayoutCommands::firstStartUsesTheBuiltInLayout()
{
    // Checked before start() too: with the built-in layout there is nothing to restore, even while
    // the window is hidden.
    QVERIFY(!action("acRestoreDefaultBlank")->isEnabled());
    start();
    QVERIFY(!action("acRestoreDefaultBlank")->isEnabled());
    QVERIFY(!action("acUndo")->isEnabled());
    QVERIFY(!modified());
    // 30 mm is SeriaLine's built-in X, which other cases return to after undo or restore.
    QCOMPARE(line(LineId::SeriaLine).X(), 30);
    QVERIFY(m_window->windowTitle().endsWith(QStringLiteral("\"За замовчуванням\"")));
    QCOMPARE(dialog()->windowTitle(), QStringLiteral("Налаштування макету бланка Додатку: \"За замовчуванням\""));
}

void TestLayoutCommands::startUpRestoresTheRememberedFile()
{
    // Only two values are given; the rest of the layout keeps built-in values. CRLF line ends
    // match what the window writes, as the save checks elsewhere show.
    const QString path = writeFile(QStringLiteral("Школа 5.blf"), "[SeriaLine]\r\nX=40\r\n[NonLinesData]\r\nPageWidth=212\r\n");
    remember(path);
    start();
    QCOMPARE(line(LineId::SeriaLine).X(), 40);
    QCOMPARE(layout().PageWidth, 212);
    QVERIFY(action("acRestoreDefaultBlank")->isEnabled());
    QVERIFY(m_window->windowTitle().endsWith(QStringLiteral("\"Школа 5\"")));
    QCOMPARE(dialog()->spinField(QStringLiteral("edSeriaX"))->text(), QStringLiteral("40"));
    QVERIFY(!bar(LineId::SeriaLine)->isHidden());
    // The bar must sit where barGeometry puts the loaded line at the session's drawing scale.
    QCOMPARE(bar(LineId::SeriaLine)->geometry(), LineBar::barGeometry(line(LineId::SeriaLine), m_window->session().drawState));
}

void TestLayoutCommands::dragMovesInMillimetresWithOneUndoStep()
{
    start();
    // Tab 0 must be the layout tab, and the drag must leave it current.
    m_window->findChild<QTabWidget *>()->setCurrentIndex(0);
    TImgLine &fio = line(LineId::Fio1Line);
    LineBar *fioBar = bar(LineId::Fio1Line);
    // Pixels per millimetre across; the pointer steps below are built from it so they stand for
    // fixed fractions of a millimetre.
    const double ppm = m_window->session().drawState.PixelsPerMmX;
    const QPoint press(40, 4);
    QTest::mousePress(fioBar, Qt::LeftButton, {}, press);
    // Pointer moves in small steps; the bar jumps whole millimetres and moves under the pointer.
    const QPoint pressOnPanel = fioBar->mapToParent(press);
    // Ten steps of 0.3 mm across and 0.2 mm down; after each, the bar must match barGeometry of
    // the line, so it follows the line's whole-millimetre position, not the raw pointer.
    for (int step = 1; step <= 10; ++step) {
        const QPoint onPanel = pressOnPanel + QPoint(qRound(step * 0.3 * ppm), qRound(step * 0.2 * ppm));
        QTest::mouseMove(fioBar, fioBar->mapFromParent(onPanel));
        QCOMPARE(fioBar->geometry(), LineBar::barGeometry(fio, m_window->session().drawState));
    }
    // Released 3 mm right and 2 mm down of the press: the line goes from X 5, Y 31 to X 8, Y 33,
    // as the undo checks below confirm.
    QTest::mouseRelease(fioBar, Qt::LeftButton, {}, fioBar->mapFromParent(pressOnPanel + QPoint(qRound(3 * ppm), qRound(2 * ppm))));
    QCOMPARE(fio.X(), 8);
    QCOMPARE(fio.Y(), 33.0);
    // The drag must not add or drop lines on the front side, which still has 20.
    QCOMPARE(layout().FrontLines().size(), 20);
    // Fio1Line's X is shared with Fio2Line, School1Line and School2Line, so all four end at 8.
    for (LineId follower : {LineId::Fio2Line, LineId::School1Line, LineId::School2Line})
        QCOMPARE(line(follower).X(), 8);
    QCOMPARE(m_window->findChild<QTabWidget *>()->currentWidget()->objectName(), QStringLiteral("tshLayout"));
    QVERIFY(modified());
    QVERIFY(action("acUndo")->isEnabled());
    QVERIFY(action("acRestoreDefaultBlank")->isEnabled());
    // The layout's field for that X follows the drag.
    QCOMPARE(layout().fields().field(QStringLiteral("edFio1X"))->text(), QStringLiteral("8"));
    // QTRY since the status text updates later; Y prints with one decimal and a comma under the
    // Ukrainian locale.
    QTRY_COMPARE(m_window->StatusText(3), QStringLiteral("Активна линія - зліва: 8 мм; зверху: 33,0 мм"));

    // Ctrl+Z: one step moves all four lines back and clears the unsaved state.
    QTest::keyClick(m_window.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(fio.X(), 5);
    QCOMPARE(fio.Y(), 31.0);
    for (LineId follower : {LineId::Fio2Line, LineId::School1Line, LineId::School2Line})
        QCOMPARE(line(follower).X(), 5);
    QVERIFY(!modified());
    QVERIFY(!action("acUndo")->isEnabled());
    QVERIFY(!action("acRestoreDefaultBlank")->isEnabled());
    QVERIFY(fio.isBlack());   // undo leaves the active line alone
}

void TestLayoutCommands::otherButtonsOnlyActivate()
{
    start();
    activate(LineId::SeriaLine);
    QVERIFY(line(LineId::SeriaLine).isBlack());
    QCOMPARE(line(LineId::SeriaLine).X(), 30);
    QVERIFY(!modified());
    QVERIFY(!action("acUndo")->isEnabled());
    // 22,0 is SeriaLine's built-in Y; the active line's position shows in status panel 3.
    QTRY_COMPARE(m_window->StatusText(3), QStringLiteral("Активна линія - зліва: 30 мм; зверху: 22,0 мм"));
    // Nor does the right button bring up the sheet's menu over the line.
    QContextMenuEvent menuRequest(QContextMenuEvent::Mouse, QPoint(2, 4), bar(LineId::SeriaLine)->mapToGlobal(QPoint(2, 4)));
    QApplication::sendEvent(bar(LineId::SeriaLine), &menuRequest);
    QVERIFY(!m_window->findChild<QMenu *>(QStringLiteral("FrontContextMenu"))->isVisible());
    // A click on the sheet deactivates it.
    QTest::mouseClick(m_window->findChild<QWidget *>(QStringLiteral("PanelPreview")), Qt::LeftButton, {}, QPoint(3, 3));
    QVERIFY(!line(LineId::SeriaLine).isBlack());
    QTRY_COMPARE(m_window->StatusText(3), QString());
}

void TestLayoutCommands::arrowKeysAndUndo()
{
    start();
    keyUp(Qt::Key_Up);   // no active line: nothing
    QVERIFY(!modified());
    activate(LineId::SeriaLine);
    // A held key repeats; only the real release moves.
    QKeyEvent repeated(QEvent::KeyRelease, Qt::Key_Up, Qt::ControlModifier, QString(), true);
    QApplication::sendEvent(m_window.get(), &repeated);
    QCOMPARE(line(LineId::SeriaLine).Y(), 22.0);
    // Each Ctrl+Up release moves 0.2 mm, so three give 22.0 - 0.6 = 21.4. NumberLine shares
    // SeriaLine's Y and moves too. The tolerance is needed because repeated decimal steps are not
    // exact in binary.
    for (int i = 0; i < 3; ++i)
        keyUp(Qt::Key_Up, Qt::ControlModifier);
    QVERIFY(qAbs(line(LineId::SeriaLine).Y() - 21.4) < 1e-9);
    QVERIFY(qAbs(line(LineId::NumberLine).Y() - 21.4) < 1e-9);
    QVERIFY(modified());
    // A plain arrow moves X by a whole millimetre: 30 becomes 29.
    keyUp(Qt::Key_Left);
    QCOMPARE(line(LineId::SeriaLine).X(), 29);

    // Four moves make four undo entries: after three undos the state is still unsaved, and the
    // fourth restores the start and clears it.
    for (int i = 0; i < 3; ++i) {
        action("acUndo")->trigger();
        QVERIFY(modified());   // entries remain
    }
    action("acUndo")->trigger();
    QCOMPARE(line(LineId::SeriaLine).X(), 30);
    QCOMPARE(line(LineId::SeriaLine).Y(), 22.0);
    QCOMPARE(line(LineId::NumberLine).Y(), 22.0);
    QVERIFY(!modified());
    QVERIFY(!action("acUndo")->isEnabled());
}

void TestLayoutCommands::undoAfterSaveKeepsTheStateClear()
{
    start();
    activate(LineId::DayLine);
    // DayLine's built-in X is 17, so this move makes it 18.
    keyUp(Qt::Key_Right);
    QVERIFY(modified());
    const QString path = m_dir.filePath(QStringLiteral("saved.blf"));
    // The queued name answers the file dialog Ctrl+S brings up while no layout file is current.
    m_dialogs->fileNames.enqueue(path);
    QTest::keyClick(m_window.get(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(layout().LastFileName, path);
    QVERIFY(readAll(path).contains("[DayLine]\r\nX=18\r\n"));
    // The saved notification comes after the command.
    QTRY_VERIFY(!modified());
    QVERIFY(m_window->windowTitle().endsWith(QStringLiteral("\"saved\"")));
    QVERIFY(action("acRestoreDefaultBlank")->isEnabled());

    // Undoing the move that was saved must not mark the layout unsaved, even though the values now
    // differ from the file; X returns to 17 and the undo list is empty.
    action("acUndo")->trigger();
    QCOMPARE(line(LineId::DayLine).X(), 17);
    QVERIFY(!action("acUndo")->isEnabled());
    QVERIFY(!modified());
    QVERIFY(!action("acRestoreDefaultBlank")->isEnabled());
}

void TestLayoutCommands::restoreKeepsTheUndoList()
{
    // A pending move on a remembered file: restore must reset values and the file name yet keep
    // the move in the undo list.
    remember(writeFile(QStringLiteral("own.blf"), "[SeriaLine]\r\nX=40\r\n"));
    start();
    activate(LineId::SeriaLine);
    keyUp(Qt::Key_Right);
    QCOMPARE(line(LineId::SeriaLine).X(), 41);
    QVERIFY(modified());

    action("acRestoreDefaultBlank")->trigger();
    QCOMPARE(m_dialogs->messages().constLast(), QStringLiteral("Встановлені налаштування макету за замовчуванням"));
    // The restore confirmation uses the information icon, unlike the error messages elsewhere.
    QCOMPARE(m_dialogs->requests.constLast().icon, UserDialogs::Icon::Information);
    QCOMPARE(line(LineId::SeriaLine).X(), 30);
    QVERIFY(layout().LastFileName.isEmpty());
    QVERIFY(m_window->windowTitle().endsWith(QStringLiteral("\"За замовчуванням\"")));
    QVERIFY(!modified());
    QVERIFY(!action("acRestoreDefaultBlank")->isEnabled());
    QVERIFY(action("acUndo")->isEnabled());

    // Undo takes the line back to where it stood before that move.
    action("acUndo")->trigger();
    QCOMPARE(line(LineId::SeriaLine).X(), 40);
    QVERIFY(!action("acUndo")->isEnabled());
}

void TestLayoutCommands::openCommandAndDroppedFile()
{
    start();
    activate(LineId::SeriaLine);
    // Down moves SeriaLine from 22 to 23 before opening, so the open's effect on the active line
    // can be seen.
    keyUp(Qt::Key_Down);
    QTRY_COMPARE(m_window->StatusText(3), QStringLiteral("Активна линія - зліва: 30 мм; зверху: 23,0 мм"));
    // The opened file names only ZaLine; SeriaLine, absent from it, goes back to its built-in Y of
    // 22, not the unsaved 23.
    const QString path = writeFile(QStringLiteral("opened.blf"), "[ZaLine]\r\nX=25\r\n");
    m_dialogs->fileNames.enqueue(path);
    action("acOpenBlank")->trigger();
    QCOMPARE(line(LineId::ZaLine).X(), 25);
    QCOMPARE(line(LineId::SeriaLine).Y(), 22.0);
    // The status bar follows the active line to where the file put it.
    QTRY_COMPARE(m_window->StatusText(3), QStringLiteral("Активна линія - зліва: 30 мм; зверху: 22,0 мм"));
    QCOMPARE(layout().LastFileName, path);
    QVERIFY(modified());   // opening leaves the unsaved state as it was
    QVERIFY(action("acRestoreDefaultBlank")->isEnabled());
    QVERIFY(m_window->windowTitle().endsWith(QStringLiteral("\"opened\"")));

    // A cancelled open changes nothing but still refreshes.
    action("acRestoreDefaultBlank")->setEnabled(false);
    // An empty name in the queue answers the open dialog as cancelled.
    m_dialogs->fileNames.enqueue(QString());
    action("acOpenBlank")->trigger();
    QCOMPARE(layout().LastFileName, path);
    QVERIFY(action("acRestoreDefaultBlank")->isEnabled());

    const QString dropped = writeFile(QStringLiteral("dropped.blf"), "[ZaLine]\r\nX=26\r\n");
    // Only the first dropped file is opened; path, dropped second, is ignored.
    m_window->HandleDroppedFiles({dropped, path});
    QCOMPARE(line(LineId::ZaLine).X(), 26);
    QCOMPARE(layout().LastFileName, dropped);
    QVERIFY(m_window->windowTitle().endsWith(QStringLiteral("\"dropped\"")));
}

void TestLayoutCommands::openingANewNameGivesTheBuiltInLayout()
{
    remember(writeFile(QStringLiteral("own.blf"), "[SeriaLine]\r\nX=40\r\n[NonLinesData]\r\nPageWidth=212\r\n"));
    start();
    activate(LineId::ZaLine);
    // Moves ZaLine from its built-in 19 to 20, so the open below can be seen to undo that.
    keyUp(Qt::Key_Right);
    // The name has no file behind it; because the dialog does not require one to exist, it becomes
    // the current file with built-in values and is written only on the next save.
    const QString fresh = m_dir.filePath(QStringLiteral("new school.blf"));
    m_dialogs->fileNames.enqueue(fresh);
    action("acOpenBlank")->trigger();
    const ScriptedDialogs::Request &asked = m_dialogs->requests.constLast();
    QCOMPARE(asked.kind, ScriptedDialogs::Request::OpenFile);
    QCOMPARE(asked.filter, QStringLiteral("Файли макетів бланків (*.blf)"));
    QCOMPARE(asked.defaultSuffix, QStringLiteral("blf"));
    QVERIFY(!asked.mustExist);

    // Every value is the built-in one, and the new name is the current file.
    QCOMPARE(line(LineId::SeriaLine).X(), 30);
    QCOMPARE(line(LineId::ZaLine).X(), 19);
    QCOMPARE(layout().PageWidth, 210);
    QCOMPARE(layout().LastFileName, fresh);
    QVERIFY(m_window->windowTitle().endsWith(QStringLiteral("\"new school\"")));
    QVERIFY(!QFile::exists(fresh));
    QVERIFY(modified());   // opening leaves the unsaved state as it was

    // The next save writes it, and it reopens as it was saved.
    activate(LineId::SeriaLine);
    keyUp(Qt::Key_Down);
    QTest::keyClick(m_window.get(), Qt::Key_S, Qt::ControlModifier);
    QTRY_VERIFY(!modified());
    // The saved section gives X before Y, and Y is written as 23 without decimals.
    QVERIFY(readAll(fresh).contains("[SeriaLine]\r\nX=30\r\nY=23\r\n"));
    activate(LineId::SeriaLine);
    // This move takes SeriaLine to 24; reopening the saved file brings back the saved 23.
    keyUp(Qt::Key_Down);
    m_dialogs->fileNames.enqueue(fresh);
    action("acOpenBlank")->trigger();
    QCOMPARE(line(LineId::SeriaLine).Y(), 23.0);
    QVERIFY(!m_dialogs->anyUnexpected());
}

void TestLayoutCommands::dialogApply_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QList<int>>("lines");
    QTest::addColumn<bool>("isX");
    QTest::addColumn<double>("value");

    using L = LineId;
    // Line ids travel as int so the list fits the data table; value is compared with X or Y as isX
    // says. Emptied fields fall back to built-in values: 118 for the date Y, 38 for Director9's X.
    QTest::newRow("Y shared by two lines") << "edSeriaY" << "25" << QList<int>{int(L::SeriaLine), int(L::NumberLine)} << false << 25.0;
    QTest::newRow("period") << "edSeriaY" << "22.5" << QList<int>{int(L::SeriaLine), int(L::NumberLine)} << false << 22.5;
    QTest::newRow("comma") << "edSeriaY" << "22,5" << QList<int>{int(L::SeriaLine)} << false << 22.5;
    QTest::newRow("emptied date falls back") << "edDateY" << ""
                                             << QList<int>{int(L::DayLine), int(L::MonthLine), int(L::YearLine)} << false << 118.0;
    QTest::newRow("emptied director X falls back") << "edDirector9X" << "" << QList<int>{int(L::Director9Line)} << true << 38.0;
    QTest::newRow("X shared by four lines") << "edFio1X" << "7"
                                            << QList<int>{int(L::Fio1Line), int(L::Fio2Line), int(L::School1Line), int(L::School2Line)}
                                            << true << 7.0;
}

void TestLayoutCommands::dialogApply()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QList<int>, lines);
    QFETCH(bool, isX);
    QFETCH(double, value);

    // An empty file the remembered setting points at, so Apply has a current file to write;
    // afterwards it must start with the SeriaLine section.
    const QString path = writeFile(QStringLiteral("current.blf"), "");
    remember(path);
    start();
    // A pending move makes the state unsaved, so the case can see Apply clear it.
    activate(LineId::ZaLine);
    keyUp(Qt::Key_Up);
    QVERIFY(modified());

    // The command shows the dialog through the seam the tests answer.
    bool stayedOpen = false;
    // Runs in place of the dialog's modal loop: it edits one field, presses Apply, then Cancel.
    // Typed text must reach the layout's field before Apply, Apply must leave the dialog open and
    // Cancel must close it.
    m_dialogs->onModal = [&](QDialog &shown) {
        auto *d = qobject_cast<TBlankSettingsF *>(&shown);
        QVERIFY(d);
        d->show();
        LayoutSpinField *spin = d->spinField(field);
        QVERIFY(spin);
        spin->lineEdit()->selectAll();
        QTest::keyClick(spin, Qt::Key_Delete);
        QTest::keyClicks(spin, typed);
        QCOMPARE(layout().fields().field(field)->text(), typed);
        d->findChild<QPushButton *>(QStringLiteral("btnBlankApply"))->click();
        stayedOpen = d->isVisible();
        d->findChild<QPushButton *>(QStringLiteral("btnBlankCancel"))->click();
    };
    action("acBlankSettings")->trigger();
    QCOMPARE(m_dialogs->requests.constLast().kind, ScriptedDialogs::Request::Modal);
    QCOMPARE(m_dialogs->requests.constLast().text, QStringLiteral("BlankSettingsF"));
    QVERIFY(stayedOpen);
    QVERIFY(!dialog()->isVisible());
    for (int id : lines) {
        const TImgLine &l = line(LineId(id));
        // X is an integer, so it is widened to double for one comparison against value.
        QCOMPARE(isX ? double(l.X()) : l.Y(), value);
    }
    if (field == QStringLiteral("edFio1X"))
        QCOMPARE(m_window->session().drawState.TextCentreX, 7 + 49);
    // QTRY since the unsaved state clears after Apply has written the current file.
    QTRY_VERIFY(!modified());
    QVERIFY(readAll(path).startsWith("[SeriaLine]\r\n"));
    QVERIFY(!m_dialogs->anyUnexpected());
}

void TestLayoutCommands::okWithoutFileAndCancelledSaveDialog()
{
    start();
    // Taken before the command runs; the case relies on the command showing this same dialog
    // object to onModal.
    LayoutSpinField *spin = dialog()->spinField(QStringLiteral("edSeriaY"));
    int result = -1;
    m_dialogs->onModal = [&](QDialog &d) {
        d.show();
        spin->lineEdit()->setText(QStringLiteral("25"));
        // An empty name cancels the save dialog OK brings up while no file is current; the dialog
        // still closes as Accepted, yet nothing is applied and no file name is set.
        m_dialogs->fileNames.enqueue(QString());
        d.findChild<QPushButton *>(QStringLiteral("btnBlankOK"))->click();
        // -1 marks a dialog still open; otherwise its result code is kept.
        result = d.isVisible() ? -1 : d.result();
    };
    action("acBlankSettings")->trigger();
    QCOMPARE(result, int(QDialog::Accepted));
    // The modal request comes before the save request, so the save dialog is asked while OK is
    // handled.
    QCOMPARE(m_dialogs->requests.at(m_dialogs->requests.size() - 2).kind, ScriptedDialogs::Request::Modal);
    QCOMPARE(m_dialogs->requests.constLast().kind, ScriptedDialogs::Request::SaveFile);
    QCOMPARE(line(LineId::SeriaLine).Y(), 22.0);   // nothing applied
    QVERIFY(layout().LastFileName.isEmpty());
    // The typed 25 stays in the field although the line keeps 22.
    QCOMPARE(layout().fields().field(QStringLiteral("edSeriaY"))->text(), QStringLiteral("25"));

    // Cancel closes without reverting; a later move shows the lines again.
    m_dialogs->onModal = [&](QDialog &d) {
        d.show();
        d.findChild<QPushButton *>(QStringLiteral("btnBlankCancel"))->click();
        result = d.isVisible() ? -1 : d.result();
    };
    action("acBlankSettings")->trigger();
    QCOMPARE(result, int(QDialog::Rejected));
    QCOMPARE(spin->text(), QStringLiteral("25"));
    activate(LineId::ZaLine);
    keyUp(Qt::Key_Up);
    // Moving ZaLine refreshes every field, so edSeriaY drops the typed 25 and shows SeriaLine's
    // unchanged 22.
    QCOMPARE(spin->text(), QStringLiteral("22"));
}

void TestLayoutCommands::dialogShape()
{
    start();
    TBlankSettingsF *d = dialog();
    QVERIFY(d->isModal());
    QVERIFY(d->windowFlags() & Qt::WindowStaysOnTopHint);
    // It must fit a 1366 x 768 screen with the window frame and the task bar.
    const QSize hint = d->sizeHint();
    // 1300 x 680 leaves 66 px across and 88 px down of a 1366 x 768 screen for the frame and task
    // bar.
    QVERIFY2(hint.width() <= 1300 && hint.height() <= 680,
             qPrintable(QStringLiteral("%1 x %2").arg(hint.width()).arg(hint.height())));
    QCOMPARE(d->findChild<QLabel *>(QStringLiteral("lblBanner"))->text(),
             QStringLiteral("Всі відстані вимірюються в мм\nвід лівого та верхнього країв паперу до ліній."));
    QStringList buttons;
    for (const char *name : {"btnOpenBlank", "btnSaveBlankAs", "btnBlankOK", "btnBlankCancel", "btnBlankApply"})
        buttons << d->findChild<QPushButton *>(QString::fromLatin1(name))->text();
    QCOMPARE(buttons, QStringList({QStringLiteral("Відкрити..."), QStringLiteral("Зберегти як..."), QStringLiteral("OK"),
                                   QStringLiteral("Скасувати"), QStringLiteral("Застосувати")}));
    // Every field of the layout has its control.
    for (const LayoutField *field : layout().fields().all())
        QVERIFY2(d->findChild<QWidget *>(field->name()), qPrintable(field->name()));

    // The page size takes digits only.
    d->show();
    auto *width = d->findChild<QLineEdit *>(QStringLiteral("edPageWidth"));
    width->selectAll();
    // Of "2-1a,5" only the digits pass, giving 215, and the layout's field takes the same text.
    QTest::keyClicks(width, QStringLiteral("2-1a,5"));
    QCOMPARE(width->text(), QStringLiteral("215"));
    QCOMPARE(layout().fields().pageWidth()->text(), QStringLiteral("215"));
    // An X field takes no typed minus; its arrows step by 1 and may go below zero.
    LayoutSpinField *x = d->spinField(QStringLiteral("edZaX"));
    // Set directly because the rule concerns typed keys; stepBy(-1) then shows the arrows may
    // still go below zero.
    x->lineEdit()->setText(QStringLiteral("0"));
    QTest::keyClicks(x, QStringLiteral("-"));
    QCOMPARE(x->text(), QStringLiteral("0"));
    x->stepBy(-1);
    QCOMPARE(x->text(), QStringLiteral("-1"));
    LayoutSpinField *y = d->spinField(QStringLiteral("edZaY"));
    y->stepBy(1);
    // Y text carries one decimal with the locale's comma.
    QCOMPARE(y->text(), QStringLiteral("58,1"));
    d->hide();
}

void TestLayoutCommands::closingWithYesWritesTheCurrentFile()
{
    // The file starts with an unrelated section; the save on close must keep it first and add the
    // layout sections after it.
    const QString path = writeFile(QStringLiteral("close.blf"), "[Other]\r\nkey=1\r\n");
    remember(path);
    start();
    activate(LineId::ZaLine);
    keyUp(Qt::Key_Right);
    // Yes answers the close prompt about unsaved changes, so close() writes the current file and
    // returns true.
    m_dialogs->answers.enqueue(UserDialogs::Answer::Yes);
    QVERIFY(m_window->close());
    const QByteArray saved = readAll(path);
    QVERIFY(saved.startsWith("[Other]\r\nkey=1\r\n[SeriaLine]\r\n"));
    // ZaLine's built-in X of 19 plus one Right move gives 20.
    QVERIFY(saved.contains("[ZaLine]\r\nX=20\r\n"));
    m_window.reset();
    // Checked after the window is gone: the remembered name is still the file just written.
    QCOMPARE(SettingsStore().load().LastFileName, path);
}

QTEST_MAIN(TestLayoutCommands)
#include "tst_layoutcommands.moc"
