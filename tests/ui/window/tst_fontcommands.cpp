/*
 * Tests ElementFontCommands against a real ElementFonts store and a ScriptedDialogs object, with a
 * callback that counts redraws. Each test queues the dialog answers and fonts first, then triggers
 * a command or a menu item. It then checks the resulting fonts, the dialog requests recorded in
 * order, and the redraw count. Menu tags select the element, and -1 selects the reset.
 */
#include "ui/dialogs/ScriptedDialogs.h"
#include "ui/window/ElementFontCommands.h"
#include "core/layout/ElementFonts.h"

#include <QMenu>
#include <QTest>

// The font menu and the commands behind it, answered by a script.
class TestFontCommands : public QObject
{
    Q_OBJECT

private slots:
    // QTest reuses one object for all test functions, so the fonts, the recorded dialogs and the
    // counter are cleared before each one. The dialogs are assigned in place so that commands
    // keeps referring to the same object.
    void init()
    {
        fonts.resetAll();
        dialogs = ScriptedDialogs();
        redraws = 0;
    }

    void menuOrderAndTags();
    void editThroughTheDialog_data();
    void editThroughTheDialog();
    void resetAsks_data();
    void resetAsks();
    void otherNumbersDoNothing_data();
    void otherNumbersDoNothing();

private:
    ElementFonts fonts;
    ScriptedDialogs dialogs;
    int redraws = 0;
    // This member is declared after fonts, dialogs and redraws, so it is built from members that
    // already exist.
    ElementFontCommands commands{fonts, dialogs, [this] { ++redraws; }};
};

void TestFontCommands::menuOrderAndTags()
{
    QWidget parent;
    QMenu *menu = commands.createMenu(&parent);
    QCOMPARE(menu->objectName(), QString("FontsMenu"));
    QStringList captions;
    QList<int> tags;
    for (QAction *a : menu->actions()) {
        captions << (a->isSeparator() ? QString("-") : a->text());
        tags << (a->isSeparator() ? 0 : a->data().toInt());
    }
    QCOMPARE(captions, QStringList({"Серія та номер документа...", "Прізвище, ім'я та по батькові...",
                                    "Назва навчального закладу...", "Предмети та оцінки...", "-",
                                    "Факультативи...", "Предмети для Похвальної грамоти...",
                                    "Решта задньої сторінки...", "-",
                                    "Повернути всі шрифти за замовчуванням"}));
    // Separators read as 0 and the reset item as -1. The back-side item carries tag 5 although it
    // is listed after tags 6 and 7.
    QCOMPARE(tags, QList<int>({1, 2, 3, 4, 0, 6, 7, 5, 0, -1}));

    // An item opens the dialog for its own element.
    dialogs.fontConfirm.enqueue(true);
    dialogs.fonts.enqueue(QFont("Arial", 9));
    // Item 6 is the award-subjects entry, tag 7. The first request records the starting family,
    // the default Times New Roman.
    menu->actions().at(6)->trigger();
    QCOMPARE(fonts.font(ElementFont::AwardSubj).family(), QString("Arial"));
    QCOMPARE(dialogs.requests.first().text, QString("Times New Roman"));
}

void TestFontCommands::editThroughTheDialog_data()
{
    QTest::addColumn<bool>("apply");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("redraws");
    // An apply commits Courier and redraws once before the final answer. Cancel then keeps
    // Courier, while ok replaces it with Arial and redraws a second time.
    QTest::newRow("cancel") << false << false << "Times New Roman" << 0;
    QTest::newRow("ok") << false << true << "Arial" << 1;
    QTest::newRow("apply, then cancel keeps it") << true << false << "Courier" << 1;
    QTest::newRow("apply, then ok") << true << true << "Arial" << 2;
}

void TestFontCommands::editThroughTheDialog()
{
    QFETCH(bool, apply);
    QFETCH(bool, ok);
    QFETCH(QString, family);
    QFETCH(int, redraws);
    if (apply)
        dialogs.fontApplies << QFont("Courier", 10);
    dialogs.fontConfirm.enqueue(ok);
    dialogs.fonts.enqueue(QFont("Arial", 14));
    // Tag 3 is the school name. Other elements, such as FIO, must stay at their defaults.
    commands.EditElementFont(int(ElementFont::School));
    QCOMPARE(fonts.font(ElementFont::School).family(), family);
    QCOMPARE(this->redraws, redraws);
    QCOMPARE(fonts.font(ElementFont::FIO), ElementFonts::defaultFont(ElementFont::FIO));
}

void TestFontCommands::resetAsks_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("reset");
    QTest::newRow("yes") << int(UserDialogs::Answer::Yes) << true;
    QTest::newRow("no") << int(UserDialogs::Answer::No) << false;
}

void TestFontCommands::resetAsks()
{
    QFETCH(int, answer);
    QFETCH(bool, reset);
    fonts.setFont(ElementFont::SeriaNumb, QFont("Arial", 8));
    dialogs.answers.enqueue(UserDialogs::Answer(answer));
    // -1 asks before resetting every element font to its default.
    commands.ApplyElementFont(-1);
    QCOMPARE(dialogs.requests.size(), 1);
    QCOMPARE(dialogs.requests.first().kind, ScriptedDialogs::Request::YesNo);
    QCOMPARE(dialogs.requests.first().icon, UserDialogs::Icon::Question);
    QCOMPARE(dialogs.requests.first().text,
             QString("Ви дійсно бажаєте повернути\rвсі шрифти до налаштувань за замовчуванням?"));
    QCOMPARE(fonts.font(ElementFont::SeriaNumb).family(), QString(reset ? "Times New Roman" : "Arial"));
    QCOMPARE(redraws, 1);   // redrawn whatever the answer
}

void TestFontCommands::otherNumbersDoNothing_data()
{
    QTest::addColumn<int>("n");
    // None of these numbers is a menu tag (1 to 7, or -1), so no dialog opens and nothing is
    // redrawn.
    QTest::newRow("0") << 0;
    QTest::newRow("8") << 8;
    QTest::newRow("-2") << -2;
}

void TestFontCommands::otherNumbersDoNothing()
{
    QFETCH(int, n);
    commands.EditElementFont(n);
    commands.ApplyElementFont(n, QFont("Arial"));
    QVERIFY(dialogs.requests.isEmpty());
    QCOMPARE(redraws, 0);
}

QTEST_MAIN(TestFontCommands)
#include "tst_fontcommands.moc"
