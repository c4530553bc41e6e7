// The colour board: what exec() returns and which colour getColor() gives
// for every way of closing it, the embedded dialog's own texts, and dragging
// by the background but never from a button.

#include "mainwindow/cdlgcolor.h"
#include "mainwindow/cdlgcolorboard.h"

#include "modalanswerer.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

class TestCDlgColorBoard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void okKeepsTheColourSet();
    void closing_data();
    void closing();
    void embeddedDialogTexts();
    void dragging_data();
    void dragging();
};

void TestCDlgColorBoard::initTestCase()
{
    Q_INIT_RESOURCE(corvexa);
}

void TestCDlgColorBoard::okKeepsTheColourSet()
{
    CDlgColorBoard board;
    // The colour is set as separate components; clicking btnNetMonitorOK ends exec with 1 and
    // keeps it.
    board.setColor(10, 20, 30);
    ModalAnswerer answerer;
    answerer.answerWith(ModalAnswerer::clickObject(QStringLiteral("btnNetMonitorOK")));
    QCOMPARE(board.exec(), 1);
    QVERIFY(answerer.answered());
    int r = -1, g = -1, b = -1;
    board.getColor(r, g, b);
    QCOMPARE(QList<int>({r, g, b}), QList<int>({10, 20, 30}));
    QCOMPARE(board.getColor(), QColor(10, 20, 30));
    // The colour read back has full alpha.
    QCOMPARE(board.getColor().alpha(), 255);
}

// A colour is picked in the embedded dialog first; only "Ok" takes it.
void TestCDlgColorBoard::closing_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("result");
    QTest::addColumn<QColor>("stored");
    // Cancel, the close button and Esc all return 0 and keep 10, 20, 30.
    QTest::newRow("Ok") << "ok" << 1 << QColor(200, 100, 50);
    QTest::newRow("Cancel") << "cancel" << 0 << QColor(10, 20, 30);
    QTest::newRow("close button") << "close" << 0 << QColor(10, 20, 30);
    QTest::newRow("Esc in the colour dialog") << "esc" << 0 << QColor(10, 20, 30);
}

void TestCDlgColorBoard::closing()
{
    QFETCH(QString, how);
    QFETCH(int, result);
    QFETCH(QColor, stored);

    CDlgColorBoard board;
    // The colour is set with alpha 77, yet every way of closing reads it back with alpha 255.
    board.setColor(QColor(10, 20, 30, 77));
    ModalAnswerer answerer;
    // This runs once the board is modal: it picks 200, 100, 50 in the embedded dialog and then
    // closes the board the way the row names.
    answerer.answerWith([&board, how](QWidget *) {
        board.colorDialog()->setCurrentColor(QColor(200, 100, 50));
        // Each branch ends exec: the three buttons by a click, and the last by Esc sent to the
        // embedded colour dialog rather than to the board.
        if (how == QLatin1String("ok"))
            board.findChild<QPushButton *>(QStringLiteral("btnNetMonitorOK"))->click();
        else if (how == QLatin1String("cancel"))
            board.findChild<QPushButton *>(QStringLiteral("btnNetMonitorCancel"))->click();
        else if (how == QLatin1String("close"))
            board.findChild<QPushButton *>(QStringLiteral("m_pBtnCloseDialog"))->click();
        else
            QTest::keyClick(board.colorDialog(), Qt::Key_Escape);
    });
    QCOMPARE(board.exec(), result);
    QVERIFY(answerer.answered());
    QCOMPARE(board.getColor(), stored);
    QCOMPARE(board.getColor().alpha(), 255);
}

void TestCDlgColorBoard::embeddedDialogTexts()
{
    CDlgColorBoard board;
    board.show();
    CDlgColor *dialog = board.colorDialog();
    QVERIFY(dialog->isVisible());
    // The colour dialog is parented inside the board's m_pWidget area instead of opening as a
    // window of its own.
    QCOMPARE(dialog->parentWidget(), board.findChild<QWidget *>(QStringLiteral("m_pWidget")));

    QStringList buttons;
    // Only buttons that are visible inside the dialog and have text are counted, so hidden stock
    // buttons are ignored.
    for (QPushButton *b : dialog->findChildren<QPushButton *>())
        if (b->isVisibleTo(dialog) && !b->text().isEmpty())
            buttons << b->text();
    QStringList labels;
    for (QLabel *l : dialog->findChildren<QLabel *>())
        if (l->isVisibleTo(dialog))
            labels << l->text();
    QVERIFY2(buttons.contains(QStringLiteral("Capture Screen Color")), qPrintable(buttons.join('|')));
    QVERIFY2(buttons.contains(QStringLiteral("Add To Custom Color")), qPrintable(buttons.join('|')));
    QVERIFY2(labels.contains(QStringLiteral("Base Color")), qPrintable(labels.join('|')));
    QVERIFY2(labels.contains(QStringLiteral("Add To Custom Color")), qPrintable(labels.join('|')));
    // None of the stock QColorDialog texts, mnemonics included, may be visible.
    for (const QString &t : {QStringLiteral("&Pick Screen Color"), QStringLiteral("&Add to Custom Colors"),
                             QStringLiteral("&Basic colors"), QStringLiteral("&Custom colors")})
        QVERIFY(!buttons.contains(t) && !labels.contains(t));

    // Every button box of the dialog is hidden, so only the board's own buttons can close it.
    for (QDialogButtonBox *box : dialog->findChildren<QDialogButtonBox *>())
        QVERIFY(!box->isVisibleTo(dialog));
}

void TestCDlgColorBoard::dragging_data()
{
    QTest::addColumn<QString>("pressedOn");
    QTest::addColumn<QPoint>("moved");
    // A press on the background or the title label drags the board by the distance moved; a press
    // on any of the three buttons leaves it where it was.
    QTest::newRow("background") << "widget" << QPoint(20, 5);
    QTest::newRow("title bar") << "lblTitle_2" << QPoint(-15, 30);
    QTest::newRow("Ok button") << "btnNetMonitorOK" << QPoint(0, 0);
    QTest::newRow("Cancel button") << "btnNetMonitorCancel" << QPoint(0, 0);
    QTest::newRow("close button") << "m_pBtnCloseDialog" << QPoint(0, 0);
}

void TestCDlgColorBoard::dragging()
{
    QFETCH(QString, pressedOn);
    QFETCH(QPoint, moved);

    CDlgColorBoard board;
    board.move(300, 200);
    board.show();
    QVERIFY(QTest::qWaitForWindowExposed(&board));
    const QPoint start = board.pos();
    auto *target = board.findChild<QWidget *>(pressedOn);
    QVERIFY(target);
    const QPoint at = target->rect().center();
    QTest::mousePress(target, Qt::LeftButton, Qt::NoModifier, at);
    // The moves go to whichever widget took the press, as the window system does.
    QWidget *grabber = QWidget::mouseGrabber() ? QWidget::mouseGrabber() : target;
    const QPoint globalStart = target->mapToGlobal(at);
    // The move comes in two steps, half and then the whole distance; for (-15, 30) the first step
    // is (-7, 15), because integer division rounds toward zero.
    for (const QPoint &step : {QPoint(moved.x() / 2, moved.y() / 2), moved}) {
        const QPoint global = globalStart + step;
        QMouseEvent move(QEvent::MouseMove, grabber->mapFromGlobal(global), global, Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(grabber, &move);
    }
    // The board must have moved by exactly the distance the mouse moved, and by nothing for the
    // buttons.
    QCOMPARE(board.pos() - start, moved);
}

QTEST_MAIN(TestCDlgColorBoard)
#include "tst_cdlgcolorboard.moc"
