#pragma once
// Answers the program's modal boxes from a test: the action runs on the next
// modal dialog that opens, while its exec() is running.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>

class ModalAnswerer : public QObject
{
    Q_OBJECT
public:
    using Action = std::function<void(QWidget *dialog)>;

    explicit ModalAnswerer(QObject *parent = nullptr);

    // Arms the answerer: the next modal widget that is not ignoreThis gets action.
    void answerWith(Action action, int timeoutMs = 5000);
    bool answered() const { return m_answered; }
    bool timedOut() const { return m_timedOut; }
    // The text labels of the dialog that was answered, joined by "\n" (read before the answer).
    QString seenText() const { return m_seenText; }

    // Common answers.
    static Action clickButton(const QString &text);      // a push button with that text
    static Action clickObject(const QString &objectName); // any button by object name
    static Action pressKey(Qt::Key key);                  // a key press on the dialog
    // A file dialog takes path (FileDialogAnswer::chooseOrFail: a fault fails the test).
    static Action chooseFile(const QString &path);
    static Action typeAndClick(const QString &objectNameOfEdit, const QString &text,
                               const QString &buttonText);

    // All visible label texts of a widget, joined by "\n".
    static QString labelTexts(QWidget *w);

private:
    void poll();

    QTimer m_timer;
    Action m_action;
    int m_remainingMs = 0;
    bool m_answered = false;
    bool m_timedOut = false;
    QString m_seenText;
};
