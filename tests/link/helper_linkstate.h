#pragma once
// For the tests of the clients and the connection dialog: a program folder
// that is also the working directory (the analysis thread logs there), the
// state record, and a recorder of what the link layer tells the main window.

#include "programfolder.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

// The link title for a state word: "Mireltra Switchers V1.0.22(05) " + word.
QString linkTitle(const QString &stateWord);

// A fresh program folder as g_strAppDir and working directory, a state record,
// no links in the send facade and the link globals at their start values.
// Everything is put back when it goes.
class LinkEnvironment
{
public:
    LinkEnvironment();
    ~LinkEnvironment();
    ProgramFolder folder;

private:
    QString m_oldDir;
    QString m_oldAppDir;
};

// Records every signal of CLinkNotifier.
class LinkStateRecorder : public QObject
{
public:
    LinkStateRecorder();
    QStringList titles;
    QList<bool> buttons;
    QList<int> cardTypes;
    QStringList messages;
    QList<QByteArray> shownChunks;
    int clearOutputNumbers = 0;
    int stopAllVideos = 0;
    QList<int> replayPorts;
    int connectRequests = 0;
};
