#include "programinstance.h"

#include <QFileInfo>
#include <QProcessEnvironment>
#include <QTest>

QByteArray ProgramInstance::refusal()
{
    return QStringLiteral("Corvexa software is running, please try again！").toUtf8();
}

void ProgramInstance::addEnvironment(const QProcessEnvironment &variables)
{
    m_added.insert(variables);
}

bool ProgramInstance::start(const QString &program, const QString &folder, const QString &runtime)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(m_added);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    if (!runtime.isEmpty())
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    setProcessEnvironment(environment);
    setWorkingDirectory(folder);
    setReadChannel(QProcess::StandardError);
    QProcess::start(program, QStringList());
    return waitForStarted(10000);
}

bool ProgramInstance::waitPastTheGuard(const QString &projectFolder, int timeoutMs)
{
    return QTest::qWaitFor([&] { return QFileInfo(projectFolder).isDir() || state() != QProcess::Running; }, timeoutMs)
           && state() == QProcess::Running;
}

bool ProgramInstance::waitRefused(int timeoutMs)
{
    return QTest::qWaitFor([&] { return told().contains(refusal()) || state() != QProcess::Running; }, timeoutMs)
           && told().contains(refusal()) && state() == QProcess::Running;
}

bool ProgramInstance::waitTold(const QByteArray &text, int timeoutMs)
{
    return QTest::qWaitFor([&] { return told().contains(text) || state() != QProcess::Running; }, timeoutMs)
           && told().contains(text);
}

QByteArray ProgramInstance::told()
{
    m_told += readAllStandardError();
    return m_told;
}
