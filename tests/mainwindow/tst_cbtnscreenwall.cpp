// Renaming a wall button in place: by the context menu or F2, the editor's
// place over the text, Enter and focus loss taking the text, and a double
// click that is not a second press.

#include "mainwindow/cbtnscreenwall.h"

#include "helper_contextmenu.h"

#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// A wall button beside another focusable widget, in an active window.
struct Fixture
{
    QWidget window;
    CBtnScreenWall *button;
    QLineEdit *elsewhere;

    Fixture()
    {
        auto *layout = new QVBoxLayout(&window);
        button = new CBtnScreenWall;
        button->setText(QStringLiteral("Wall1"));
        // The fixed 90 by 60 size is what the editor geometry in editorCoversTheText is worked out
        // from.
        button->setFixedSize(90, 60);
        elsewhere = new QLineEdit;
        layout->addWidget(button);
        layout->addWidget(elsewhere);
        window.show();
        // activateWindow and setFocus only make requests; ready() waits until they take effect,
        // and each slot checks it before sending keys.
        window.activateWindow();
        button->setFocus();
    }
    bool ready() { return QTest::qWaitForWindowActive(&window) && button->hasFocus(); }
};

} // namespace

class TestCBtnScreenWall : public QObject
{
    Q_OBJECT

private slots:
    void editorStartsHidden();
    void rename_data();
    void rename();
    void editorCoversTheText();
    void focusElsewhereEndsTheEdit();
    void doubleClickIsNotASecondPress();
};

// A new button shows no editor until a rename starts.
void TestCBtnScreenWall::editorStartsHidden()
{
    CBtnScreenWall button;
    QVERIFY(button.nameEditor()->isHidden());
}

void TestCBtnScreenWall::rename_data()
{
    QTest::addColumn<bool>("byMenu");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::newRow("menu, new name") << true << "Lobby" << "Lobby";
    QTest::newRow("F2, new name") << false << "Hall 2" << "Hall 2";
    QTest::newRow("menu, empty name") << true << "" << "";
    QTest::newRow("F2, empty name") << false << "" << "";
}

void TestCBtnScreenWall::rename()
{
    QFETCH(bool, byMenu);
    QFETCH(QString, typed);
    QFETCH(QString, expected);

    Fixture f;
    QVERIFY(f.ready());
    QLineEdit *editor = f.button->nameEditor();
    if (byMenu) {
        // The context menu has exactly one entry and no shortcut text of its own; the & in the
        // label only marks a mnemonic.
        const ContextMenuRun run = chooseFromContextMenu(f.button, QStringLiteral("Rename(&F2)"));
        QCOMPARE(run.entries, QStringList{QStringLiteral("Rename(&F2)")});
        QCOMPARE(run.shortcuts, QStringList{QString()});
        QVERIFY(run.chosen);
        // The offscreen platform may hand activation to the menu and not
        // back; a window system gives it back to the window.
        f.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
    }
    else
        QTest::keyClick(f.button, Qt::Key_F2);
    // Both ways open the editor on the current text and move focus into it; focus can arrive late,
    // so it is polled.
    QVERIFY(editor->isVisible());
    QCOMPARE(editor->text(), QStringLiteral("Wall1"));
    QTRY_VERIFY(editor->hasFocus());

    editor->clear();
    QTest::keyClicks(editor, typed);
    QTest::keyClick(editor, Qt::Key_Return);
    // Return hides the editor and takes its text as the button's text, even an empty one, as the
    // empty rows show.
    QVERIFY(editor->isHidden());
    QCOMPARE(f.button->text(), expected);
}

void TestCBtnScreenWall::editorCoversTheText()
{
    Fixture f;
    QVERIFY(f.ready());
    QTest::keyClick(f.button, Qt::Key_F2);
    // The editor spans the full 90-pixel width and the bottom 20 pixels of the 60-high button: it
    // starts at y 40 and ends at 60.
    QCOMPARE(f.button->nameEditor()->geometry(), QRect(0, 40, 90, 20));
}

void TestCBtnScreenWall::focusElsewhereEndsTheEdit()
{
    Fixture f;
    QVERIFY(f.ready());
    QTest::keyClick(f.button, Qt::Key_F2);
    QLineEdit *editor = f.button->nameEditor();
    QTRY_VERIFY(editor->hasFocus());
    editor->setText(QStringLiteral("Wall East"));
    // Focus leaving the editor ends the edit the way Return does and keeps the typed text.
    f.elsewhere->setFocus();
    QTRY_VERIFY(editor->isHidden());
    QCOMPARE(f.button->text(), QStringLiteral("Wall East"));
}

void TestCBtnScreenWall::doubleClickIsNotASecondPress()
{
    CBtnScreenWall button;
    button.resize(90, 60);
    QSignalSpy pressed(&button, &QAbstractButton::pressed);
    // Only a double-click event is sent, with no press before it, so any pressed signal would have
    // to come from the double click alone.
    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(10, 10), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
    QApplication::sendEvent(&button, &dbl);
    QCOMPARE(pressed.count(), 0);
}

QTEST_MAIN(TestCBtnScreenWall)
#include "tst_cbtnscreenwall.moc"
