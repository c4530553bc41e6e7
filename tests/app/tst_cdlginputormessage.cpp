// The program-wide message and input box: what exec(), okPressed and
// enteredText say for every way of closing it, the empty-input refusal and
// the look of its title and buttons.

#include "app/cdlginputormessage.h"

#include "modalanswerer.h"
#include "textcontrast.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <functional>

// Action is a column type in answers_data, so it must be registered as a metatype for
// QTest::addColumn and QFETCH.
Q_DECLARE_METATYPE(ModalAnswerer::Action)

class TestCDlgInputOrMessage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void answers_data();
    void answers();
    void emptyInputStaysOpenWithHint_data();
    void emptyInputStaysOpenWithHint();
    void informationHasNoCancel();
    void titleLabel_data();
    void titleLabel();
    void dragging();
    void opensOverItsWindow_data();
    void opensOverItsWindow();
    void textsReadable();
    void windowTitle_data();
    void windowTitle();
};

void TestCDlgInputOrMessage::initTestCase()
{
    Q_INIT_RESOURCE(corvexa);
}

using Action = ModalAnswerer::Action;

// An Action that closes the box's window itself rather than pressing any of its buttons.
static Action closeWindow()
{
    return [](QWidget *dialog) { dialog->close(); };
}

// An Action that fills the line edit named lineEdit and then presses key on it. text and key are
// captured by value because the lambda runs later, while exec() is running.
static Action typeThen(const QString &text, Qt::Key key)
{
    return [text, key](QWidget *dialog) {
        auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("lineEdit"));
        // A failing QVERIFY here returns from the lambda, not from the test function.
        QVERIFY(edit);
        edit->setText(text);
        QTest::keyClick(edit, key);
    };
}

// Kind 0 is a question, 1 an input box and 2 information; any other kind behaves as an input box.
// result is what exec() returns: 0 when confirmed, 1 otherwise.
void TestCDlgInputOrMessage::answers_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("defaultText");
    QTest::addColumn<Action>("action");
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("okPressed");
    QTest::addColumn<QString>("enteredText");

    const QString yes = QStringLiteral("btnOK");
    const QString cancel = QStringLiteral("btnCancel");
    const QString close = QStringLiteral("btnClose");

    // A confirmed question still reports its default text as enteredText, although its line edit
    // is hidden; every refusal leaves enteredText empty.
    QTest::newRow("question Yes") << 0 << "dflt" << ModalAnswerer::clickObject(yes) << 0 << true << "dflt";
    QTest::newRow("question Cancel") << 0 << "dflt" << ModalAnswerer::clickObject(cancel) << 1 << false << "";
    QTest::newRow("question close button") << 0 << "dflt" << ModalAnswerer::clickObject(close) << 1 << false << "";
    QTest::newRow("question Escape") << 0 << "dflt" << ModalAnswerer::pressKey(Qt::Key_Escape) << 1 << false << "";
    QTest::newRow("question window closed") << 0 << "dflt" << closeWindow() << 1 << false << "";
    QTest::newRow("input default confirmed") << 1 << "abc" << ModalAnswerer::clickButton(QStringLiteral("Yes")) << 0 << true << "abc";
    QTest::newRow("input typed then Yes") << 1 << "" << ModalAnswerer::typeAndClick(QStringLiteral("lineEdit"), QStringLiteral("Wall 2"), QStringLiteral("Yes")) << 0 << true << "Wall 2";
    // Blanks count as content: the box accepts them and returns them untrimmed, unlike an empty
    // field.
    QTest::newRow("input blanks accepted") << 1 << "" << ModalAnswerer::typeAndClick(QString(), QStringLiteral("   "), QStringLiteral("Yes")) << 0 << true << "   ";
    QTest::newRow("input typed then Enter") << 1 << "" << typeThen(QStringLiteral("x"), Qt::Key_Return) << 0 << true << "x";
    QTest::newRow("input typed then Escape") << 1 << "abc" << typeThen(QStringLiteral("x"), Qt::Key_Escape) << 1 << false << "";
    QTest::newRow("input Cancel") << 1 << "abc" << ModalAnswerer::clickButton(QStringLiteral("Cancel")) << 1 << false << "";
    QTest::newRow("input close button") << 1 << "abc" << ModalAnswerer::clickObject(close) << 1 << false << "";
    QTest::newRow("input window closed") << 1 << "abc" << closeWindow() << 1 << false << "";
    QTest::newRow("other kind is input") << 9 << "" << ModalAnswerer::typeAndClick(QStringLiteral("lineEdit"), QStringLiteral("t"), QStringLiteral("Yes")) << 0 << true << "t";
    // An information box has nothing to enter, so enteredText stays empty even when it is
    // confirmed.
    QTest::newRow("information Yes") << 2 << "" << ModalAnswerer::clickObject(yes) << 0 << true << "";
    QTest::newRow("information Enter") << 2 << "" << ModalAnswerer::pressKey(Qt::Key_Return) << 0 << true << "";
    QTest::newRow("information close button") << 2 << "" << ModalAnswerer::clickObject(close) << 1 << false << "";
    QTest::newRow("information Escape") << 2 << "" << ModalAnswerer::pressKey(Qt::Key_Escape) << 1 << false << "";
}

// The answer is handed over before exec() because exec() blocks until the box closes.
void TestCDlgInputOrMessage::answers()
{
    QFETCH(int, kind);
    QFETCH(QString, defaultText);
    QFETCH(Action, action);

    CDlgInputOrMessage box(kind, QStringLiteral("Warning"), QStringLiteral("Go on?"), defaultText);
    ModalAnswerer answerer;
    answerer.answerWith(action);
    const int result = box.exec();

    QVERIFY(answerer.answered());
    QTEST(result, "result");
    QTEST(box.okPressed, "okPressed");
    QTEST(box.enteredText, "enteredText");
    // However it was closed, exec() leaves the box hidden.
    QVERIFY(!box.isVisible());
}

void TestCDlgInputOrMessage::emptyInputStaysOpenWithHint_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("input") << 1;
    // Like 9 in answers_data, -1 is a kind the box treats as an input box.
    QTest::newRow("other kind") << -1;
}

void TestCDlgInputOrMessage::emptyInputStaysOpenWithHint()
{
    QFETCH(int, kind);
    CDlgInputOrMessage box(kind, QStringLiteral("Information"), QStringLiteral("Name:"), QString());

    // These flags are set inside the answer and checked after exec(); their starting values make
    // the checks fail if the answer never reaches them.
    bool stayedOpen = false;
    bool okAfterRefusal = true;
    QString hint;
    bool hintVisible = false;
    bool editFocused = false;
    bool hintEmptyAtFirst = false;
    ModalAnswerer answerer;
    answerer.answerWith([&](QWidget *dialog) {
        auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("lineEdit"));
        auto *label = dialog->findChild<QLabel *>(QStringLiteral("labelHint"));
        // Without its line edit or hint label the box cannot be driven, so it is closed to let
        // exec() return, and the flags left at their failing values report the problem.
        if (!edit || !label) {
            // Checked after exec(); the box must still be closed here.
            dialog->close();
            return;
        }
        // On a loaded machine the box may get its focus a moment after it shows.
        editFocused = QTest::qWaitFor(
            [&] { return edit->hasFocus() || QApplication::focusWidget() == edit; }, 5000);
        hintEmptyAtFirst = label->text().isEmpty();
        dialog->findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
        stayedOpen = dialog->isVisible();
        // okPressed is read while exec() is still running, so it shows the state after the refusal
        // alone.
        okAfterRefusal = box.okPressed;
        hint = label->text();
        hintVisible = label->isVisible();
        // Then the operator types a name and confirms.
        edit->setText(QStringLiteral("Plan A"));
        // The second click, with text entered, closes the box and ends exec() with 0.
        dialog->findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
    });
    const int result = box.exec();

    QVERIFY(editFocused);
    QVERIFY(hintEmptyAtFirst);
    QVERIFY(stayedOpen);
    QVERIFY(!okAfterRefusal);
    QCOMPARE(hint, QStringLiteral("Please input content, cannot be empty."));
    QVERIFY(hintVisible);
    QCOMPARE(result, 0);
    QVERIFY(box.okPressed);
    QCOMPARE(box.enteredText, QStringLiteral("Plan A"));
}

void TestCDlgInputOrMessage::informationHasNoCancel()
{
    CDlgInputOrMessage info(2, QStringLiteral("Information"), QStringLiteral("Saved."), QString());
    CDlgInputOrMessage question(0, QStringLiteral("Information"), QStringLiteral("Save?"), QString());
    info.show();
    question.show();
    // Only the first box's exposure is awaited; isVisible() of the children of both boxes follows
    // from show().
    QVERIFY(QTest::qWaitForWindowExposed(&info));

    auto visibleButtons = [](QWidget *w) {
        QStringList names;
        const auto buttons = w->findChildren<QPushButton *>();
        for (QPushButton *b : buttons)
            if (b->isVisible())
                names << b->objectName();
        // Sorting keeps the comparison independent of the order of the box's children.
        names.sort();
        return names;
    };
    // An information box offers only Yes and the close button; a question adds Cancel.
    QCOMPARE(visibleButtons(&info), QStringList({"btnClose", "btnOK"}));
    QCOMPARE(visibleButtons(&question), QStringList({"btnCancel", "btnClose", "btnOK"}));
    QVERIFY(!info.findChild<QLineEdit *>()->isVisible());
    QVERIFY(!question.findChild<QLineEdit *>()->isVisible());

    // The Yes button sits left of Cancel, both at the right, inside the box.
    auto *yes = question.findChild<QPushButton *>(QStringLiteral("btnOK"));
    auto *cancel = question.findChild<QPushButton *>(QStringLiteral("btnCancel"));
    // Positions are mapped into the box's own coordinates so they can be compared with its width
    // and height.
    const QPoint yesPos = yes->mapTo(&question, QPoint());
    const QPoint cancelPos = cancel->mapTo(&question, QPoint());
    QVERIFY(yesPos.x() < cancelPos.x());
    QVERIFY(cancelPos.x() + cancel->width() <= question.width());
    QVERIFY(cancelPos.y() + cancel->height() <= question.height());
}

void TestCDlgInputOrMessage::titleLabel_data()
{
    QTest::addColumn<QString>("title");
    QTest::newRow("Information") << "Information";
    QTest::newRow("Warning") << "Warning";
    QTest::newRow("Error") << "Error";
    QTest::newRow("empty") << "";
}

void TestCDlgInputOrMessage::titleLabel()
{
    QFETCH(QString, title);
    CDlgInputOrMessage box(2, title, QStringLiteral("text"), QString());
    auto *label = box.findChild<QLabel *>(QStringLiteral("labelTitle"));
    QVERIFY(label);
    // The title label puts three spaces before the title, also when the title is empty.
    QCOMPARE(label->text(), QStringLiteral("   ") + title);
    auto *text = box.findChild<QLabel *>(QStringLiteral("labelText"));
    QVERIFY(text);
    QCOMPARE(text->text(), QStringLiteral("text"));
}

// Sends a mouse event straight to target, placed by a global point; sendEvent returns after the
// event is handled, so the box's position can be checked right away.
static void sendMouse(QWidget *target, QEvent::Type type, const QPointF &global,
                      Qt::MouseButton button, Qt::MouseButtons held)
{
    // The local position comes from the global point rounded to whole pixels, while the event
    // keeps the fractional global position.
    const QPointF local = target->mapFromGlobal(global.toPoint());
    QMouseEvent event(type, local, local, global, button, held, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

void TestCDlgInputOrMessage::dragging()
{
    CDlgInputOrMessage box(0, QStringLiteral("Information"), QStringLiteral("Move me"), QString());
    box.move(100, 100);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    const QPoint start = box.pos();
    const QPointF grip = box.mapToGlobal(QPoint(10, box.height() / 2));

    // Left button held on the box: the box follows the cursor, rounded to whole pixels.
    sendMouse(&box, QEvent::MouseButtonPress, grip, Qt::LeftButton, Qt::LeftButton);
    // A move of 30.4, 19.6 from the grip must move the box by the whole offset 30, 20.
    sendMouse(&box, QEvent::MouseMove, grip + QPointF(30.4, 19.6), Qt::NoButton, Qt::LeftButton);
    QCOMPARE(box.pos(), start + QPoint(30, 20));
    sendMouse(&box, QEvent::MouseMove, grip + QPointF(40.5, 20), Qt::NoButton, Qt::LeftButton);
    // An offset of 40.5 must move the box 41 pixels, so a half rounds up.
    QCOMPARE(box.pos(), start + QPoint(41, 20));
    sendMouse(&box, QEvent::MouseButtonRelease, grip + QPointF(40.5, 20), Qt::LeftButton, Qt::NoButton);

    // Without the left button nothing moves.
    const QPoint rest = box.pos();
    sendMouse(&box, QEvent::MouseMove, grip + QPointF(90, 90), Qt::NoButton, Qt::NoButton);
    QCOMPARE(box.pos(), rest);

    // Pressing a button disarms dragging until the next press on the box.
    emit box.findChild<QPushButton *>(QStringLiteral("btnCancel"))->pressed();
    sendMouse(&box, QEvent::MouseMove, grip + QPointF(100, 100), Qt::NoButton, Qt::LeftButton);
    QCOMPARE(box.pos(), rest);
    QVERIFY(box.isVisible());
}

void TestCDlgInputOrMessage::opensOverItsWindow_data()
{
    QTest::addColumn<QString>("parent");   // what the caller passes
    QTest::newRow("the window") << "window";
    QTest::newRow("a widget inside the window") << "widget";
    QTest::newRow("no parent, the window active") << "none";
    QTest::newRow("a hidden window, the window active") << "hidden";
}

// A box opens centred over the window it speaks for: its parent's window,
// or, where the caller names none that is shown, the window the operator
// works in. The window here is a frameless tool dialog, as the poll dialog.
void TestCDlgInputOrMessage::opensOverItsWindow()
{
    QFETCH(QString, parent);
    QDialog window;
    window.setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    window.setGeometry(150, 60, 560, 480);
    auto *inside = new QPushButton(QStringLiteral("Start"), &window);
    inside->setGeometry(460, 430, 80, 30);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The window is made active so the cases that pass no shown parent have a window to open over.
    QApplication::setActiveWindow(&window);
    // hidden is never shown, so passing it checks the fallback from a hidden parent to the active
    // window.
    QDialog hidden;
    hidden.setGeometry(0, 0, 300, 200);

    // Maps the data row to the parent passed to the box; "none" passes null.
    QWidget *given = parent == QLatin1String("window")   ? static_cast<QWidget *>(&window)
                     : parent == QLatin1String("widget") ? static_cast<QWidget *>(inside)
                     : parent == QLatin1String("hidden") ? static_cast<QWidget *>(&hidden)
                                                         : nullptr;
    CDlgInputOrMessage box(CDlgInputOrMessage::Information, QStringLiteral("Information"),
                           QStringLiteral("Please select a need round tour plan!"), QString(), given);
    QRect shownAt;
    ModalAnswerer answerer;
    // Records where the box appeared, then ends it at once with done(0) so exec() returns.
    answerer.answerWith([&shownAt](QWidget *modal) {
        shownAt = modal->frameGeometry();
        qobject_cast<QDialog *>(modal)->done(0);
    });
    box.exec();
    QVERIFY(answerer.answered());
    // The two centres may differ by at most 2 pixels, summed over x and y.
    const QPoint offset = shownAt.center() - window.frameGeometry().center();
    // On failure the message prints the box's geometry and the window's centre.
    QVERIFY2(offset.manhattanLength() <= 2,
             qPrintable(QStringLiteral("box at %1,%2 %3x%4, window centre %5,%6")
                            .arg(shownAt.x()).arg(shownAt.y()).arg(shownAt.width()).arg(shownAt.height())
                            .arg(window.frameGeometry().center().x()).arg(window.frameGeometry().center().y())));
}

// The title on the blue title bar and the message on the pale box read
// well, both as body text (4.5:1): the title as the captions of every
// dialog's title bar, white on its blue.
void TestCDlgInputOrMessage::textsReadable()
{
    CDlgInputOrMessage box(CDlgInputOrMessage::Question, QStringLiteral("Warning"),
                           QStringLiteral("Sure you want to exit the software?"), QString());
    box.move(100, 100);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    // Both labels must reach a contrast ratio of at least 4.5 against their background.
    for (const auto &[name, least] : {std::pair<const char *, double>{"labelTitle", 4.5},
                                      std::pair<const char *, double>{"labelText", 4.5}}) {
        auto *label = box.findChild<QLabel *>(QLatin1String(name));
        // The measured area is cut to the text's preferred width and never exceeds the label, so
        // empty label space to the right of the text is not measured.
        const QRect text(QPoint(0, 0), QSize(std::min(label->width(), label->sizeHint().width()), label->height()));
        const double contrast = TextContrast::of(label, text);
        QVERIFY2(contrast >= least, qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(name)).arg(contrast)));
    }
}

void TestCDlgInputOrMessage::windowTitle_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("windowTitle");
    QTest::newRow("the caller's title") << "Warning" << "Warning";
    // With an empty title the box still takes the window title Information.
    QTest::newRow("no title: still named") << "" << "Information";
}

// Window lists name the box by its title, also where the caller gave none.
void TestCDlgInputOrMessage::windowTitle()
{
    QFETCH(QString, title);
    CDlgInputOrMessage box(CDlgInputOrMessage::Information, title,
                           QStringLiteral("Open serial failed, please check and reopen."), QString());
    // The window title is compared, not the text of the title label.
    QTEST(box.windowTitle(), "windowTitle");
}

QTEST_MAIN(TestCDlgInputOrMessage)
#include "tst_cdlginputormessage.moc"
