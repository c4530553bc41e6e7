// Renaming a wall button in place: by the context menu or F2, the editor's
// place over the text, Enter and focus loss taking the text, and a double
// click that is not a second press.

#include "mainwindow/cbtnscreenwall.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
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
        button->setFixedSize(90, 60);
        elsewhere = new QLineEdit;
        layout->addWidget(button);
        layout->addWidget(elsewhere);
        window.show();
        QApplication::setActiveWindow(&window);
        button->setFocus();
    }

    // Opens the editor through the context menu's only entry.
    bool renameByMenu()
    {
        bool seen = false;
        QTimer::singleShot(50, [&seen] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu)
                return;
            const auto actions = menu->actions();
            if (actions.size() != 1 || actions.first()->text() != QLatin1String("Rename(&F2)")
                || !actions.first()->shortcut().isEmpty()) {
                menu->close();
                return;
            }
            seen = true;
            menu->setActiveAction(actions.first());
            QTest::keyClick(menu, Qt::Key_Return);
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(10, 10),
                                button->mapToGlobal(QPoint(10, 10)));
        QApplication::sendEvent(button, &event);
        return seen;
    }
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
    QLineEdit *editor = f.button->nameEditor();
    if (byMenu)
        QVERIFY(f.renameByMenu());
    else
        QTest::keyClick(f.button, Qt::Key_F2);
    QVERIFY(editor->isVisible());
    QCOMPARE(editor->text(), QStringLiteral("Wall1"));
    QTRY_VERIFY(editor->hasFocus());

    editor->clear();
    QTest::keyClicks(editor, typed);
    QTest::keyClick(editor, Qt::Key_Return);
    QVERIFY(editor->isHidden());
    QCOMPARE(f.button->text(), expected);
}

void TestCBtnScreenWall::editorCoversTheText()
{
    Fixture f;
    QTest::keyClick(f.button, Qt::Key_F2);
    QCOMPARE(f.button->nameEditor()->geometry(), QRect(0, 40, 90, 20));
}

void TestCBtnScreenWall::focusElsewhereEndsTheEdit()
{
    Fixture f;
    QTest::keyClick(f.button, Qt::Key_F2);
    QLineEdit *editor = f.button->nameEditor();
    QTRY_VERIFY(editor->hasFocus());
    editor->setText(QStringLiteral("Wall East"));
    f.elsewhere->setFocus();
    QTRY_VERIFY(editor->isHidden());
    QCOMPARE(f.button->text(), QStringLiteral("Wall East"));
}

void TestCBtnScreenWall::doubleClickIsNotASecondPress()
{
    CBtnScreenWall button;
    button.resize(90, 60);
    QSignalSpy pressed(&button, &QAbstractButton::pressed);
    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(10, 10), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
    QApplication::sendEvent(&button, &dbl);
    QCOMPARE(pressed.count(), 0);
}

QTEST_MAIN(TestCBtnScreenWall)
#include "tst_cbtnscreenwall.moc"
