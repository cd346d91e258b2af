// The window on the screens schools have: every control of the ribbon and the
// status bar whole at 1366 x 768 and 1280 x 720, in every state that shows
// more of them.
#include "core/layout/ImgLine.h"
#include "core/settings/SettingsStore.h"
#include "ui/dialogs/ScriptedDialogs.h"
#include "ui/preview/LineBar.h"
#include "ui/window/MainWindow.h"
#include "support/WindowChildren.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QSplitter>
#include <QToolTip>
#include <QScrollArea>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTabWidget>
#include <QtTest>

#include <memory>

namespace {

// A maximised window leaves the screen's width and loses some height to the
// title bar and the desktop's panel or task bar.
constexpr int kTitleAndPanels = 70;

// Why a control is not whole, or nothing.
QString cutReason(const QWidget *w, const QWidget *window)
{
    // A control that may give way says how far in its least size.
    const QSize hint = w->minimumSizeHint().isValid() ? w->minimumSizeHint() : w->sizeHint();
    if (w->width() < hint.width() || w->height() < hint.height())
        return QStringLiteral("%1 x %2, needs %3 x %4").arg(w->width()).arg(w->height()).arg(hint.width()).arg(hint.height());
    if (const auto *label = qobject_cast<const QLabel *>(w); label && !label->wordWrap() && !label->text().isEmpty()) {
        const int textWidth = label->fontMetrics().horizontalAdvance(label->text());
        if (textWidth > label->contentsRect().width())
            return QStringLiteral("text %1 px in %2 px").arg(textWidth).arg(label->contentsRect().width());
    }
    // Every container up to the window shows it whole.
    QRect r = w->geometry();
    for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget()) {
        if (!p->rect().contains(r))
            return QStringLiteral("clipped by %1 (%2)").arg(p->objectName(), QString::fromLatin1(p->metaObject()->className()));
        if (p == window)
            break;
        r.translate(p->pos());
    }
    return {};
}

QStringList cutControls(const QWidget *area, const QWidget *window)
{
    QStringList out;
    for (const QWidget *w : area->findChildren<QWidget *>()) {
        if (!w->isVisible() || !(qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QLabel *>(w)))
            continue;
        const QString reason = cutReason(w, window);
        if (!reason.isEmpty()) {
            const auto *button = qobject_cast<const QAbstractButton *>(w);
            const auto *label = qobject_cast<const QLabel *>(w);
            const QString text = button ? button->text() : label->text();
            out << QStringLiteral("%1 \"%2\": %3").arg(w->objectName(), text, reason);
        }
    }
    return out;
}

} // namespace

class TestSmallScreen : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QLocale::setDefault(QLocale(QLocale::Ukrainian, QLocale::Ukraine));
    }
    void init()
    {
        QFile::remove(SettingsStore().settingsFile());
        m_dialogs = std::make_unique<ScriptedDialogs>();
        m_window = std::make_unique<TMainF>(*m_dialogs);
    }
    void cleanup()
    {
        if (m_window)
            m_window->SetLayoutModified(false);
        m_window.reset();
        m_dialogs.reset();
    }

    void opensOnTheSmallerScreen();
    void everyControlIsWhole_data();
    void everyControlIsWhole();
    void fullNameInTheListsHint();
    void listWidthIsDraggedAndRemembered();

private:
    void start(QSize client)
    {
        m_window->resize(client);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        QTRY_VERIFY(!m_window->isStartingUp());
        QTRY_COMPARE(m_window->size(), client);
    }
    // Everything the ribbon's current page and the status bar show.
    QStringList cutNow()
    {
        QCoreApplication::processEvents();
        QStringList out;
        auto *ribbon = child<QTabWidget>(m_window.get(), "PageControl");
        out << cutControls(ribbon, m_window.get());
        out << cutControls(m_window->statusBar(), m_window.get());
        for (QString &line : out)
            line.prepend(ribbon->tabText(ribbon->currentIndex()) + QStringLiteral(": "));
        return out;
    }

    std::unique_ptr<ScriptedDialogs> m_dialogs;
    std::unique_ptr<TMainF> m_window;
};

void TestSmallScreen::opensOnTheSmallerScreen()
{
    start(QSize(1280, 720 - kTitleAndPanels));
    const QSize least = m_window->minimumSizeHint().expandedTo(m_window->minimumSize());
    QVERIFY2(least.width() <= 1280 && least.height() <= 720 - kTitleAndPanels,
             qPrintable(QStringLiteral("the window needs %1 x %2").arg(least.width()).arg(least.height())));
    // The sheet keeps a useful part of the window.
    QWidget *scroll = child<QWidget>(m_window.get(), "ScrollBox");
    QVERIFY2(scroll->width() >= 600 && scroll->height() >= 400,
             qPrintable(QStringLiteral("%1 x %2").arg(scroll->width()).arg(scroll->height())));
}

void TestSmallScreen::everyControlIsWhole_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::newRow("1366 x 768") << QSize(1366, 768);
    QTest::newRow("1280 x 720") << QSize(1280, 720);
}

void TestSmallScreen::everyControlIsWhole()
{
    QFETCH(QSize, screen);
    start(QSize(screen.width(), screen.height() - kTitleAndPanels));
    auto *ribbon = child<QTabWidget>(m_window.get(), "PageControl");

    // Grade 11 with both of its average boxes, a changed layout and an active line:
    // the most the ribbon and the status bar ever show at once.
    child<QAction>(m_window.get(), "acSetClass")->trigger();
    child<QCheckBox>(m_window.get(), "cbShowAvg12")->setChecked(true);
    QTRY_VERIFY(child<QCheckBox>(m_window.get(), "cbShowAvg200")->isVisible());
    LineBar *bar = m_window->findChild<LineBar *>(lineName(LineId::RightFirstMarkLine));
    QVERIFY(bar);
    QTest::mouseClick(bar, Qt::RightButton, {}, QPoint(2, 4));
    QTest::keyRelease(child<QWidget>(m_window.get(), "PanelPreview"), Qt::Key_Right);
    QVERIFY(m_window->IsLayoutModified());
    QTRY_VERIFY(!m_window->StatusText(3).isEmpty());

    QStringList cut;
    for (int page = 0; page < ribbon->count(); ++page) {
        ribbon->setCurrentIndex(page);
        cut << cutNow();
    }
    // Grade 9 shows its own average box.
    child<QAction>(m_window.get(), "acSetClass")->trigger();
    QTRY_VERIFY(child<QCheckBox>(m_window.get(), "cbShowAvg9")->isVisible());
    cut << cutNow();
    cut.removeDuplicates();
    for (const QString &line : std::as_const(cut))
        qWarning().noquote() << line;
    QVERIFY2(cut.isEmpty(), "controls cut: listed above");
}

void TestSmallScreen::fullNameInTheListsHint()
{
    start(QSize(1280, 720 - kTitleAndPanels));
    m_window->ImportAssessmentSheet(QStringLiteral(TARVIL_FIXTURES_DIR "/import/class11.xlsx"));
    auto *list = child<QListWidget>(m_window.get(), "lbPupils");
    QVERIFY(list->count() >= 2);
    // Narrowed as far as it goes, the names are cut; the hint over each shows it whole.
    m_window->SetPupilListWidth(1);
    QCoreApplication::processEvents();
    for (int row = 0; row < list->count(); ++row) {
        QListWidgetItem *item = list->item(row);
        QCOMPARE(item->toolTip(), item->text());
        const QRect at = list->visualItemRect(item);
        QHelpEvent hover(QEvent::ToolTip, at.center(), list->viewport()->mapToGlobal(at.center()));
        QApplication::sendEvent(list->viewport(), &hover);
        QTRY_COMPARE(QToolTip::text(), item->text());
    }
    QVERIFY(list->fontMetrics().horizontalAdvance(list->item(1)->text()) > list->viewport()->width());
    QToolTip::hideText();
}

void TestSmallScreen::listWidthIsDraggedAndRemembered()
{
    start(QSize(1366, 768 - kTitleAndPanels));
    QWidget *listPanel = child<QWidget>(m_window.get(), "LeftPanel");
    QCOMPARE(listPanel->width(), 201);
    auto *list = child<QListWidget>(m_window.get(), "lbPupils");
    QCOMPARE(list->width(), 185);

    // The user drags the splitter's handle 80 pixels to the right.
    QSplitterHandle *handle = child<QSplitter>(m_window.get(), "splPupils")->handle(1);
    // The handle moves under the pointer: each point is where the pointer is now.
    const QPoint grip = handle->mapToParent(handle->rect().center());
    QTest::mousePress(handle, Qt::LeftButton, {}, handle->mapFromParent(grip));
    for (int dx : {40, 80})
        QTest::mouseMove(handle, handle->mapFromParent(grip + QPoint(dx, 0)));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, handle->mapFromParent(grip + QPoint(80, 0)));
    QCOMPARE(listPanel->width(), 281);
    QCOMPARE(list->width(), 265);

    // Remembered with the settings at exit, and the next start begins with it,
    // the sheet fitted beside it.
    m_window.reset();
    QCOMPARE(SettingsStore().load().PupilListWidth, 281);
    m_window = std::make_unique<TMainF>(*m_dialogs);
    start(QSize(1366, 768 - kTitleAndPanels));
    QCOMPARE(child<QWidget>(m_window.get(), "LeftPanel")->width(), 281);
    auto *scroll = child<QScrollArea>(m_window.get(), "ScrollBox");
    QWidget *sheet = child<QWidget>(m_window.get(), "PanelPreview");
    QVERIFY2(sheet->width() < scroll->viewport()->width(),
             qPrintable(QStringLiteral("sheet %1 px in %2 px").arg(sheet->width()).arg(scroll->viewport()->width())));
}

QTEST_MAIN(TestSmallScreen)
#include "tst_smallscreen.moc"
