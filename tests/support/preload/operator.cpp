// Loaded into the program before its own libraries (LD_PRELOAD), the
// operator of a test: it logs in at the login window as the built-in
// administrator "ADMIN" with the password CORVEXA_OPERATOR_PASSWORD ("vexol"
// where unset), and once the file CORVEXA_OPERATOR_EXIT_WHEN stands, presses
// Exit in the main window and answers the question with Yes, as an operator
// does: the program leaves through its own exit. Every step is said on
// standard error: "operator: logged in" once the main window shows,
// "operator: pressing Exit", "operator: answering Yes".

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

void say(const char *step)
{
    std::fprintf(stderr, "operator: %s\n", step);
    std::fflush(stderr);
}

QWidget *shownWindow(const char *className)
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (window->isVisible() && window->inherits(className))
            return window;
    }
    return nullptr;
}

// Clicked from the event loop, not from inside the operator's own look: a
// click that opens a modal question runs the question's loop, where the
// operator's timer fires only when it is not inside its own slot.
void click(QWidget *window, const char *button)
{
    if (auto *found = window->findChild<QAbstractButton *>(QLatin1String(button)))
        QMetaObject::invokeMethod(found, &QAbstractButton::click, Qt::QueuedConnection);
}

class Operator : public QObject
{
public:
    Operator()
    {
        connect(&m_pace, &QTimer::timeout, this, &Operator::look);
        m_pace.start(50);
    }

private:
    enum Stage { LoggingIn, WaitingForTheWindow, WaitingToExit, Answering, Done };

    void look()
    {
        switch (m_stage) {
        case LoggingIn:
            if (QWidget *login = shownWindow("CDlgLogin")) {
                const QByteArray password = qgetenv("CORVEXA_OPERATOR_PASSWORD");
                login->findChild<QLineEdit *>(QStringLiteral("edtUserName"))->setText(QStringLiteral("ADMIN"));
                login->findChild<QLineEdit *>(QStringLiteral("edtPassword"))
                    ->setText(password.isEmpty() ? QStringLiteral("vexol") : QString::fromUtf8(password));
                m_stage = WaitingForTheWindow;
                click(login, "btnLogin");
            }
            break;
        case WaitingForTheWindow:
            if (shownWindow("Widget")) {
                say("logged in");
                m_stage = WaitingToExit;
            }
            break;
        case WaitingToExit:
            if (QWidget *window = shownWindow("Widget")) {
                if (QFileInfo::exists(qEnvironmentVariable("CORVEXA_OPERATOR_EXIT_WHEN"))) {
                    say("pressing Exit");
                    m_stage = Answering;
                    click(window, "exitButton");
                }
            }
            break;
        case Answering: {
            QWidget *box = QApplication::activeModalWidget();
            if (box && box->isVisible() && box->inherits("CDlgInputOrMessage")) {
                say("answering Yes");
                m_stage = Done;
                click(box, "btnOK");
            }
            break;
        }
        case Done:
            break;
        }
    }

    QTimer m_pace;
    Stage m_stage = LoggingIn;
};

// Made once the program's event loop runs, on its thread.
void startOperator()
{
    QTimer::singleShot(0, QCoreApplication::instance(), [] { new Operator; });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(startOperator)
