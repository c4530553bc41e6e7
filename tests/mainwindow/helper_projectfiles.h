#pragma once
// For the project save, export and open tests: catches the program's message
// box among the other modal dialogs (the progress dialogs are modal too),
// answers the file dialogs, and reads files byte for byte.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

class MessageCatcher : public QObject
{
    Q_OBJECT
public:
    // Starts watching: every CDlgInputOrMessage that shows is recorded and
    // answered. The boxes in turn take answers ("yes" for OK, anything else
    // for Cancel); those beyond them are closed with their OK button.
    explicit MessageCatcher(QStringList answers = {}, QObject *parent = nullptr);

    int count() const { return m_texts.size(); }
    // Title of the last box, and its texts (title included) joined by "\n".
    QString lastTitle() const { return m_lastTitle; }
    QString lastText() const { return m_texts.value(m_texts.size() - 1); }
    // The texts of every box so far, in order.
    QStringList texts() const { return m_texts; }

private:
    void poll();

    QTimer m_timer;
    QStringList m_answers;
    QStringList m_texts;
    QString m_lastTitle;
};

// Arms the next modal QFileDialog (within five seconds) to choose path and
// accept, or to cancel for an empty path; directory, when given, receives
// the folder the dialog started in.
void answerFileDialog(const QString &path, QString *directory = nullptr);

QByteArray fileBytes(const QString &path);

// Makes a file unwritable, also for root (immutable attribute), or writable
// again. False when the system does not allow it.
bool setReadOnly(const QString &path, bool readOnly);
