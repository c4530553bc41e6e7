// The colour dialog: its two sizes, the channel coupling, Default by use, the
// colour board behind a swatch, and how it ends.

#include "mainwindow/cdlgcolorboard.h"
#include "matrix/cdlgsetcolor.h"
#include "modalanswerer.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTimer>
#include <QtTest>

// Qt Test case for CDlgSetColor. Each private slot is one test. Each _data slot fills the rows
// that its partner reads with QFETCH, so QtTest runs the partner once per row.
class TestSetColor : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void sizeAndTitle_data();
    void sizeAndTitle();
    void defaults_data();
    void defaults();
    void sliderAndSpinBoxFollowEachOther_data();
    void sliderAndSpinBoxFollowEachOther();
    void setColorClampsAndReads();
    void colourBoard_data();
    void colourBoard();
    void ending_data();
    void ending();
    void doubleClickOnCloseIsSwallowed();

private:
    // findChild searches every descendant of w for that type and object name and returns null when
    // none matches. A test that dereferences the result straight away therefore crashes, rather
    // than fails, if the dialog never built that name.
    template <typename T>
    static T *child(QWidget *w, const QString &name)
    {
        return w->findChild<T *>(name);
    }
};

void TestSetColor::initTestCase()
{
    // initTestCase runs before every other slot, so the corvexa resources are registered before
    // any dialog is constructed.
    Q_INIT_RESOURCE(corvexa);
}

void TestSetColor::sizeAndTitle_data()
{
    // groups and purpose are passed straight to initUi. For example, the row "background with
    // preview" calls initUi(2, 2) and expects a 340 x 300 dialog with the preview swatch and
    // groupBoxPre shown. One group keeps the dialog at 340 x 200 with both hidden.
    QTest::addColumn<int>("groups");
    QTest::addColumn<int>("purpose");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("previewShown");
    QTest::newRow("text colour") << 1 << 1 << QSize(340, 200) << "Change font and color" << false;
    QTest::newRow("background") << 1 << 2 << QSize(340, 200) << "Change background color" << false;
    QTest::newRow("background with preview") << 2 << 2 << QSize(340, 300) << "Change background color" << true;
}

void TestSetColor::sizeAndTitle()
{
    QFETCH(int, groups);
    QFETCH(int, purpose);
    QFETCH(QSize, size);
    QFETCH(QString, title);
    QFETCH(bool, previewShown);
    CDlgSetColor dialog;
    dialog.initUi(groups, purpose);
    // The dialog must be shown before the visibility checks. isVisible is false for any widget
    // whose window was never shown, so the preview row could not pass without this call.
    dialog.show();
    QCOMPARE(dialog.size(), size);
    QCOMPARE(child<QLabel>(&dialog, "m_pLabelTitle")->text(), title);
    QCOMPARE(child<QPushButton>(&dialog, "m_pBtnPreColor")->isVisible(), previewShown);
    QCOMPARE(child<QWidget>(&dialog, "groupBoxPre")->isVisible(), previewShown);
    // Both swatches start grey.
    QCOMPARE(dialog.getColor(), QColor(50, 50, 50));
    QCOMPARE(dialog.getPreColor(), QColor(50, 50, 50));
}

void TestSetColor::defaults_data()
{
    // Default should give black for purpose 1 and (199,221,235) for purpose 2 as the current
    // colour. The preview should become (235,245,251) in every row, including the one-group rows
    // where the preview is hidden.
    QTest::addColumn<int>("groups");
    QTest::addColumn<int>("purpose");
    QTest::addColumn<QColor>("current");
    QTest::addColumn<QColor>("preview");
    QTest::newRow("text") << 1 << 1 << QColor(0, 0, 0) << QColor(235, 245, 251);
    QTest::newRow("background") << 1 << 2 << QColor(199, 221, 235) << QColor(235, 245, 251);
    QTest::newRow("background, two groups") << 2 << 2 << QColor(199, 221, 235) << QColor(235, 245, 251);
}

void TestSetColor::defaults()
{
    QFETCH(int, groups);
    QFETCH(int, purpose);
    QFETCH(QColor, current);
    QFETCH(QColor, preview);
    CDlgSetColor dialog;
    dialog.initUi(groups, purpose);
    // Both colours are set away from their defaults first, so the Default click has to change
    // them; a dialog that ignored the click would fail.
    dialog.setColor(1, 2, 3);
    dialog.setPreColor(4, 5, 6);
    QTest::mouseClick(child<QPushButton>(&dialog, "m_pBtnDefault"), Qt::LeftButton);
    QCOMPARE(dialog.getColor(), current);
    QCOMPARE(dialog.getPreColor(), preview);
    // Checking the swatch's style sheet requires Default to repaint the button as well as store
    // the colour.
    QVERIFY(child<QPushButton>(&dialog, "m_pBtnCurColor")->styleSheet().contains(
        QStringLiteral("rgb(%1,%2,%3)").arg(current.red()).arg(current.green()).arg(current.blue())));
}

void TestSetColor::sliderAndSpinBoxFollowEachOther_data()
{
    // group and channel are spliced into object names. For example, "Pre" and "B" give
    // m_pSliderPreB, m_pSpinPreB and the swatch m_pBtnPreColor.
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("channel");
    QTest::addColumn<bool>("fromSlider");
    QTest::newRow("current red by slider") << "Cur" << "R" << true;
    QTest::newRow("current green by spin box") << "Cur" << "G" << false;
    QTest::newRow("preview blue by slider") << "Pre" << "B" << true;
    QTest::newRow("preview red by spin box") << "Pre" << "R" << false;
}

void TestSetColor::sliderAndSpinBoxFollowEachOther()
{
    QFETCH(QString, group);
    QFETCH(QString, channel);
    QFETCH(bool, fromSlider);
    CDlgSetColor dialog;
    // Two groups are used so that both the Cur and Pre controls exist. Every channel starts at
    // 100, so the one moved to 10 is the only 10 in the colour.
    dialog.initUi(2, 2);
    dialog.setColor(100, 100, 100);
    dialog.setPreColor(100, 100, 100);
    auto *slider = child<QSlider>(&dialog, QStringLiteral("m_pSlider%1%2").arg(group, channel));
    auto *spin = child<QSpinBox>(&dialog, QStringLiteral("m_pSpin%1%2").arg(group, channel));
    // Only one control of the pair is moved. The other reading 10 as well shows the coupling, and
    // the rows try both directions.
    if (fromSlider)
        slider->setValue(10);
    else
        spin->setValue(10);
    QCOMPARE(slider->value(), 10);
    QCOMPARE(spin->value(), 10);
    const QColor c = group == QLatin1String("Cur") ? dialog.getColor() : dialog.getPreColor();
    const int values[] = {c.red(), c.green(), c.blue()};
    // indexOf maps "R", "G" and "B" to 0, 1 and 2, which picks that channel out of values; channel
    // "B" reads c.blue().
    QCOMPARE(values[QStringLiteral("RGB").indexOf(channel)], 10);
    const QString swatch = child<QPushButton>(&dialog, QStringLiteral("m_pBtn%1Color").arg(group))->styleSheet();
    // The swatch must carry exactly "background-color: rgb(r,g,b)", with no spaces after the
    // commas.
    QCOMPARE(swatch, QStringLiteral("background-color: rgb(%1,%2,%3)").arg(c.red()).arg(c.green()).arg(c.blue()));
}

void TestSetColor::setColorClampsAndReads()
{
    CDlgSetColor dialog;
    dialog.initUi(1, 2);
    dialog.setColor(199, 221, 235);
    // getColor gives alpha 255, so the comparison uses a fully opaque colour.
    QCOMPARE(dialog.getColor(), QColor(199, 221, 235, 255));
    QCOMPARE(child<QPushButton>(&dialog, "m_pBtnCurColor")->styleSheet(),
             QStringLiteral("background-color: rgb(199,221,235)"));
    // Out-of-range channels are clamped: -5 becomes 0, 300 becomes 255, and 128 is kept.
    dialog.setColor(-5, 300, 128);
    QCOMPARE(dialog.getColor(), QColor(0, 255, 128));
    // Without initUi the dialog holds no colour and changes nothing.
    CDlgSetColor empty;
    empty.initUi(0, 2);
    empty.setColor(1, 2, 3);
    QCOMPARE(empty.getColor(), QColor(0, 0, 0));
}

void TestSetColor::colourBoard_data()
{
    // Each row gives the swatch to click, whether the board is accepted after being set to
    // (12,34,56), and the two colours expected afterwards. Only the clicked swatch's colour may
    // change, and only on accept.
    QTest::addColumn<QString>("swatch");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QColor>("current");
    QTest::addColumn<QColor>("preview");
    QTest::newRow("current accepted") << "m_pBtnCurColor" << true << QColor(12, 34, 56) << QColor(7, 8, 9);
    QTest::newRow("current cancelled") << "m_pBtnCurColor" << false << QColor(1, 2, 3) << QColor(7, 8, 9);
    QTest::newRow("preview accepted") << "m_pBtnPreColor" << true << QColor(1, 2, 3) << QColor(12, 34, 56);
}

void TestSetColor::colourBoard()
{
    QFETCH(QString, swatch);
    QFETCH(bool, accept);
    QFETCH(QColor, current);
    QFETCH(QColor, preview);
    CDlgSetColor dialog;
    dialog.initUi(2, 2);
    dialog.setColor(1, 2, 3);
    dialog.setPreColor(7, 8, 9);
    dialog.show();
    QColor offered;
    ModalAnswerer answerer;
    // The lambda receives the modal widget that the click opens. It must be a CDlgColorBoard. The
    // lambda records the colour the board opened with, then accepts or rejects it.
    answerer.answerWith([&](QWidget *modal) {
        auto *board = qobject_cast<CDlgColorBoard *>(modal);
        // QVERIFY returns only from this lambda on failure, but the failure is still recorded
        // against the test.
        QVERIFY(board);
        offered = board->getColor();
        if (accept) {
            board->setColor(12, 34, 56);
            board->accept();
        } else {
            board->reject();
        }
    });
    QTest::mouseClick(child<QPushButton>(&dialog, swatch), Qt::LeftButton);
    // answered() confirms that the lambda ran while the click was being handled, that is, the
    // swatch opened the board as a modal window.
    QVERIFY(answerer.answered());
    // The board must open with the colour of the swatch that was clicked: (1,2,3) for the current
    // swatch and (7,8,9) for the preview swatch.
    QCOMPARE(offered, swatch == QLatin1String("m_pBtnCurColor") ? QColor(1, 2, 3) : QColor(7, 8, 9));
    QCOMPARE(dialog.getColor(), current);
    QCOMPARE(dialog.getPreColor(), preview);
}

void TestSetColor::ending_data()
{
    QTest::addColumn<QString>("button");
    // result is the value exec() returns: 1 for Yes, and 0 for both Cancel and the close button.
    QTest::addColumn<int>("result");
    QTest::newRow("Yes") << "m_pBtnYes" << 1;
    QTest::newRow("Cancel") << "m_pBtnCancel" << 0;
    QTest::newRow("close button") << "m_pBtnClose" << 0;
}

void TestSetColor::ending()
{
    QFETCH(QString, button);
    QFETCH(int, result);
    CDlgSetColor dialog;
    dialog.initUi(1, 2);
    // exec() blocks in its own event loop, so the click is queued on a zero-delay timer that fires
    // inside that loop. Because the timer uses the dialog as its context object, it is dropped if
    // the dialog goes first.
    QTimer::singleShot(0, &dialog, [&] { QTest::mouseClick(child<QPushButton>(&dialog, button), Qt::LeftButton); });
    QCOMPARE(dialog.exec(), result);
}

void TestSetColor::doubleClickOnCloseIsSwallowed()
{
    CDlgSetColor dialog;
    dialog.initUi(1, 2);
    dialog.show();
    // The test waits until the window is exposed, so the hand-made mouse events below reach a
    // mapped, on-screen button.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *close = child<QPushButton>(&dialog, "m_pBtnClose");
    // The double-click would press the button, and the release click it.
    const QPoint at = close->rect().center();
    QMouseEvent dbl(QEvent::MouseButtonDblClick, at, close->mapToGlobal(at), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(close, &dbl);
    // Only a double-click event has been sent and no press, so a button that treated it as a press
    // would now be down.
    QVERIFY(!close->isDown());
    QMouseEvent release(QEvent::MouseButtonRelease, at, close->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(close, &release);
    // The dialog still being visible shows that the release did not close it. The ordinary click
    // after it must still close the dialog and leave result 0.
    QVERIFY(dialog.isVisible());
    QTest::mouseClick(close, Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), 0);
}

QTEST_MAIN(TestSetColor)
#include "tst_setcolor.moc"
