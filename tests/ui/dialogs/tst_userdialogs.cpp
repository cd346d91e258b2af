/*
 * Tests the Qt-backed user dialogs, the command guard and the application's handling of failing
 * event handlers. Each modal dialog is driven by a parentless 10 ms timer that polls
 * activeModalWidget, so the dialog's own event loop runs the script: it reads what the dialog
 * shows into locals, answers it, and deletes itself. The message and question tests compare title,
 * icon, text and buttons; the font tests check what the chooser offers and that accepting it
 * untouched keeps the stored font; the open test checks that a name with no file behind it comes
 * back with the extension added. runGuarded and TarvilApplication are checked with
 * ScriptedDialogs, which records messages instead of showing boxes.
 */
#include "ui/window/CommandGuard.h"
#include "ui/dialogs/FontChooserDialog.h"
#include "ui/dialogs/QtUserDialogs.h"
#include "ui/dialogs/ScriptedDialogs.h"
#include "ui/window/TarvilApplication.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QCheckBox>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <stdexcept>

namespace {

// What a message box showed before the scripted click closed it.
struct SeenBox
{
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // Button captions in the box's order; the tests compare only how many there are.
    QStringList buttons;
};

// Answers the next modal message box by pressing the given standard button.
// Polls until the box is up, so the dialog's own event loop is what runs it.
void answerNextBox(QMessageBox::StandardButton press, SeenBox &seen)
{
    // Parentless and on the heap because this function returns before the box appears; the
    // caller's SeenBox is captured by reference and must outlive the blocking call that shows the
    // box.
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, press, &seen] {
        // Ticks that come before the box is up find no modal message box and return, so polling
        // goes on.
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        for (QAbstractButton *button : box->buttons())
            seen.buttons << button->text();
        // A box without the requested button is still closed by reject, so the blocking call
        // always returns.
        if (QAbstractButton *button = box->button(press))
            button->click();
        else
            box->reject();
        timer->deleteLater();
    });
    timer->start();
}

// An object whose event handler fails, like a command with a bug.
class FailingReceiver : public QObject
{
public:
    // Counts User events received; each one throws right after it is counted.
    int handled = 0;
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::User) {
            ++handled;
            // The exception leaves event() and so passes into Qt's event delivery;
            // failureInEventHandlerIsShown checks that the application catches it.
            throw std::runtime_error("Не вдалося відкрити шаблон!");
        }
        return QObject::event(event);
    }
};

} // namespace

class TestUserDialogs : public QObject
{
    Q_OBJECT

private slots:
    void messageBoxes_data();
    void messageBoxes();
    void questions_data();
    void questions();
    void fontDialogApplies();
    void fontDialogListsCyrillicFonts();
    void untouchedFontDialogKeepsTheStoredFont_data();
    void untouchedFontDialogKeepsTheStoredFont();
    void openDialogTakesANewNameWhenAllowed();

    void guardedCommands_data();
    void guardedCommands();
    void failureInEventHandlerIsShown();
};

void TestUserDialogs::messageBoxes_data()
{
    QTest::addColumn<UserDialogs::Icon>("kind");
    QTest::addColumn<QMessageBox::Icon>("icon");

    QTest::newRow("error") << UserDialogs::Icon::Error << QMessageBox::Critical;
    QTest::newRow("warning") << UserDialogs::Icon::Warning << QMessageBox::Warning;
    QTest::newRow("information") << UserDialogs::Icon::Information << QMessageBox::Information;
}

void TestUserDialogs::messageBoxes()
{
    QFETCH(UserDialogs::Icon, kind);
    QFETCH(QMessageBox::Icon, icon);

    QtUserDialogs dialogs;
    SeenBox seen;
    answerNextBox(QMessageBox::Ok, seen);
    // Mixed line ends: a lone \r and a \r\n must each reach the box as one \n, giving three lines.
    dialogs.showMessage(kind, QStringLiteral("Рядок 1\rРядок 2\r\nРядок 3"));
    QCOMPARE(seen.title, QStringLiteral("Тарвіль 2023"));
    QCOMPARE(seen.icon, icon);
    QCOMPARE(seen.text, QStringLiteral("Рядок 1\nРядок 2\nРядок 3"));
}

void TestUserDialogs::questions_data()
{
    QTest::addColumn<bool>("withCancel");
    QTest::addColumn<QMessageBox::StandardButton>("press");
    QTest::addColumn<UserDialogs::Answer>("answer");
    QTest::addColumn<int>("buttonCount");

    // Two buttons for yes/no, three when Cancel is added.
    QTest::newRow("yes/no: yes") << false << QMessageBox::Yes << UserDialogs::Answer::Yes << 2;
    QTest::newRow("yes/no: no") << false << QMessageBox::No << UserDialogs::Answer::No << 2;
    QTest::newRow("yes/no/cancel: yes") << true << QMessageBox::Yes << UserDialogs::Answer::Yes << 3;
    QTest::newRow("yes/no/cancel: no") << true << QMessageBox::No << UserDialogs::Answer::No << 3;
    QTest::newRow("yes/no/cancel: cancel") << true << QMessageBox::Cancel << UserDialogs::Answer::Cancel << 3;
}

void TestUserDialogs::questions()
{
    QFETCH(bool, withCancel);
    QFETCH(QMessageBox::StandardButton, press);
    QFETCH(UserDialogs::Answer, answer);
    QFETCH(int, buttonCount);

    QtUserDialogs dialogs;
    SeenBox seen;
    answerNextBox(press, seen);
    const QString question = QStringLiteral("Зміни макету бланку не збережені! Зберегти?");
    const UserDialogs::Answer got = withCancel ? dialogs.askYesNoCancel(question) : dialogs.askYesNo(question);
    QCOMPARE(got, answer);
    QCOMPARE(seen.title, QStringLiteral("Тарвіль 2023"));
    QCOMPARE(seen.icon, QMessageBox::Question);
    QCOMPARE(seen.text, question);
    QCOMPARE(seen.buttons.size(), buttonCount);
}

void TestUserDialogs::fontDialogApplies()
{
    const QFont initial(QStringLiteral("Liberation Serif"), 14);
    FontChooserDialog dialog(initial);
    QSignalSpy applied(&dialog, &FontChooserDialog::applied);
    dialog.show();

    auto *buttons = dialog.findChild<QDialogButtonBox *>();
    QVERIFY(buttons);
    // Found by caption; if several buttons matched, the last one would win.
    QPushButton *apply = nullptr;
    for (QAbstractButton *button : buttons->buttons())
        if (button->text() == QStringLiteral("Застосувати"))
            apply = qobject_cast<QPushButton *>(button);
    QVERIFY(apply);

    QFont changed = initial;
    changed.setPointSize(20);
    changed.setBold(true);
    // Changes the selection without closing; the click on Apply must then emit applied exactly
    // once with that font.
    dialog.setCurrentFont(changed);
    apply->click();
    QCOMPARE(applied.size(), 1);
    const QFont sent = applied.at(0).at(0).value<QFont>();
    QCOMPARE(sent.family(), QStringLiteral("Liberation Serif"));
    QCOMPARE(sent.pointSize(), 20);
    QVERIFY(sent.bold());
    // Apply leaves the dialog open for more changes.
    QVERIFY(dialog.isVisible());
}

void TestUserDialogs::untouchedFontDialogKeepsTheStoredFont_data()
{
    QTest::addColumn<QFont>("stored");
    QFont times(QStringLiteral("Times New Roman"), 13);
    times.setBold(true);
    times.setItalic(true);
    // The first row's family may be missing on the machine, so on screen it resolves to a
    // substitute; the second uses an installed family.
    QTest::newRow("element default, maybe not installed") << times;
    QFont serif(QStringLiteral("Liberation Serif"), 11);
    QTest::newRow("installed, plain") << serif;
}

void TestUserDialogs::untouchedFontDialogKeepsTheStoredFont()
{
    QFETCH(QFont, stored);
    QString shownFamily;
    int visibleCheckBoxes = -1;
    QString sampleRoom;
    auto *timer = new QTimer;
    timer->setInterval(10);
    // Same polling pattern as answerNextBox: it records what the modal font dialog shows, then
    // accepts it without touching anything.
    QObject::connect(timer, &QTimer::timeout, timer, [timer, &shownFamily, &visibleCheckBoxes, &sampleRoom] {
        auto *dialog = qobject_cast<QFontDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        shownFamily = dialog->currentFont().family();
        visibleCheckBoxes = 0;
        // Every visible check box counts, whatever its caption; zero is expected below.
        for (const QCheckBox *box : dialog->findChildren<QCheckBox *>())
            visibleCheckBoxes += box->isVisible() ? 1 : 0;
        // The sample shows a whole line of text in the font.
        for (const QLineEdit *edit : dialog->findChildren<QLineEdit *>())
            if (qobject_cast<const QGroupBox *>(edit->parentWidget()) && edit->isVisible())
                sampleRoom = edit->height() >= QFontMetrics(edit->font()).height()
                                 ? QStringLiteral("ok")
                                 : QStringLiteral("%1 px for %2 px").arg(edit->height()).arg(QFontMetrics(edit->font()).height());
        dialog->accept();
        timer->deleteLater();
    });
    timer->start();

    QtUserDialogs dialogs;
    QFont font = stored;
    // chooseFont edits the font in place and returns true on accept; an untouched accept must keep
    // family, size, bold and italic even when the shown family is a substitute.
    QVERIFY(dialogs.chooseFont(font, {}));
    // The dialog shows the family the preview and the paper are drawn with.
    QCOMPARE(shownFamily, QFontInfo(stored).family());
    QCOMPARE(visibleCheckBoxes, 0); // no underline, no strikeout
    QCOMPARE(sampleRoom, QStringLiteral("ok"));
    QCOMPARE(font.family(), stored.family());
    QCOMPARE(font.pointSize(), stored.pointSize());
    QCOMPARE(font.bold(), stored.bold());
    QCOMPARE(font.italic(), stored.italic());
    QVERIFY(!font.underline());
    QVERIFY(!font.strikeOut());
}

// A layout opened under a name that does not exist yet starts as the
// built-in one; the real dialog must let such a name through.
void TestUserDialogs::openDialogTakesANewNameWhenAllowed()
{
    // A fresh empty folder, so no file with the typed name exists in it.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QString shownFilter;
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, &dir, &shownFilter] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // Read before the script changes anything in the dialog.
        shownFilter = dialog->selectedNameFilter();
        dialog->setDirectory(dir.path());
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        // Without a field of that object name nothing is typed, and the compare of the chosen name
        // below fails.
        if (name)
            name->setText(QStringLiteral("Новий макет"));
        // A direct call, so accept has already run when isVisible is read on the next line.
        QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);   // as the Open button does
        // Refused names leave the dialog up; then it is closed as cancelled.
        if (dialog->isVisible())
            dialog->reject();
        timer->deleteLater();
    });
    timer->start();

    QtUserDialogs dialogs;
    // With the default suffix blf, the name typed without an extension must come back with .blf
    // appended.
    const QString chosen = dialogs.getOpenFileName(QStringLiteral("Відкрити макет..."),
                                                   QStringLiteral("Файли макетів бланків (*.blf)"),
                                                   QStringLiteral("blf"), false);
    QCOMPARE(shownFilter, QStringLiteral("Файли макетів бланків (*.blf)"));
    QCOMPARE(chosen, dir.filePath(QStringLiteral("Новий макет.blf")));
    // The file must still not exist: the dialog returned a name that was never created.
    QVERIFY(!QFileInfo::exists(chosen));
}

void TestUserDialogs::fontDialogListsCyrillicFonts()
{
    FontChooserDialog dialog(QFont(QStringLiteral("Liberation Serif"), 12));
    // The first combo box is the writing-system selector; Cyrillic must already be chosen.
    auto *writingSystems = dialog.findChild<QComboBox *>();
    QVERIFY(writingSystems);
    QCOMPARE(writingSystems->currentText(), QFontDatabase::writingSystemName(QFontDatabase::Cyrillic));

    // The first list of the dialog is its family list.
    auto *families = dialog.findChild<QListView *>();
    QVERIFY(families);
    const int rows = families->model()->rowCount();
    QVERIFY(rows > 0);
    bool serifListed = false;
    for (int row = 0; row < rows; ++row) {
        const QString family = families->model()->index(row, 0).data().toString();
        // Every listed family must support Cyrillic; a failure names the family.
        QVERIFY2(QFontDatabase::writingSystems(family).contains(QFontDatabase::Cyrillic), qPrintable(family));
        serifListed = serifListed || family == QStringLiteral("Liberation Serif");
    }
    QVERIFY(serifListed);
}

void TestUserDialogs::guardedCommands_data()
{
    QTest::addColumn<int>("failure");  // 0 none, 1 with text, 2 without text, 3 not an exception class
    QTest::addColumn<QStringList>("errors");

    QTest::newRow("no failure") << 0 << QStringList();
    QTest::newRow("failure with text") << 1 << QStringList({QStringLiteral("Не вдалося відкрити шаблон!")});
    QTest::newRow("failure without text") << 2 << QStringList({QStringLiteral("Сталася непередбачена помилка.")});
    QTest::newRow("anything thrown") << 3 << QStringList({QStringLiteral("Сталася непередбачена помилка.")});
}

void TestUserDialogs::guardedCommands()
{
    QFETCH(int, failure);
    QFETCH(QStringList, errors);

    ScriptedDialogs dialogs;
    bool ranToEnd = false;
    // runGuarded returns false when the body throws; case 3 throws an int, not an exception class,
    // and gets the same general message as the empty text in case 2.
    const bool ok = runGuarded(dialogs, [&] {
        switch (failure) {
        case 1: throw std::runtime_error("Не вдалося відкрити шаблон!");
        case 2: throw std::runtime_error("");
        case 3: throw 42;
        default: ranToEnd = true;
        }
    });
    QCOMPARE(ok, failure == 0);
    QCOMPARE(ranToEnd, failure == 0);
    QCOMPARE(dialogs.messages(), errors);
    // Every recorded request, none when nothing failed, carries the error icon.
    for (const ScriptedDialogs::Request &request : dialogs.requests)
        QCOMPARE(request.icon, UserDialogs::Icon::Error);
}

void TestUserDialogs::failureInEventHandlerIsShown()
{
    auto *app = qobject_cast<TarvilApplication *>(QCoreApplication::instance());
    QVERIFY(app);
    ScriptedDialogs dialogs;
    // Failures in event handlers are reported through the scripted dialogs; the pointer is cleared
    // at the end so the application does not keep using this local after it is destroyed.
    app->setDialogs(&dialogs);
    FailingReceiver receiver;
    QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));
    QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));
    // QTRY_COMPARE runs the event loop until both posted events have been delivered; the second
    // delivery shows that the first throw did not stop event processing.
    QTRY_COMPARE(receiver.handled, 2);
    // Each failure is shown and the program goes on with the next event.
    QCOMPARE(dialogs.messages(), QStringList({QStringLiteral("Не вдалося відкрити шаблон!"),
                                              QStringLiteral("Не вдалося відкрити шаблон!")}));
    app->setDialogs(nullptr);
}

int main(int argc, char *argv[])
{
    // A TarvilApplication rather than QTEST_MAIN's plain application, because
    // failureInEventHandlerIsShown casts the instance to it to call setDialogs.
    TarvilApplication app(argc, argv);
    TestUserDialogs test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_userdialogs.moc"
