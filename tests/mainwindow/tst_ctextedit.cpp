// The text box's own context menu: its entries in order and what each does.

#include "app/ctextedit.h"

#include "helper_contextmenu.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QtTest>

// Each slot builds its own CTextEdit, so no selection, text or menu state carries from one row to
// the next.
class TestCTextEdit : public QObject
{
    Q_OBJECT

private slots:
    void entries();
    void actions_data();
    void actions();
};

void TestCTextEdit::entries()
{
    CTextEdit edit;
    edit.show();
    // With no entry name the run is used only to see that a menu appeared and which entries it
    // listed, in order.
    const ContextMenuRun run = chooseFromContextMenu(&edit, QString());
    QVERIFY(run.menuSeen);
    QCOMPARE(run.entries, (QStringList{"Copy", "Clear", "Select All"}));
}

void TestCTextEdit::actions_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("clipboard");
    // Copy puts the selected "OPEN" on the clipboard and leaves both the text and the selection as
    // they were.
    QTest::newRow("Copy") << "Copy" << "<#OPEN1,2>\nREPLY" << "OPEN" << "OPEN";
    // Clear empties the text and the selection; the clipboard keeps the marker set in actions().
    QTest::newRow("Clear") << "Clear" << "" << "" << "untouched";
    QTest::newRow("Select All") << "Select All" << "<#OPEN1,2>\nREPLY" << "<#OPEN1,2>\u2029REPLY"
                                << "untouched";
}

void TestCTextEdit::actions()
{
    QFETCH(QString, entry);
    QFETCH(QString, text);
    QFETCH(QString, selected);
    QFETCH(QString, clipboard);

    // The marker tells the rows that must not copy apart from Copy, whose row expects "OPEN" here
    // instead.
    QGuiApplication::clipboard()->setText(QStringLiteral("untouched"));
    CTextEdit edit;
    // Read-only, yet the Clear row still expects an empty text, so Clear must work on a read-only
    // box.
    edit.setReadOnly(true);
    edit.setPlainText(QStringLiteral("<#OPEN1,2>\nREPLY"));
    // "OPEN" selected.
    QTextCursor cursor = edit.textCursor();
    // Anchor at 2 and cursor at 6 select indices 2 to 5 of "<#OPEN1,2>", which is "OPEN".
    cursor.setPosition(2);
    cursor.setPosition(6, QTextCursor::KeepAnchor);
    edit.setTextCursor(cursor);
    edit.show();

    QVERIFY(chooseFromContextMenu(&edit, entry).chosen);
    QCOMPARE(edit.toPlainText(), text);
    QCOMPARE(edit.textCursor().selectedText(), selected);
    QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
}

QTEST_MAIN(TestCTextEdit)
#include "tst_ctextedit.moc"
