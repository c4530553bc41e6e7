// The About box: its version and date texts before and after a change of
// language, the widgets it keeps hidden, dragging, and reopening where it
// was closed.

#include "mainwindow/caboutdialog.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTranslator>
#include <QtTest>

// Each slot builds its own CAboutDialog. The English catalogue stays installed for the whole case,
// so the texts are compared with English strings.
class TestCAboutDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void texts();
    void window();
    void hiddenWidgets();
    void dragging_data();
    void dragging();
    void closeHidesAndReopensInPlace();

private:
    QTranslator m_english;
};

void TestCAboutDialog::initTestCase()
{
    // The resources hold the catalogues loaded from ":/english" and ":/chinese".
    Q_INIT_RESOURCE(corvexa);
    QVERIFY(m_english.load(QStringLiteral(":/english")));
    QCoreApplication::installTranslator(&m_english);
}

void TestCAboutDialog::cleanupTestCase()
{
    QCoreApplication::removeTranslator(&m_english);
}

void TestCAboutDialog::texts()
{
    CAboutDialog about;
    auto *version = about.findChild<QLabel *>(QStringLiteral("lblVersion"));
    auto *date = about.findChild<QLabel *>(QStringLiteral("lblReleaseDate"));
    QCOMPARE(version->text(), QStringLiteral("Version: V1.0.22(05)"));
    QCOMPARE(date->text(), QStringLiteral("Release Date: 2019-01-19 17:00:00"));

    // A LanguageChange event sent straight to the dialog makes it retranslate. The comparisons
    // that follow pin the retranslated texts exactly, and the date label's spacing differs from
    // the text set at construction.
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(&about, &change);
    QCOMPARE(version->text(), QStringLiteral("Version: V1.0.22(05)"));
    QCOMPARE(date->text(), QStringLiteral("Release Date:2019-01-19 17:00:00"));

    // In Chinese the title follows as well as the two texts.
    QTranslator chinese;
    QVERIFY(chinese.load(QStringLiteral(":/chinese")));
    QCoreApplication::installTranslator(&chinese);
    QCoreApplication::sendEvent(&about, &change);
    const QString title = about.findChild<QLabel *>(QStringLiteral("lblTitle"))->text();
    // The title and date are read while the Chinese catalogue is still installed. They are checked
    // only against the English forms, not against exact Chinese texts.
    const QString chineseDate = date->text();
    QCoreApplication::removeTranslator(&chinese);
    QVERIFY(title != QStringLiteral("About") && !title.isEmpty());
    QVERIFY(chineseDate.endsWith(QStringLiteral("2019-01-19 17:00:00")));
    QVERIFY(!chineseDate.startsWith(QStringLiteral("Release")));
}

void TestCAboutDialog::window()
{
    CAboutDialog about;
    // The flags must be exactly Tool and frameless, with no others added.
    QCOMPARE(about.windowFlags(), Qt::Tool | Qt::FramelessWindowHint);
    QVERIFY(about.testAttribute(Qt::WA_TranslucentBackground));
    QCOMPARE(about.size(), QSize(481, 251));
}

void TestCAboutDialog::hiddenWidgets()
{
    CAboutDialog about;
    // The dialog is shown first, because isVisible is false for every child of a dialog that is
    // not shown.
    about.show();
    for (const char *name : {"lblCompanyName", "lblCompanyTell", "lblCompanyUrl", "btnUrl",
                             "m_pUpdateConment"}) {
        QWidget *w = about.findChild<QWidget *>(QLatin1String(name));
        QVERIFY2(w, name);
        QVERIFY2(!w->isVisible(), name);
    }
    for (const char *name : {"lblVersion", "lblReleaseDate", "lblIcon", "lblTitle", "btnCloseDialog"})
        QVERIFY2(about.findChild<QWidget *>(QLatin1String(name))->isVisible(), name);
}

void TestCAboutDialog::dragging_data()
{
    QTest::addColumn<QString>("pressedOn");
    QTest::addColumn<int>("button");
    QTest::addColumn<QPoint>("moved");
    QTest::newRow("left on background") << "widget" << int(Qt::LeftButton) << QPoint(20, 5);
    QTest::newRow("left on title bar") << "frame" << int(Qt::LeftButton) << QPoint(-12, 40);
    QTest::newRow("right on background") << "widget" << int(Qt::RightButton) << QPoint(0, 0);
    QTest::newRow("close button") << "btnCloseDialog" << int(Qt::LeftButton) << QPoint(0, 0);
}

void TestCAboutDialog::dragging()
{
    QFETCH(QString, pressedOn);
    QFETCH(int, button);
    QFETCH(QPoint, moved);

    CAboutDialog about;
    about.move(400, 300);
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    const QPoint start = about.pos();
    auto *target = about.findChild<QWidget *>(pressedOn);
    // The press lands a third of the way across and halfway down the target. A row that names a
    // missing object would crash here, since target is not checked for null.
    const QPoint at(target->width() / 3, target->height() / 2);
    QTest::mousePress(target, Qt::MouseButton(button), Qt::NoModifier, at);
    // The moves go to whichever widget took the press, as the window system does.
    QWidget *grabber = QWidget::mouseGrabber() ? QWidget::mouseGrabber() : target;
    const QPoint globalStart = target->mapToGlobal(at);
    // The move is made in two steps, half and then the whole, with the button held. For a move of
    // (20, 5), integer halving sends (10, 2) and then (20, 5).
    for (const QPoint &step : {QPoint(moved.x() / 2, moved.y() / 2), moved}) {
        const QPoint global = globalStart + step;
        QMouseEvent move(QEvent::MouseMove, grabber->mapFromGlobal(global), global, Qt::NoButton,
                         Qt::MouseButtons(button), Qt::NoModifier);
        QApplication::sendEvent(grabber, &move);
    }
    // For rows that expect no movement, an extra move of (20, 5) goes to the dialog itself, so
    // those rows also check moves that reach the dialog directly.
    if (moved.isNull()) {
        // Whatever the pointer does, the box stays.
        const QPoint global = globalStart + QPoint(20, 5);
        QMouseEvent move(QEvent::MouseMove, about.mapFromGlobal(global), global, Qt::NoButton,
                         Qt::MouseButtons(button), Qt::NoModifier);
        QApplication::sendEvent(&about, &move);
    }
    // The dialog must move by exactly the pointer's travel, and not at all for rows with a null
    // move.
    QCOMPARE(about.pos() - start, moved);
}

void TestCAboutDialog::closeHidesAndReopensInPlace()
{
    CAboutDialog about;
    about.move(300, 200);
    // The dialog is shown modal, so result() reports how the close button ended it; 0 is
    // QDialog::Rejected.
    about.setModal(true);
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    // The dialog is moved after it shows, so reopening must restore this later position, not the
    // one set before it was first shown.
    about.move(350, 260);
    const QPoint left = about.pos();
    QTest::mouseClick(about.findChild<QPushButton *>(QStringLiteral("btnCloseDialog")), Qt::LeftButton);
    // Closing hides the dialog rather than destroying it, so the same object can be shown again
    // below.
    QVERIFY(about.isHidden());
    QCOMPARE(about.result(), 0);
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    QCOMPARE(about.pos(), left);
}

// QTEST_MAIN builds the application the widgets need and runs the test slots between initTestCase
// and cleanupTestCase.
QTEST_MAIN(TestCAboutDialog)
#include "tst_caboutdialog.moc"
