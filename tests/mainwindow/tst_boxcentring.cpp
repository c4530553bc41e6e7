// A message box over a frameless dialog opens over the middle of the dialog
// at the dialog's first opening, where the window manager really shows the
// dialog, and whole on the screen: the connection settings (an invalid IP
// address, Ok), a rename dialog (an empty name, Ok) and the poll dialog
// (Start without a device), on screens of 1366 x 768 and 1920 x 1080.
//
// A window manager frames a new window while the program goes on, so what
// the program learns of the new window's position at its showing may be
// taken while the frame is not yet where it will stand. That needs a real
// desktop: for each screen size the test runs the program (a copy of this
// test program, run with "box-over") on a display of its own, has it open
// each dialog and its box, and reads where the box and the dialog stand
// from the X server. The display's manager (tests/support/wmdisplay) frames
// each new window in the screen's top-left corner and places it where the
// program asked only once the program has handled the framing, so the
// program learns the corner at every showing, however fast or loaded the
// machine: the moment a desktop's manager leaves open by chance.
//
// The same holds for what else starts from the dialog's position: dragged
// as soon as it shows, a dialog moves from where it stands by the pointer's
// travel.
//
// With the toolkit's scaling (here QT_SCREEN_SCALE_FACTORS), the position
// the program takes from the X server is the server's place in the
// toolkit's coordinates, and taking it moves the window nowhere.
//
// The program and the test speak in lines: the test names a dialog, the
// program says "box <X id> dialog <X id>" once the box is shown; "drag"
// before the name has the dialog dragged by kDrag as soon as it shows, and
// the program says "dialog <X id>"; "place" before the name opens the
// dialog only, and the program says "dialog <X id> at <x> <y>", the
// dialog's position as the program has it; "answer" has the box answered
// and the dialog closed, and the program says "closed".

#include "mainwindow/widget.h"

#include "helper_mainwindow.h"
#include "helperprocess.h"
#include "wmdisplay.h"

#include "app/cdlginputormessage.h"
#include "app/configkeys.h"
#include "app/globals.h"
#include "link/cdlgcommunicate.h"
#include "plans/cdlginputrename.h"
#include "plans/cdlgpoll.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QSocketNotifier>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include <cstdio>
#include <functional>
#include <memory>

#include <unistd.h>

namespace {

// How far the box's centre may lie from the dialog's: halves of odd sizes.
constexpr int kCentreSlack = 3;
// How long a step of the program on the display may take on a loaded machine.
constexpr int kStepMs = 120000;
// How long a drag may take to reach the window manager on a loaded machine.
constexpr int kPlacingMs = 20000;
// The pointer's travel of a drag.
const QPoint kDrag(40, 30);

const char kChildMode[] = "box-over";
// Set to a folder, the program saves a picture of the whole screen there
// while each box is open, for a look by eye.
const char kPicturesVariable[] = "CORVEXA_BOX_PICTURES";

// ---- The program on the display -------------------------------------------

void say(const QByteArray &line)
{
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

bool shown(const QWidget *w)
{
    return w && w->isVisible() && w->windowHandle() && w->windowHandle()->isExposed();
}

struct OpenedDialog
{
    QPointer<QWidget> dialog;
    // What the operator does on the shown dialog that opens its box.
    std::function<void()> askForBox;
};

// The dialogs, each opened the operator's way.
OpenedDialog openConnectSettings(Widget &w)
{
    CDlgCommunicate *settings = w.dlgCommunicate();
    w.findChild<QAbstractButton *>(QStringLiteral("communicationButton"))->click();
    return {settings, [settings] {
                settings->findChild<QLineEdit *>(QStringLiteral("edtAdviceIPAddress"))
                    ->setText(QStringLiteral("300.1.1.1"));
                settings->findChild<QAbstractButton *>(QStringLiteral("btnNetMonitorOK"))->click();
            }};
}

OpenedDialog openRename(Widget &w)
{
    // Built as the input tree builds it, for one use.
    auto *rename = new CDlgInputReName(&w);
    rename->setAttribute(Qt::WA_DeleteOnClose);
    QTimer::singleShot(0, rename, [rename] { rename->exec(); });
    return {rename, [rename] {
                rename->nameEdit()->clear();
                rename->okButton()->click();
            }};
}

OpenedDialog openPoll(Widget &w)
{
    g_bConnected = false;
    w.findChild<QAbstractButton *>(QStringLiteral("btnPollMatrixPlan"))->click();
    CDlgPoll *poll = w.getPollDialog();
    return {poll, [poll] { poll->findChild<QAbstractButton *>(QStringLiteral("m_pBtnBeginOrStop"))->click(); }};
}

const struct
{
    const char *name;
    OpenedDialog (*open)(Widget &w);
} kDialogs[] = {{"connect", openConnectSettings}, {"rename", openRename}, {"poll", openPoll}};

OpenedDialog openDialog(Widget &w, const QByteArray &name)
{
    for (const auto &dialog : kDialogs) {
        if (name == dialog.name)
            return dialog.open(w);
    }
    return {};
}

void savePicture(const QByteArray &dialog)
{
    const QByteArray folder = qgetenv(kPicturesVariable);
    QScreen *screen = QGuiApplication::primaryScreen();
    if (folder.isEmpty() || !screen)
        return;
    const QString name = QStringLiteral("%1-%2x%3.png")
                             .arg(QString::fromLatin1(dialog))
                             .arg(screen->size().width())
                             .arg(screen->size().height());
    screen->grabWindow(0).save(QDir(QString::fromLocal8Bit(folder)).filePath(name));
}

// The program's side: the main window over the whole screen, as the login
// shows it maximised, and the dialogs the test names.
class Operator : public QObject
{
public:
    explicit Operator(Widget &w) : m_widget(w)
    {
        m_poll.setInterval(20);
        connect(&m_poll, &QTimer::timeout, this, &Operator::step);
        connect(&m_input, &QSocketNotifier::activated, this, &Operator::readInput);
    }

private:
    enum Stage { Idle, Opening, Asking, Closing };

    void readInput()
    {
        char chunk[256];
        const ssize_t n = ::read(STDIN_FILENO, chunk, sizeof(chunk));
        if (n <= 0) {
            m_input.setEnabled(false);
            QCoreApplication::exit(0);
            return;
        }
        m_pending.append(chunk, int(n));
        int end;
        while ((end = m_pending.indexOf('\n')) >= 0) {
            const QByteArray line = m_pending.left(end).trimmed();
            m_pending.remove(0, end + 1);
            command(line);
        }
    }

    void command(const QByteArray &line)
    {
        if (line == "answer") {
            if (m_box)
                m_box->findChild<QAbstractButton *>(QStringLiteral("btnOK"))->click();
            m_stage = Closing;
            return;
        }
        m_dragOnly = line.startsWith("drag ");
        m_placeOnly = line.startsWith("place ");
        m_name = m_dragOnly || m_placeOnly ? line.mid(line.indexOf(' ') + 1) : line;
        m_opened = openDialog(m_widget, m_name);
        if (!m_opened.dialog) {
            say("no dialog " + line);
            return;
        }
        m_stage = Opening;
        m_poll.start();
    }

    // A left press on the dialog's background, a move by kDrag with the
    // button held, the release.
    void drag()
    {
        QWidget *dialog = m_opened.dialog;
        if (!dialog)
            return;
        const QPoint local(4, 4);
        const QPoint start(500, 500);
        QMouseEvent press(QEvent::MouseButtonPress, local, start, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(dialog, &press);
        QMouseEvent move(QEvent::MouseMove, local + kDrag, start + kDrag, Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(dialog, &move);
        QMouseEvent release(QEvent::MouseButtonRelease, local + kDrag, start + kDrag, Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(dialog, &release);
    }

    void step()
    {
        switch (m_stage) {
        case Opening:
            // The operator answers or drags the dialog once it is on the
            // screen.
            if (shown(m_opened.dialog) && m_dragOnly) {
                m_stage = Idle;
                drag();
                say("dialog " + QByteArray::number(quint64(m_opened.dialog->winId())));
            } else if (shown(m_opened.dialog) && m_placeOnly) {
                m_stage = Idle;
                const QPoint at = m_opened.dialog->geometry().topLeft();
                say("dialog " + QByteArray::number(quint64(m_opened.dialog->winId())) + " at "
                    + QByteArray::number(at.x()) + ' ' + QByteArray::number(at.y()));
            } else if (shown(m_opened.dialog)) {
                m_stage = Asking;
                // The box runs its own event loop, in which this timer, still
                // busy with this call, would not fire.
                QTimer::singleShot(0, this, m_opened.askForBox);
            }
            break;
        case Asking:
            if (auto *box = qobject_cast<CDlgInputOrMessage *>(QApplication::activeModalWidget());
                shown(box) && m_opened.dialog) {
                m_box = box;
                m_stage = Idle;
                savePicture(m_name);
                say("box " + QByteArray::number(quint64(box->winId())) + " dialog "
                    + QByteArray::number(quint64(m_opened.dialog->winId())));
            }
            break;
        case Closing:
            if (m_box)
                break;
            if (m_opened.dialog && m_opened.dialog->isVisible()) {
                m_opened.dialog->close();
                break;
            }
            m_stage = Idle;
            m_poll.stop();
            say("closed");
            break;
        case Idle:
            break;
        }
    }

    Widget &m_widget;
    QTimer m_poll;
    QSocketNotifier m_input{STDIN_FILENO, QSocketNotifier::Read};
    QByteArray m_pending;
    Stage m_stage = Idle;
    QByteArray m_name;
    bool m_dragOnly = false;
    bool m_placeOnly = false;
    OpenedDialog m_opened;
    QPointer<CDlgInputOrMessage> m_box;
};

int runProgram(int argc, char *argv[])
{
    QApplication app(argc, argv);
    MainWindowFixture fixture;
    fixture.folder().writeConfig(ConfigKey::ConnectType, true);
    fixture.rebuild();
    fixture.login(QStringLiteral("Administrators"));
    Widget &w = fixture.widget();
    // The display's manager does not maximise: the window takes the screen.
    const QRect desktop = QGuiApplication::primaryScreen()->availableGeometry();
    w.setGeometry(desktop);
    w.show();
    if (!QTest::qWaitFor([&] { return shown(&w) && w.geometry() == desktop; }, kStepMs)) {
        qWarning() << "the main window does not cover the screen:" << w.geometry() << "on" << desktop;
        return 2;
    }
    Operator person(w);
    say("ready");
    return app.exec();
}

// ---- The test's side ------------------------------------------------------

QPoint twiceTheCentre(const QRect &r)
{
    return r.topLeft() * 2 + QPoint(r.width(), r.height());
}

QString described(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The program on a display of one screen size.
struct Session
{
    QSize screen;
    QByteArray scaleFactors; // QT_SCREEN_SCALE_FACTORS of the program, if any
    WindowManagerDisplay display;
    HelperProcess program;
};

} // namespace

class TestBoxCentring : public QObject
{
    Q_OBJECT
private slots:
    void boxOverDialogAtFirstOpening_data();
    void boxOverDialogAtFirstOpening();
    void dragFromWhereItStands_data();
    void dragFromWhereItStands();
    void serverPlaceUnderScaling_data();
    void serverPlaceUnderScaling();
    void cleanup();
    void cleanupTestCase();

private:
    // The session of the screen size, started when it is not running yet.
    Session *session(const QSize &screen, const QByteArray &scaleFactors = QByteArray());
    // Ends the program and its display; false when the program did not end well.
    bool endSession();
    QByteArray readLine(int timeoutMs);

    std::unique_ptr<Session> m_session;
};

QByteArray TestBoxCentring::readLine(int timeoutMs)
{
    HelperProcess &program = m_session->program;
    QByteArray line;
    const bool said = QTest::qWaitFor(
        [&] {
            if (program.canReadLine())
                line = program.readLine().trimmed();
            return !line.isEmpty() || program.state() == QProcess::NotRunning;
        },
        timeoutMs);
    return said ? line : QByteArray();
}

bool TestBoxCentring::endSession()
{
    if (!m_session)
        return true;
    HelperProcess &program = m_session->program;
    program.closeWriteChannel();
    const bool ended = program.waitForFinished(kStepMs) && program.exitStatus() == QProcess::NormalExit
                       && program.exitCode() == 0;
    m_session.reset();
    return ended;
}

Session *TestBoxCentring::session(const QSize &screen, const QByteArray &scaleFactors)
{
    if (m_session && m_session->screen == screen && m_session->scaleFactors == scaleFactors)
        return m_session.get();
    if (!endSession())
        qWarning("the program on the last display did not end well");
    m_session = std::make_unique<Session>();
    m_session->screen = screen;
    m_session->scaleFactors = scaleFactors;
    if (!m_session->display.start(screen)) {
        qWarning("%s", qPrintable(m_session->display.error()));
        m_session.reset();
        return nullptr;
    }
    HelperProcess &program = m_session->program;
    QProcessEnvironment environment = m_session->display.environment();
    if (!scaleFactors.isEmpty())
        environment.insert(QStringLiteral("QT_SCREEN_SCALE_FACTORS"), QString::fromLatin1(scaleFactors));
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(QCoreApplication::applicationFilePath(), {QLatin1String(kChildMode)});
    if (readLine(kStepMs) != "ready") {
        qWarning("the program did not come up on the display");
        m_session.reset();
        return nullptr;
    }
    return m_session.get();
}

void TestBoxCentring::boxOverDialogAtFirstOpening_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QByteArray>("dialog");
    // The rows of one screen size follow each other: they share its program.
    for (const QSize screen : {QSize(1366, 768), QSize(1920, 1080)}) {
        for (const auto &dialog : kDialogs) {
            QTest::addRow("%s %dx%d", dialog.name, screen.width(), screen.height())
                << screen << QByteArray(dialog.name);
        }
    }
}

void TestBoxCentring::boxOverDialogAtFirstOpening()
{
    QFETCH(QSize, screen);
    QFETCH(QByteArray, dialog);
    Session *s = session(screen);
    QVERIFY2(s, "no program on a display with a window manager");

    s->program.write(dialog + '\n');
    const QByteArray line = readLine(kStepMs);
    const QList<QByteArray> words = line.split(' ');
    QVERIFY2(words.size() == 4 && words.at(0) == "box" && words.at(2) == "dialog",
             line.isEmpty() ? "the box did not open" : line.constData());

    // The program says so once the box shows: the manager has placed both
    // windows, and they stay where they stand.
    const WindowManagerDisplay::Window box = s->display.window(words.at(1).toULongLong());
    const WindowManagerDisplay::Window under = s->display.window(words.at(3).toULongLong());
    const QPoint offset = twiceTheCentre(box.area) - twiceTheCentre(under.area);
    const bool centred = box.viewable && under.viewable && qAbs(offset.x()) <= 2 * kCentreSlack
                         && qAbs(offset.y()) <= 2 * kCentreSlack;
    const QString where = QStringLiteral("box %1 over the dialog at %2")
                              .arg(described(box.area), described(under.area));
    QVERIFY2(centred, qPrintable(where));
    QVERIFY2(QRect(QPoint(0, 0), screen).contains(box.area), qPrintable(where));

    s->program.write("answer\n");
    QCOMPARE(readLine(kStepMs), QByteArray("closed"));
}

void TestBoxCentring::dragFromWhereItStands_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QByteArray>("dialog");
    for (const char *dialog : {"connect", "rename", "poll"})
        QTest::addRow("%s", dialog) << QSize(1366, 768) << QByteArray(dialog);
}

void TestBoxCentring::dragFromWhereItStands()
{
    QFETCH(QSize, screen);
    QFETCH(QByteArray, dialog);
    Session *s = session(screen);
    QVERIFY2(s, "no program on a display with a window manager");

    s->program.write("drag " + dialog + '\n');
    const QList<QByteArray> words = readLine(kStepMs).split(' ');
    QVERIFY2(words.size() == 2 && words.at(0) == "dialog", "the dialog did not open");
    const quint64 id = words.at(1).toULongLong();
    QPoint placed;
    QVERIFY2(s->display.placement(id, &placed), "the window manager has not placed the dialog");

    // The drag reaches the manager a moment after the program made it.
    WindowManagerDisplay::Window after;
    const bool moved = QTest::qWaitFor(
        [&] {
            after = s->display.window(id);
            return after.viewable && after.area.topLeft() != placed;
        },
        kPlacingMs);
    const QPoint expected = placed + kDrag;
    QVERIFY2(moved && after.area.topLeft() == expected,
             qPrintable(QStringLiteral("placed at %1,%2 and dragged to %3, not to %4,%5")
                            .arg(placed.x())
                            .arg(placed.y())
                            .arg(described(after.area))
                            .arg(expected.x())
                            .arg(expected.y())));

    s->program.write("answer\n");
    QCOMPARE(readLine(kStepMs), QByteArray("closed"));
}

void TestBoxCentring::serverPlaceUnderScaling_data()
{
    QTest::addColumn<QByteArray>("dialog");
    for (const char *dialog : {"connect", "rename", "poll"})
        QTest::addRow("%s", dialog) << QByteArray(dialog);
}

void TestBoxCentring::serverPlaceUnderScaling()
{
    QFETCH(QByteArray, dialog);
    // One screen at (0, 0), scaled by 1.25: 1536 x 864 of the toolkit's pixels.
    Session *s = session(QSize(1920, 1080), "1.25");
    QVERIFY2(s, "no program on a display with a window manager");

    s->program.write("place " + dialog + '\n');
    const QByteArray line = readLine(kStepMs);
    const QList<QByteArray> words = line.split(' ');
    QVERIFY2(words.size() == 5 && words.at(0) == "dialog" && words.at(2) == "at",
             line.isEmpty() ? "the dialog did not open" : line.constData());
    const quint64 id = words.at(1).toULongLong();
    const QPoint toolkit(words.at(3).toInt(), words.at(4).toInt());
    QPoint placed;
    QVERIFY2(s->display.placement(id, &placed), "the window manager has not placed the dialog");

    // Where the server has it, in the toolkit's coordinates: a fifth less.
    const WindowManagerDisplay::Window server = s->display.window(id);
    QVERIFY(server.viewable);
    QCOMPARE(toolkit, QPoint(qRound(server.area.x() / 1.25), qRound(server.area.y() / 1.25)));
    // Taking the server's place moved the dialog nowhere.
    QCOMPARE(server.area.topLeft(), placed);

    s->program.write("answer\n");
    QCOMPARE(readLine(kStepMs), QByteArray("closed"));
}

void TestBoxCentring::cleanup()
{
    // A row that failed may leave its box open: the next row starts afresh.
    if (QTest::currentTestFailed())
        m_session.reset();
}

void TestBoxCentring::cleanupTestCase()
{
    QVERIFY2(endSession(), "the program did not end well");
}

int main(int argc, char *argv[])
{
    if (argc == 2 && qstrcmp(argv[1], kChildMode) == 0)
        return runProgram(argc, argv);
    QApplication app(argc, argv);
    TestBoxCentring test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_boxcentring.moc"
