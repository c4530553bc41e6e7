// The accordion panel: the item added last is open, a click opens only its
// own page and marks only its own button active (and the style sheet shows
// it), plain buttons never take part.

#include "mainwindow/drawer.h"

#include <QImage>
#include <QPushButton>
#include <QtTest>

namespace {

// Builds a drawer with three items, A, B and C, each a button with its page, then adds a plain
// Save button through addButton rather than addItem; C is added last, so it starts as the open
// item.
struct ThreeItems
{
    Drawer drawer;
    QPushButton *buttons[3];
    QWidget *pages[3];
    QPushButton *save;

    ThreeItems()
    {
        const char *names[3] = {"A", "B", "C"};
        for (int i = 0; i < 3; ++i) {
            buttons[i] = new QPushButton(QString::fromLatin1(names[i]));
            pages[i] = new QWidget;
            drawer.addItem(buttons[i], pages[i]);
        }
        save = new QPushButton(QStringLiteral("Save"));
        drawer.addButton(save);
        // Shown so that the layout places buttons and pages, which the geometry checks and the
        // pixel grab read.
        drawer.resize(200, 600);
        drawer.show();
    }

    // "" when no page is open, else the open pages' indexes in order.
    QString openPages() const
    {
        QString open;
        for (int i = 0; i < 3; ++i)
            if (!pages[i]->isHidden())
                open += QString::number(i);
        return open;
    }
    // Indexes of the item buttons whose "active" property is true, then 'S' if Save is marked too;
    // after a click on B it reads "1".
    QString activeButtons() const
    {
        QString active;
        for (int i = 0; i < 3; ++i)
            if (buttons[i]->property("active").toBool())
                active += QString::number(i);
        if (save->property("active").toBool())
            active += QLatin1Char('S');
        return active;
    }
};

// Samples the pixel at the horizontal middle, 2 px below the top of the rendered button, so it
// reads the button's fill rather than its letters.
QColor fillOf(QPushButton *button)
{
    return button->grab().toImage().pixelColor(button->width() / 2, 2);
}

} // namespace

class TestDrawer : public QObject
{
    Q_OBJECT

private slots:
    void lastAddedItemIsOpen();
    void clickOpensOnlyItsPage_data();
    void clickOpensOnlyItsPage();
    void activeButtonIsDrawnDark();
    void plainButtonNeverTakesPart();
    void clickWithoutPushButtonSenderChangesNothing();
    void defaultStyleSheet();
    void pageOnlyItemGetsTitleButton();
};

void TestDrawer::lastAddedItemIsOpen()
{
    ThreeItems t;
    QCOMPARE(t.openPages(), QStringLiteral("2"));
    QCOMPARE(t.activeButtons(), QStringLiteral("2"));
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(t.buttons[i]->property("drawer_type").toString(), QStringLiteral("drawer_button"));
        QCOMPARE(t.pages[i]->property("drawer_type").toString(), QStringLiteral("drawer_widget"));
        // Each item button is 30 px high and each page at least 400 px, whichever item is open.
        QCOMPARE(t.buttons[i]->height(), 30);
        QCOMPARE(t.pages[i]->minimumHeight(), 400);
    }
}

void TestDrawer::clickOpensOnlyItsPage_data()
{
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<QString>("open");
    QTest::newRow("A") << QList<int>{0} << QStringLiteral("0");
    // A second click on the already open item keeps it open instead of closing it.
    QTest::newRow("A twice") << QList<int>{0, 0} << QStringLiteral("0");
    QTest::newRow("A then B") << QList<int>{0, 1} << QStringLiteral("1");
    QTest::newRow("B then C") << QList<int>{1, 2} << QStringLiteral("2");
}

void TestDrawer::clickOpensOnlyItsPage()
{
    QFETCH(QList<int>, clicks);
    QFETCH(QString, open);
    ThreeItems t;
    for (int i : clicks)
        QTest::mouseClick(t.buttons[i], Qt::LeftButton);
    QCOMPARE(t.openPages(), open);
    QCOMPARE(t.activeButtons(), open);
    // The open page stands directly under its button.
    const int i = open.toInt();
    // geometry().bottom() is y + height - 1, so with a button at y 0 and height 30 the bottom is
    // 29, and the page must start at 31, one pixel below it.
    QCOMPARE(t.pages[i]->y(), t.buttons[i]->geometry().bottom() + 1 + 1);
}

void TestDrawer::activeButtonIsDrawnDark()
{
    ThreeItems t;
    QTest::mouseClick(t.buttons[0], Qt::LeftButton);
    // The clicked button A takes the dark fill, while C, no longer active, is drawn in the other
    // colour.
    QCOMPARE(fillOf(t.buttons[0]), QColor(0x09, 0x03, 0x03));
    QCOMPARE(fillOf(t.buttons[2]), QColor(0x67, 0x69, 0x6b));
}

void TestDrawer::plainButtonNeverTakesPart()
{
    ThreeItems t;
    QSignalSpy clicked(t.save, &QPushButton::clicked);
    // Save emits its own clicked signal, but the open page and the active mark stay on C.
    QTest::mouseClick(t.save, Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(t.openPages(), QStringLiteral("2"));
    QCOMPARE(t.activeButtons(), QStringLiteral("2"));
    QTest::mouseClick(t.buttons[1], Qt::LeftButton);
    QCOMPARE(t.activeButtons(), QStringLiteral("1"));
    // Save is still styled as a drawer button: its "tr" property holds its text and its height is
    // 30.
    QCOMPARE(t.save->property("drawer_type").toString(), QStringLiteral("drawer_button"));
    QCOMPARE(t.save->property("btntype").toString(), QStringLiteral("save"));
    QCOMPARE(t.save->property("tr").toString(), QStringLiteral("Save"));
    QCOMPARE(t.save->height(), 30);
}

void TestDrawer::clickWithoutPushButtonSenderChangesNothing()
{
    ThreeItems t;
    // Invoked directly, the slot has no push button as its sender and must leave C open and
    // active.
    QVERIFY(QMetaObject::invokeMethod(&t.drawer, "sl_btnClicked"));
    QCOMPARE(t.openPages(), QStringLiteral("2"));
    QCOMPARE(t.activeButtons(), QStringLiteral("2"));
}

void TestDrawer::defaultStyleSheet()
{
    // The default sheet is 471 characters long; setting an empty string restores it.
    QCOMPARE(Drawer::defaultDrawerStyle().size(), 471);
    Drawer drawer;
    drawer.setDrawerStyle(QStringLiteral("QPushButton{color:red;}"));
    QCOMPARE(drawer.styleSheet(), QStringLiteral("QPushButton{color:red;}"));
    drawer.setDrawerStyle(QString());
    QCOMPARE(drawer.styleSheet(), Drawer::defaultDrawerStyle());
}

void TestDrawer::pageOnlyItemGetsTitleButton()
{
    Drawer drawer;
    auto *page = new QWidget;
    // A page added without a button gets a title button with default text, active because it is
    // the last item added.
    drawer.addItem(page);
    const auto buttons = drawer.findChildren<QPushButton *>();
    QCOMPARE(buttons.size(), 1);
    QCOMPARE(buttons.first()->text(), QStringLiteral("New Widget Title"));
    QVERIFY(buttons.first()->property("active").toBool());
    QCOMPARE(buttons.first()->height(), 30);
}

QTEST_MAIN(TestDrawer)
#include "tst_drawer.moc"
