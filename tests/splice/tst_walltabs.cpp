// The five wall tabs of the splice setting, screen mapping and screen
// resolution dialogs, opened from the ribbon in English and in Chinese: no
// tab hides behind scroll arrows and every tab lies within its bar, which
// lies within the dialog. The dialog widens, up to its limit, so that the
// wall names show whole; names longer than that are shortened, not scrolled.

#include "helper_mainwindow.h"

#include "app/cappstatus.h"
#include "app/globals.h"
#include "mainwindow/widget.h"
#include "splice/cdlgscreengroupsetting.h"
#include "splice/cdlgsplice.h"
#include "splice/cdlgsplicesetresolution.h"

#include "modalanswerer.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

#include <functional>
#include <memory>

class TestWallTabs : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void allTabsShow_data();
    void allTabsShow();

private:
    // Checks the open dialog's tabs; names: the wall names as shown.
    void checkTabs(QWidget *dialog, int widest, const QStringList &names);

    std::unique_ptr<MainWindowFixture> m_fixture;
};

void TestWallTabs::cleanup()
{
    m_fixture.reset();
}

void TestWallTabs::allTabsShow_data()
{
    QTest::addColumn<QString>("catalogue");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("wallName");   // "%1" the wall; empty: the catalogue's own names
    for (const char *catalogue : {":/english", ":/chinese"}) {
        for (const char *dialog : {"splice", "mapping", "resolution"}) {
            const QString language = QLatin1String(catalogue).mid(2);
            QTest::addRow("%s, %s, own names", dialog, qPrintable(language))
                << catalogue << dialog << QString();
            QTest::addRow("%s, %s, long names", dialog, qPrintable(language))
                << catalogue << dialog << QStringLiteral("The wall in the north hall %1");
        }
    }
}

void TestWallTabs::allTabsShow()
{
    QFETCH(QString, catalogue);
    QFETCH(QString, dialog);
    QFETCH(QString, wallName);
    m_fixture = std::make_unique<MainWindowFixture>(catalogue);
    m_fixture->login(QStringLiteral("Administrators"));
    g_pAppStatus->currentWall = 3;
    Widget &w = m_fixture->widget();
    QStringList names;
    for (int wall = 1; wall <= 5; ++wall) {
        QAbstractButton *button = m_fixture->button(QStringLiteral("screenWall%1Button").arg(wall));
        if (!wallName.isEmpty())
            button->setText(wallName.arg(wall));
        names << button->text();
    }

    if (dialog == QLatin1String("splice")) {
        // The ribbon runs it modally: looked at while it runs.
        bool checked = false;
        ModalAnswerer answerer;
        answerer.answerWith([&](QWidget *shown) {
            checkTabs(shown, CDlgSplice::kMaxWidth, names);
            auto *ok = shown->findChild<QPushButton *>(QStringLiteral("btnOK"));
            auto *cancel = shown->findChild<QPushButton *>(QStringLiteral("btnCancel"));
            auto *close = shown->findChild<QPushButton *>(QStringLiteral("btnCloseDialog"));
            QVERIFY(ok->geometry().right() < cancel->geometry().left());
            QVERIFY(cancel->geometry().right() < shown->width());
            QVERIFY(close->geometry().right() < shown->width());
            checked = true;
            shown->close();
        });
        m_fixture->button(QStringLiteral("spliceButton"))->click();
        QVERIFY(answerer.answered());
        QVERIFY(checked);
        return;
    }
    QWidget *shown = nullptr;
    int widest = 0;
    if (dialog == QLatin1String("mapping")) {
        shown = w.getScreenGroupDialog();
        widest = 580 + 65 * 11;   // the room of 16 columns
        m_fixture->button(QStringLiteral("screenGroupButton"))->click();
    } else {
        shown = w.getSpliceResolutionDialog();
        widest = CDlgSpliceSetResolution::kMaxWidth;
        m_fixture->button(QStringLiteral("screenJointResolution"))->setEnabled(true);
        m_fixture->button(QStringLiteral("screenJointResolution"))->click();
    }
    QTRY_VERIFY(shown->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    checkTabs(shown, widest, names);
    shown->hide();
}

void TestWallTabs::checkTabs(QWidget *dialog, int widest, const QStringList &names)
{
    auto *tabs = dialog->findChild<QTabWidget *>(QStringLiteral("tabWidget"));
    QTabBar *bar = tabs->tabBar();
    QCOMPARE(bar->count(), 5);
    QCOMPARE(tabs->currentIndex(), 2);
    for (QToolButton *arrow : bar->findChildren<QToolButton *>())
        QVERIFY2(!arrow->isVisible(), "the tabs scroll");
    int tabsWidth = 0;
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(bar->tabText(i), names.at(i));
        QVERIFY2(bar->rect().contains(bar->tabRect(i)), qPrintable(names.at(i)));
        tabsWidth += bar->tabRect(i).width();
    }
    QVERIFY(tabs->rect().contains(bar->geometry()));
    const QRect tabsInDialog(tabs->mapTo(dialog, QPoint(0, 0)), tabs->size());
    QVERIFY(dialog->rect().contains(tabsInDialog));
    QVERIFY(dialog->width() <= widest);
    // Whole names (the bar's hint) unless the dialog stands at its limit.
    if (dialog->width() < widest)
        QVERIFY2(tabsWidth >= bar->sizeHint().width(), "a wall name is shortened below the limit");
}

QTEST_MAIN(TestWallTabs)
#include "tst_walltabs.moc"
