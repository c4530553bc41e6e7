// The main window's scrolling caption: who may open its settings by a double
// click, what OK applies to the caption, and that Cancel changes nothing.

#include "helper_mainwindow.h"

#include "app/cdatabaseproject.h"
#include "app/globals.h"
#include "mainwindow/cdlgcolor.h"
#include "mainwindow/cdlgcolorboard.h"
#include "mainwindow/cdlglablescollsetting.h"
#include "mainwindow/clabelscoll.h"
#include "mainwindow/widget.h"

#include "modalanswerer.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QToolButton>
#include "sqlite3tool.h"

#include <QtTest>

namespace {

// Looks the caption up by object name, so it returns null if no child has that name;
// doubleClickGate checks for this before using it.
CLabelScoll *caption(const MainWindowFixture &f)
{
    return f.widget().findChild<CLabelScoll *>(QStringLiteral("m_pLblScoll"));
}

} // namespace

// Each test function works on its own project file, made by init().
class TestTitleInMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void doubleClickGate_data();
    void doubleClickGate();
    void okAppliesTheValues();
    void cancelChangesNothing();
    void ribbonButtonOpensWithTheCaptionsValues();

private:
    // One temporary folder serves the whole run and is removed when the test object is destroyed.
    QTemporaryDir m_dir;
};

void TestTitleInMainWindow::initTestCase()
{
    Q_INIT_RESOURCE(corvexa);
    QVERIFY(m_dir.isValid());
}

void TestTitleInMainWindow::init()
{
    // The counter makes each call to init(), which QtTest makes before every row, use a new file
    // (title1.pjt, title2.pjt, …), so the CTitleMarquee count starts at 0 each time.
    static int count = 0;
    g_strProjectFile = m_dir.filePath(QStringLiteral("title%1.pjt").arg(++count));
    // Opening the project creates the file; it is closed again so the window and sqlite3Text can
    // open it on their own.
    CDataBaseProject db(g_strProjectFile);
    QVERIFY(db.isOpen());
    db.close();
}

void TestTitleInMainWindow::doubleClickGate_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("rights");
    QTest::addColumn<bool>("opens");
    QTest::newRow("administrator") << "Administrators" << "" << true;
    // Right code 9 is the title right. Codes 8 and 10 next to it, and the out-of-range 90, do not
    // open the settings.
    QTest::newRow("user with title right") << "User" << "9" << true;
    QTest::newRow("advanced user with title right among others") << "Advanced User" << "1,9,12" << true;
    QTest::newRow("user without rights") << "User" << "" << false;
    QTest::newRow("user with other rights") << "User" << "8,10,90" << false;
    QTest::newRow("advanced user without title right") << "Advanced User" << "0,1,2,3" << false;
}

void TestTitleInMainWindow::doubleClickGate()
{
    QFETCH(QString, type);
    QFETCH(QString, rights);
    QFETCH(bool, opens);
    MainWindowFixture f;
    f.login(type, rights);
    CLabelScoll *label = caption(f);
    QVERIFY(label);
    // The caption is hidden, yet the double click still reaches it, because QTest sends the events
    // straight to the widget.
    QVERIFY(label->isHidden());

    ModalAnswerer answerer;
    // Any dialog that opens is cancelled, so even the rows where it opens must leave the table
    // empty.
    answerer.answerWith(ModalAnswerer::clickObject(QStringLiteral("btnCancel")), 500);
    QTest::mouseDClick(label, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    QTRY_VERIFY(answerer.answered() || answerer.timedOut());
    // When the settings are not allowed, no dialog appears and the answerer only times out.
    QCOMPARE(answerer.answered(), opens);
    QCOMPARE(sqlite3Text(g_strProjectFile, QStringLiteral("SELECT COUNT(*) FROM CTitleMarquee")),
             QStringLiteral("0"));
}

void TestTitleInMainWindow::okAppliesTheValues()
{
    MainWindowFixture f;
    f.login(QStringLiteral("User"), QStringLiteral("9"));
    CLabelScoll *label = caption(f);
    ModalAnswerer answerer;
    answerer.answerWith([](QWidget *modal) {
        auto *dialog = qobject_cast<CDlgLableScollSetting *>(modal);
        QVERIFY(dialog);
        dialog->findChild<QComboBox *>(QStringLiteral("m_pCbxDirector"))->setCurrentIndex(1);
        dialog->findChild<QSpinBox *>(QStringLiteral("m_pSpinBoxSpeed"))->setValue(500);
        dialog->findChild<QTextEdit *>(QStringLiteral("m_pTextEdit"))->setPlainText(QStringLiteral("Lobby"));
        dialog->findChild<QCheckBox *>(QStringLiteral("m_pChkBxTime"))->setChecked(true);
        dialog->findChild<QToolButton *>(QStringLiteral("m_pBtnBold"))->click();
        // setValues sets the direction, the two colours, the speed and the time display in one
        // call, overriding what the widgets above were given; OK then applies those values.
        dialog->setValues(1, QColor(1, 2, 3), QColor(4, 5, 6), 500, true);
        dialog->findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
    });
    QTest::mouseDClick(label, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    QVERIFY(answerer.answered());

    QCOMPARE(label->getText(), QStringLiteral("Lobby"));
    QVERIFY(label->isShowTime());
    // 5 is the length of "Lobby"; the other 20 characters come from turning the time display on.
    QCOMPARE(label->getDisplayText().size(), 5 + 20);
    QCOMPARE(label->getHorOrVer(), 1);
    QCOMPARE(label->getSpeed(), 500);
    QCOMPARE(label->getTextColor(), QColor(1, 2, 3));
    QCOMPARE(label->getBackgroundColor(), QColor(4, 5, 6));
    // The bold button was clicked once, which turns bold on.
    QCOMPARE(label->font().weight(), int(QFont::Bold));
    // The caption stays hidden, its timer running with the new interval.
    QVERIFY(label->isHidden());
    QVERIFY(label->isMoving());
    // OK also stores one row: the colours as #rrggbb, the time display as 1 and the text "Lobby",
    // joined by "|".
    QCOMPARE(sqlite3Text(g_strProjectFile,
                     QStringLiteral("SELECT ctm_Direct, ctm_Speed, ctm_FontColor, ctm_FontBackground, "
                                    "ctm_ShowTimeType, ctm_Text FROM CTitleMarquee")),
             QStringLiteral("1|500|#010203|#040506|1|Lobby"));
}

void TestTitleInMainWindow::cancelChangesNothing()
{
    MainWindowFixture f;
    f.login(QStringLiteral("Administrators"));
    CLabelScoll *label = caption(f);
    label->setText(QStringLiteral("Hall"));
    const QColor textColor = label->getTextColor();
    const QColor background = label->getBackgroundColor();

    ModalAnswerer answerer;
    answerer.answerWith([](QWidget *modal) {
        auto *dialog = qobject_cast<CDlgLableScollSetting *>(modal);
        QVERIFY(dialog);
        // A second answerer for the colour board that the settings dialog opens as its own modal.
        ModalAnswerer board;
        board.answerWith([](QWidget *colourBoard) {
            auto *b = qobject_cast<CDlgColorBoard *>(colourBoard);
            QVERIFY(b);
            b->colorDialog()->setCurrentColor(QColor(250, 1, 1));
            b->findChild<QPushButton *>(QStringLiteral("btnNetMonitorOK"))->click();
        });
        dialog->findChild<QPushButton *>(QStringLiteral("m_pBtnSetColorBackground"))->click();
        QVERIFY(board.answered());
        // The dialog did take the new background colour; the Cancel below must throw it away.
        QCOMPARE(dialog->getBackgroundColor(), QColor(250, 1, 1));
        dialog->findChild<QPushButton *>(QStringLiteral("btnCancel"))->click();
    });
    QTest::mouseDClick(label, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    QVERIFY(answerer.answered());
    QCOMPARE(label->getText(), QStringLiteral("Hall"));
    QCOMPARE(label->getTextColor(), textColor);
    QCOMPARE(label->getBackgroundColor(), background);
    // Cancel writes no row, even after a colour was picked.
    QCOMPARE(sqlite3Text(g_strProjectFile, QStringLiteral("SELECT COUNT(*) FROM CTitleMarquee")),
             QStringLiteral("0"));
}

void TestTitleInMainWindow::ribbonButtonOpensWithTheCaptionsValues()
{
    MainWindowFixture f;
    f.login(QStringLiteral("Administrators"));
    CLabelScoll *label = caption(f);
    // Values are set on the caption directly, so the dialog opened from the ribbon can only show
    // them if it is filled from the caption.
    label->setText(QStringLiteral("Stage"));
    label->setHorOrVer(2);
    label->setSpeed(1234);
    QString text;
    int direction = -1, speed = -1;
    ModalAnswerer answerer;
    answerer.answerWith([&](QWidget *modal) {
        auto *dialog = qobject_cast<CDlgLableScollSetting *>(modal);
        QVERIFY(dialog);
        text = dialog->getText();
        direction = dialog->getDirection();
        speed = dialog->getSpeed();
        dialog->findChild<QPushButton *>(QStringLiteral("btnCancel"))->click();
    });
    // The TitleSetting button opens the same settings dialog as a double click on the caption.
    f.button(QStringLiteral("TitleSetting"))->click();
    QVERIFY(answerer.answered());
    QCOMPARE(text, QStringLiteral("Stage"));
    QCOMPARE(direction, 2);
    QCOMPARE(speed, 1234);
}

QTEST_MAIN(TestTitleInMainWindow)
#include "tst_widgettitle.moc"
