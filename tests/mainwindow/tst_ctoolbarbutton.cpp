// The ribbon tool button's state images: which image the icon holds after
// checking, unchecking, disabling and pointer movement, and what a set
// without some of its images leaves untouched.

#include "mainwindow/ctoolbarbutton.h"

#include <QEvent>
#include <QIcon>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Every image is written at 24x24, and entry() asks for pixmaps at this size and samples the
// centre pixel (12,12).
const QSize kSize(24, 24);

// One solid colour per state image, so an icon entry tells which image it holds.
const QMap<QString, QColor> &stateColours()
{
    // The four colours differ, so QMap::key() can map a sampled pixel back to the name of its
    // state image.
    static const QMap<QString, QColor> colours{{QStringLiteral("normal"), Qt::red},
                                               {QStringLiteral("hover"), Qt::green},
                                               {QStringLiteral("checked"), Qt::blue},
                                               {QStringLiteral("disabled"), Qt::gray}};
    return colours;
}

// Writes x.png, x_hover.png, x_checked.png and (unless left out) x_disabled.png.
QString writeSet(const QTemporaryDir &dir, bool withDisabled)
{
    for (auto it = stateColours().cbegin(); it != stateColours().cend(); ++it) {
        // Leaving out the disabled image gives a set for checking what the button does when that
        // image is missing.
        if (it.key() == QLatin1String("disabled") && !withDisabled)
            continue;
        QImage image(kSize, QImage::Format_ARGB32);
        image.fill(it.value());
        // Only the normal image has no suffix: x.png, then x_hover.png, x_checked.png and
        // x_disabled.png.
        const QString suffix = it.key() == QLatin1String("normal") ? QString()
                                                                    : QLatin1Char('_') + it.key();
        image.save(dir.filePath(QStringLiteral("x") + suffix + QStringLiteral(".png")));
    }
    // Only the normal image's path is returned, and the tests hand just this path to loadIconSet,
    // so the button must find the suffixed files beside it.
    return dir.filePath(QStringLiteral("x.png"));
}

// Which state image an icon entry holds ("" when it holds none).
QString entry(const QIcon &icon, QIcon::Mode mode, QIcon::State state)
{
    // With no size listed for this mode and state, nothing was added for that entry; "" then keeps
    // a missing entry apart from a wrong image, which pixmap() could otherwise fill from another
    // entry.
    if (icon.availableSizes(mode, state).isEmpty())
        return QString();
    const QColor c = icon.pixmap(kSize, mode, state).toImage().pixelColor(12, 12);
    // A colour that is not one of the four reads as "?", so the comparison fails with a readable
    // value.
    return stateColours().key(c, QStringLiteral("?"));
}

void enter(QWidget *w)
{
    // sendEvent delivers the event at once, so the button reacts before the next step without a
    // running event loop or a real pointer.
    QEvent e(QEvent::Enter);
    QApplication::sendEvent(w, &e);
}

void leave(QWidget *w)
{
    QEvent e(QEvent::Leave);
    QApplication::sendEvent(w, &e);
}

// Applies the named steps in the given order; an unknown name is recorded as a failure through
// QFAIL.
void run(CToolBarButton &b, const QStringList &steps)
{
    for (const QString &step : steps) {
        if (step == QLatin1String("check"))
            b.setButtonChecked(true);
        else if (step == QLatin1String("uncheck"))
            b.setButtonChecked(false);
        else if (step == QLatin1String("disable"))
            b.setButtonDisabled(true);
        else if (step == QLatin1String("enable"))
            b.setButtonDisabled(false);
        else if (step == QLatin1String("enter"))
            enter(&b);
        else if (step == QLatin1String("leave"))
            leave(&b);
        else
            QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
    }
}

} // namespace

class TestCToolBarButton : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void textUnderIcon();
    void loadingKeepsTheShownIcon();
    void stateImages_data();
    void stateImages();
    void missingDisabledImageWritesNothing_data();
    void missingDisabledImageWritesNothing();
    void wallButtonSet();
};

void TestCToolBarButton::initTestCase()
{
    // Registers the resource bundle so the ":/newImages/..." paths used in wallButtonSet resolve.
    Q_INIT_RESOURCE(corvexa);
}

void TestCToolBarButton::textUnderIcon()
{
    CToolBarButton b;
    QCOMPARE(b.toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
}

void TestCToolBarButton::loadingKeepsTheShownIcon()
{
    QTemporaryDir dir;
    CToolBarButton b;
    b.loadIconSet(writeSet(dir, true));
    // Loading a set does not by itself put any image into the icon; the icon stays null until a
    // state change.
    QVERIFY(b.icon().isNull());
}

void TestCToolBarButton::stateImages_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("normalOff");
    QTest::addColumn<QString>("normalOn");
    QTest::addColumn<QString>("disabledOff");

    // An empty name means that entry of the icon holds no image.
    const QString none;
    QTest::newRow("hover") << QStringList{"enter"} << "hover" << none << "disabled";
    QTest::newRow("hover then leave") << QStringList{"enter", "leave"} << "normal" << none << "disabled";
    // After a check, Normal/Off has no image; only Normal/On holds the checked image.
    QTest::newRow("checked") << QStringList{"check"} << none << "checked" << "disabled";
    // The pointer over a checked button brings back the normal image for Normal/Off rather than
    // the hover image.
    QTest::newRow("checked under pointer") << QStringList{"check", "enter"} << "normal" << "checked" << "disabled";
    QTest::newRow("checked, pointer left") << QStringList{"check", "enter", "leave"} << "normal" << "checked" << "disabled";
    QTest::newRow("unchecked") << QStringList{"check", "uncheck"} << "normal" << "checked" << "disabled";
    QTest::newRow("unchecked then hover") << QStringList{"check", "uncheck", "enter"} << "hover" << "checked" << "disabled";
    // Disabling puts the disabled image into Normal/Off as well.
    QTest::newRow("disabled") << QStringList{"disable"} << "disabled" << none << "disabled";
    // Entering a disabled button brings back the normal image for Normal/Off, never the hover
    // image.
    QTest::newRow("disabled under pointer") << QStringList{"disable", "enter"} << "normal" << none << "disabled";
    QTest::newRow("enabled again") << QStringList{"disable", "enable"} << "normal" << none << "disabled";
    QTest::newRow("enabled again, hover") << QStringList{"disable", "enable", "enter"} << "hover" << none << "disabled";
}

void TestCToolBarButton::stateImages()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, normalOff);
    QFETCH(QString, normalOn);
    QFETCH(QString, disabledOff);

    QTemporaryDir dir;
    CToolBarButton b;
    b.loadIconSet(writeSet(dir, true));
    run(b, steps);
    QCOMPARE(entry(b.icon(), QIcon::Normal, QIcon::Off), normalOff);
    QCOMPARE(entry(b.icon(), QIcon::Normal, QIcon::On), normalOn);
    QCOMPARE(entry(b.icon(), QIcon::Disabled, QIcon::Off), disabledOff);
}

void TestCToolBarButton::missingDisabledImageWritesNothing_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("normalOff");
    // The first "leave" puts the normal image into Normal/Off; disabling without a disabled image
    // must then leave it there.
    QTest::newRow("disabled") << QStringList{"leave", "disable"} << "normal";
    QTest::newRow("disabled under pointer") << QStringList{"disable", "enter"} << "normal";
}

void TestCToolBarButton::missingDisabledImageWritesNothing()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, normalOff);
    QTemporaryDir dir;
    CToolBarButton b;
    b.loadIconSet(writeSet(dir, false));
    run(b, steps);
    QCOMPARE(entry(b.icon(), QIcon::Normal, QIcon::Off), normalOff);
    // No disabled image is written when the set has none.
    QVERIFY(b.icon().availableSizes(QIcon::Disabled, QIcon::Off).isEmpty());
}

// The wall buttons' own set: normal, hover and checked images, no disabled one.
void TestCToolBarButton::wallButtonSet()
{
    const QString base = QStringLiteral(":/newImages/videoSplice/screenWall");
    auto load = [](const QString &path) { return QPixmap(path).toImage().convertToFormat(QImage::Format_ARGB32); };
    const QImage normal = load(base + QStringLiteral(".png"));
    const QImage hover = load(base + QStringLiteral("_hover.png"));
    const QImage checked = load(base + QStringLiteral("_checked.png"));
    QVERIFY(!normal.isNull());
    QVERIFY(!hover.isNull());
    QVERIFY(!checked.isNull());
    QVERIFY(normal != hover && normal != checked && hover != checked);
    // Confirms that this set really has no disabled image, which the checks from 866 onward rely
    // on.
    QVERIFY(QImage(base + QStringLiteral("_disabled.png")).isNull());

    auto shown = [&](const CToolBarButton &b) {
        // Picks the entry the button would show from its enabled and checked flags.
        const QIcon::Mode mode = b.isEnabled() ? QIcon::Normal : QIcon::Disabled;
        const QIcon::State state = b.isChecked() ? QIcon::On : QIcon::Off;
        return b.icon().pixmap(normal.size(), mode, state).toImage().convertToFormat(QImage::Format_ARGB32);
    };

    CToolBarButton b;
    b.loadIconSet(base + QStringLiteral(".png"));
    b.setButtonChecked(true);
    enter(&b);
    QCOMPARE(shown(b), checked);
    leave(&b);
    // A checked button shows the checked image whether or not the pointer is over it.
    QCOMPARE(shown(b), checked);
    b.setButtonChecked(false);
    enter(&b);
    QCOMPARE(shown(b), hover);
    leave(&b);
    QCOMPARE(shown(b), normal);

    // Kept so the Normal/Off image can be compared before and after disabling.
    const QIcon before = b.icon();
    b.setButtonDisabled(true);
    QCOMPARE(b.icon().pixmap(normal.size(), QIcon::Normal, QIcon::Off).toImage().convertToFormat(QImage::Format_ARGB32),
             before.pixmap(normal.size(), QIcon::Normal, QIcon::Off).toImage().convertToFormat(QImage::Format_ARGB32));
    QVERIFY(b.icon().availableSizes(QIcon::Disabled, QIcon::Off).isEmpty());
    // Even under the pointer, a disabled button keeps the plain normal image rather than the hover
    // image.
    enter(&b);
    QCOMPARE(b.icon().pixmap(normal.size(), QIcon::Normal, QIcon::Off).toImage().convertToFormat(QImage::Format_ARGB32),
             normal);
}

QTEST_MAIN(TestCToolBarButton)
#include "tst_ctoolbarbutton.moc"
