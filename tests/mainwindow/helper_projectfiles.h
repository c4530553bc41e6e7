#pragma once
// For the project save, export and open tests: catches the program's message
// box among the other modal dialogs (the progress dialogs are modal too),
// answers the file dialogs, and reads files byte for byte.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

class MessageCatcher : public QObject
{
    Q_OBJECT
public:
    // Starts watching: every CDlgInputOrMessage that shows is recorded and
    // closed with its OK button.
    explicit MessageCatcher(QObject *parent = nullptr);

    int count() const { return m_count; }
    // Title of the last box, and its texts (title included) joined by "\n".
    QString lastTitle() const { return m_lastTitle; }
    QString lastText() const { return m_lastText; }

private:
    void poll();

    QTimer m_timer;
    int m_count = 0;
    QString m_lastTitle;
    QString m_lastText;
};

// Arms the next modal QFileDialog (within five seconds) to choose path and
// accept, or to cancel for an empty path; directory, when given, receives
// the folder the dialog started in.
void answerFileDialog(const QString &path, QString *directory = nullptr);

QByteArray fileBytes(const QString &path);

// Makes a file unwritable, also for root (immutable attribute), or writable
// again. False when the system does not allow it.
bool setReadOnly(const QString &path, bool readOnly);
