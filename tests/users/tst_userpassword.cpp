// Stored passwords: the hash form names its method and never equals the
// password; a password verifies through the hash, an older plain value by
// exact equality; the stored text typed literally never opens a hashed row.

#include "users/userpassword.h"

#include "app/globals.h"

#include "programfolder.h"

#include <QtTest>

class TestUserPassword : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void hashForm();
    void verify_data();
    void verify();
    void saltMakesEachHashDifferent();
    void roundsFromSetting_data();
    void roundsFromSetting();
    void initialAdminPassword();

private:
    std::unique_ptr<ProgramFolder> m_folder;
};

void TestUserPassword::init()
{
    m_folder = std::make_unique<ProgramFolder>();
    // Points the global program folder at the temporary one, so the settings that later tests
    // write through m_folder are the ones the password code sees.
    g_strAppDir = m_folder->path();
}

void TestUserPassword::cleanup()
{
    // The global is cleared before the folder is deleted, so nothing is left holding the path of a
    // folder that no longer exists.
    g_strAppDir.clear();
    m_folder.reset();
}

void TestUserPassword::hashForm()
{
    // An explicit round count of 1000 is the floor that roundsFromSetting shows, so the stored
    // text is expected to read "pbkdf2-sha256$1000$<salt>$<digest>", which splits on '$' into four
    // parts.
    const QString stored = UserPassword::hash(QStringLiteral("vexol"), 1000);
    const QStringList parts = stored.split(QLatin1Char('$'));
    QCOMPARE(parts.size(), 4);
    QCOMPARE(parts.at(0), QStringLiteral("pbkdf2-sha256"));
    QCOMPARE(parts.at(1), QStringLiteral("1000"));
    // The salt and digest fields are Base64; they decode to 16 and 32 bytes, and 32 is the SHA-256
    // output size.
    QCOMPARE(QByteArray::fromBase64(parts.at(2).toLatin1()).size(), 16);
    QCOMPARE(QByteArray::fromBase64(parts.at(3).toLatin1()).size(), 32);
    // The password must not appear anywhere in the stored text, not even as a substring.
    QVERIFY(!stored.contains(QStringLiteral("vexol")));
    QVERIFY(UserPassword::isHashed(stored));
}

void TestUserPassword::verify_data()
{
    QTest::addColumn<QString>("stored");   // "#hash:<password>" stores the hash of <password>
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("verifies");

    // Rows whose stored text starts with "#hash:" are hashed in verify() before the check; the
    // other rows compare against the stored text as it is.
    QTest::newRow("hash, right password") << "#hash:vexol" << "vexol" << true;
    QTest::newRow("hash, wrong password") << "#hash:vexol" << "vexoL" << false;
    // verify() swaps "#stored" for the computed hash itself, so this row checks that typing the
    // stored text does not open the row.
    QTest::newRow("hash, stored text typed") << "#hash:vexol" << "#stored" << false;
    QTest::newRow("hash, empty typed") << "#hash:vexol" << "" << false;
    // The hash of an empty password still has a salt and a digest, so an empty typed password must
    // verify against it, unlike the row above.
    QTest::newRow("hash of empty, empty typed") << "#hash:" << "" << true;
    QTest::newRow("hash, non-ASCII password") << "#hash:控制室 1" << "控制室 1" << true;
    QTest::newRow("plain, exact") << "old secret" << "old secret" << true;
    QTest::newRow("plain, trailing blank") << "old secret" << "old secret " << false;
    QTest::newRow("plain, other case") << "Old secret" << "old secret" << false;
    QTest::newRow("plain empty, empty typed") << "" << "" << true;
    QTest::newRow("plain empty, typed") << "" << "x" << false;
    // Texts that look like the hash form but are not one are plain values.
    QTest::newRow("tag only") << "pbkdf2-sha256" << "pbkdf2-sha256" << true;
    // This text has all four fields, but its digest has the wrong length, so it is still a plain
    // value and matches only itself exactly.
    QTest::newRow("bad digest length") << "pbkdf2-sha256$1000$AAAAAAAAAAAAAAAAAAAAAA==$AAAA"
                                       << "pbkdf2-sha256$1000$AAAAAAAAAAAAAAAAAAAAAA==$AAAA" << true;
}

void TestUserPassword::verify()
{
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(bool, verifies);
    // "#hash:" is 6 characters long, so mid(6) is the password: "#hash:vexol" becomes
    // hash("vexol", 1000).
    if (stored.startsWith(QLatin1String("#hash:")))
        stored = UserPassword::hash(stored.mid(6), 1000);
    if (typed == QLatin1String("#stored"))
        typed = stored;
    // The typed text is the first argument and the stored text is the second.
    QCOMPARE(UserPassword::verify(typed, stored), verifies);
}

void TestUserPassword::saltMakesEachHashDifferent()
{
    // The password and round count are the same for both calls, so the difference lies in the
    // salt; each text must still verify on its own.
    const QString a = UserPassword::hash(QStringLiteral("same"), 1000);
    const QString b = UserPassword::hash(QStringLiteral("same"), 1000);
    QVERIFY(a != b);
    QVERIFY(UserPassword::verify(QStringLiteral("same"), a));
    QVERIFY(UserPassword::verify(QStringLiteral("same"), b));
}

void TestUserPassword::roundsFromSetting_data()
{
    QTest::addColumn<QVariant>("setting");   // invalid: no key
    QTest::addColumn<QString>("rounds");
    // With no key and with a non-numeric value, the default is 100000 rounds; a value below 1000
    // is raised to 1000.
    QTest::newRow("no setting: default") << QVariant() << "100000";
    QTest::newRow("setting") << QVariant(2500) << "2500";
    QTest::newRow("below the floor") << QVariant(10) << "1000";
    QTest::newRow("not a number: default") << QVariant(QStringLiteral("many")) << "100000";
}

void TestUserPassword::roundsFromSetting()
{
    QFETCH(QVariant, setting);
    QFETCH(QString, rounds);
    // The key is written only when the row supplies a value, so the "no setting" row sees a folder
    // without it.
    if (setting.isValid())
        m_folder->writeConfig(UserPassword::kHashRoundsKey, setting);
    const QString stored = UserPassword::hash(QStringLiteral("pw"));
    // Section 1 is the rounds field: "pbkdf2-sha256$2500$…" gives "2500".
    QCOMPARE(stored.section(QLatin1Char('$'), 1, 1), rounds);
}

void TestUserPassword::initialAdminPassword()
{
    // init() made a fresh folder, so no key is present yet and the built-in value applies; the
    // written key then overrides it.
    QCOMPARE(UserPassword::initialAdminPassword(), QStringLiteral("vexol"));
    m_folder->writeConfig(UserPassword::kInitialAdminPasswordKey, QStringLiteral("site-7"));
    QCOMPARE(UserPassword::initialAdminPassword(), QStringLiteral("site-7"));
}

QTEST_MAIN(TestUserPassword)
#include "tst_userpassword.moc"
