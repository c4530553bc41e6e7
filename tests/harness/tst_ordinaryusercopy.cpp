// A case run in the ordinary user's copy (RUN_AS_ORDINARY_USER) ends with
// the copy's result: passed, failed, or skipped with the copy's reason;
// where .ci/run requires the cases of another user, a skip of the copy
// fails the case, naming that reason, as a case that did not run must not
// pass there. Only root runs a case in such a copy.

#include "helperprocess.h"
#include "ordinaryusercopy.h"
#include "requiredcase.h"

#include <QCoreApplication>
#include <QtTest>

#include <unistd.h>

namespace {

// Set in the environment of this program run as a stand-in for a test whose
// cases run in the copy; the copy inherits it.
const char kStandInVariable[] = "CORVEXA_ORDINARY_USER_COPY_STAND_IN";
const char kCopysReason[] = "nothing for an ordinary user to do here";

} // namespace

// The stand-in's cases: what each one does in the ordinary user's copy.
class StandIn : public QObject
{
    Q_OBJECT
private slots:
    void skipsInTheCopy()
    {
        RUN_AS_ORDINARY_USER();
        QSKIP(kCopysReason);
    }
    void passesInTheCopy()
    {
        RUN_AS_ORDINARY_USER();
        QVERIFY(::geteuid() != 0);
    }
    void failsInTheCopy()
    {
        RUN_AS_ORDINARY_USER();
        QFAIL("failed as an ordinary user");
    }
};

class TestOrdinaryUserCopy : public QObject
{
    Q_OBJECT
private slots:
    void copysResultIsTheCase_data();
    void copysResultIsTheCase();
};

void TestOrdinaryUserCopy::copysResultIsTheCase_data()
{
    QTest::addColumn<QString>("standInCase");
    QTest::addColumn<QString>("required");   // the variable's value, null: not set
    QTest::addColumn<bool>("fails");
    QTest::addColumn<QString>("result");     // the beginning of the result's line
    QTest::addColumn<QString>("told");       // what the output says
    const QString reason = QString::fromLatin1(kCopysReason);
    QTest::newRow("skipped in the copy, not required") << "skipsInTheCopy" << QString() << false << "SKIP"
                                                       << QStringLiteral("as an ordinary user: ") + reason;
    QTest::newRow("skipped in the copy, required off") << "skipsInTheCopy" << "0" << false << "SKIP"
                                                       << QStringLiteral("as an ordinary user: ") + reason;
    QTest::newRow("skipped in the copy, required") << "skipsInTheCopy" << "1" << true << "FAIL!"
                                                   << QStringLiteral("%1 is set, so this case must run, but as an "
                                                                     "ordinary user: %2")
                                                          .arg(QLatin1String(kRequireOtherUser), reason);
    QTest::newRow("passed in the copy, required") << "passesInTheCopy" << "1" << false << "PASS" << QString();
    QTest::newRow("failed in the copy") << "failsInTheCopy" << QString() << true << "FAIL!"
                                        << QStringLiteral("failed as an ordinary user");
}

void TestOrdinaryUserCopy::copysResultIsTheCase()
{
    QFETCH(QString, standInCase);
    QFETCH(QString, required);
    QFETCH(bool, fails);
    QFETCH(QString, result);
    QFETCH(QString, told);
    if (::geteuid() != 0)
        QSKIP("only root runs a case in an ordinary user's copy; this user runs it here");
    OrdinaryUserCopy user;
    if (!user.errorString().isEmpty())
        SKIP_UNLESS_REQUIRED(kRequireOtherUser,
                             QStringLiteral("no ordinary user's copy can run: %1").arg(user.errorString()));

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QLatin1String(kStandInVariable), QStringLiteral("1"));
    environment.remove(QLatin1String(kRequireOtherUser));
    if (!required.isNull())
        environment.insert(QLatin1String(kRequireOtherUser), required);
    HelperProcess standIn;
    standIn.setProcessEnvironment(environment);
    standIn.setProcessChannelMode(QProcess::MergedChannels);
    standIn.start(QCoreApplication::applicationFilePath(), {standInCase});
    QVERIFY(standIn.waitForFinished(120000));
    const QString output = QString::fromLocal8Bit(standIn.readAll());
    QCOMPARE(standIn.exitStatus(), QProcess::NormalExit);
    QVERIFY2((standIn.exitCode() != 0) == fails, qPrintable(output));
    const QRegularExpression line(QStringLiteral("^%1 +: StandIn::%2\\(\\)")
                                      .arg(QRegularExpression::escape(result), standInCase),
                                  QRegularExpression::MultilineOption);
    QVERIFY2(output.contains(line), qPrintable(output));
    QVERIFY2(output.contains(told), qPrintable(output));
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsSet(kStandInVariable)) {
        StandIn standIn;
        return QTest::qExec(&standIn, argc, argv);
    }
    TestOrdinaryUserCopy test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_ordinaryusercopy.moc"
