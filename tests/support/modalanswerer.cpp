/*
 * Answers a modal dialog from a test by polling: answerWith stores an action and starts a 10 ms
 * timer, and each tick of poll looks for a visible active modal widget. Because the timer fires
 * from the event loop, it also fires inside the nested loop of a dialog's exec(), so the action
 * runs while that dialog waits. On a hit the timer stops, the dialog's label texts are kept and
 * the action runs once; otherwise the ticks count the timeout down. The static builders return
 * ready-made actions.
 */
#include "modalanswerer.h"

#include "filedialoganswer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

ModalAnswerer::ModalAnswerer(QObject *parent) : QObject(parent)
{
    // The interval is also the step of the countdown in poll: a timeout of 5000 ms allows about
    // 500 ticks.
    m_timer.setInterval(10);
    connect(&m_timer, &QTimer::timeout, this, &ModalAnswerer::poll);
}

// Each arming clears the results of the last one, so answered(), timedOut() and seenText() speak
// only of this arming.
void ModalAnswerer::answerWith(Action action, int timeoutMs)
{
    m_action = std::move(action);
    m_remainingMs = timeoutMs;
    m_answered = false;
    m_timedOut = false;
    m_seenText.clear();
    m_timer.start();
}

void ModalAnswerer::poll()
{
    QWidget *modal = QApplication::activeModalWidget();
    if (modal && modal->isVisible()) {
        m_timer.stop();
        m_seenText = labelTexts(modal);
        m_answered = true;
        // The action is moved out before it runs, so it can run only once, and an action that arms
        // the answerer again does not replace the callable that is running.
        Action action = std::move(m_action);
        action(modal);
        return;
    }
    // The countdown counts ticks, not clock time: ticks delayed by a busy event loop stretch the
    // real wait.
    m_remainingMs -= m_timer.interval();
    if (m_remainingMs <= 0) {
        m_timer.stop();
        m_timedOut = true;
    }
}

QString ModalAnswerer::labelTexts(QWidget *w)
{
    QStringList texts;
    // The search is recursive, so labels in nested widgets count too; empty labels are left out.
    const auto labels = w->findChildren<QLabel *>();
    for (QLabel *l : labels)
        if (!l->text().isEmpty())
            texts << l->text();
    return texts.join(QLatin1Char('\n'));
}

ModalAnswerer::Action ModalAnswerer::clickButton(const QString &text)
{
    return [text](QWidget *dialog) {
        const auto buttons = dialog->findChildren<QAbstractButton *>();
        for (QAbstractButton *b : buttons) {
            // Hidden buttons with the same text are passed over. With no match only a warning is
            // printed, and answered() still reads true.
            if (b->text() == text && b->isVisible()) {
                b->click();
                return;
            }
        }
        qWarning("ModalAnswerer: no button \"%s\"", qPrintable(text));
    };
}

ModalAnswerer::Action ModalAnswerer::clickObject(const QString &objectName)
{
    return [objectName](QWidget *dialog) {
        // Found by object name at any depth, whatever its text or visibility.
        if (auto *b = dialog->findChild<QAbstractButton *>(objectName)) {
            b->click();
            return;
        }
        qWarning("ModalAnswerer: no button named \"%s\"", qPrintable(objectName));
    };
}

ModalAnswerer::Action ModalAnswerer::pressKey(Qt::Key key)
{
    return [key](QWidget *dialog) { QTest::keyClick(dialog, key); };
}

ModalAnswerer::Action ModalAnswerer::chooseFile(const QString &path)
{
    return [path](QWidget *dialog) { FileDialogAnswer::chooseOrFail(dialog, path); };
}

ModalAnswerer::Action ModalAnswerer::typeAndClick(const QString &objectNameOfEdit,
                                                  const QString &text, const QString &buttonText)
{
    return [=](QWidget *dialog) {
        // An empty name takes the first line edit found; with no edit the text is dropped and the
        // button is still clicked.
        QLineEdit *edit = objectNameOfEdit.isEmpty() ? dialog->findChild<QLineEdit *>()
                                                     : dialog->findChild<QLineEdit *>(objectNameOfEdit);
        if (edit)
            edit->setText(text);
        clickButton(buttonText)(dialog);
    };
}
