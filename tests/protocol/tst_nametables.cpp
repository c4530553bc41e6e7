// The device-vocabulary tables: resolution texts and codes (in both
// languages), card names to card-type codes with the splice-card mark, and
// the short display name of every card-type code.

#include "app/cappstatus.h"
#include "app/globals.h"
#include "protocol/cprotocolcodec.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QTranslator>
#include <QtTest>

namespace {

// Card names as the device reports them and their codes.
struct CardName
{
    // The text exactly as it appears in a device reply; the lookup is case-sensitive and does not
    // trim.
    const char *name;
    // The card-type code; the table runs from 4 to 31 and from 51 to 67, and no code lies in
    // between.
    int code;
};

// This table drives both cardTypeCode_data and displayNameDropsTheFamilyMarks, so a new card name
// added here is checked both ways.
const CardName kCardNames[] = {
    {"VGA", 4},          {"HDMI", 5},        {"DVI", 6},          {"SDI", 7},
    {"HDBaseT", 8},      {"YUV", 9},         {"YC", 10},          {"CV", 11},
    {"Fiber", 12},       {"Browse", 13},     {"DU-link", 14},     {"HDMI-4K", 15},
    {"IP", 16},          {"CVBS", 17},       {"M-HDMI", 18},      {"M-DVI", 19},
    {"M-VGA", 20},       {"M-YUV", 21},      {"M-YC", 22},        {"M-CVYC", 23},
    {"M-CV", 24},        {"M-AllCV", 25},    {"M-Fiber", 26},     {"M-HDBaseT", 27},
    {"M-RJ45", 28},      {"M-SDI", 29},      {"M-H264", 30},      {"M-VIEW", 31},
    {"PJ-DVI", 51},      {"PJ-HDMI", 52},    {"PJ-HD", 53},       {"PJ-Fiber", 54},
    {"PJ-DVI2", 55},     {"PJ-HD2", 56},     {"PJ-Fiber2", 57},   {"M-HDMI-PJ", 58},
    {"M-DVI-PJ", 59},    {"M-VGA-PJ", 60},   {"M-YUV-PJ", 61},    {"M-CVYC-PJ", 62},
    {"M-AllCV-PJ", 63},  {"M-HDBaseT-PJ", 64}, {"M-RJ45-PJ", 65}, {"M-SDI-PJ", 66},
    {"M-H264-PJ", 67},
};

// Display names by code; every other code is "unknow".
QMap<int, QString> displayNames()
{
    // Every display name is listed with all the codes that share it, for example "HDMI" for 5, 18,
    // 52 and 58; codes 17 and 31 appear in no group.
    const QList<QPair<QList<int>, QString>> groups = {
        {{4, 20, 60}, "VGA"},      {{5, 18, 52, 58}, "HDMI"}, {{6, 19, 51, 59}, "DVI"},
        {{7, 29, 66}, "SDI"},      {{8, 27, 64}, "HDBaseT"},  {{9, 21, 61}, "YUV"},
        {{10, 22}, "YC"},          {{11, 24}, "CV"},          {{12, 26, 54}, "Fiber"},
        {{13}, "Browse"},          {{14}, "DU-link"},         {{15}, "HDMI-4K"},
        {{16}, "IP"},              {{23, 62}, "CVYC"},        {{25, 63}, "AllCV"},
        {{28, 65}, "RJ45"},        {{30, 67}, "H264"},        {{53}, "HD"},
        {{55}, "DVI2"},            {{56}, "HD2"},             {{57}, "Fiber2"},
    };
    // The groups are flattened into a map keyed by code. QMap::insert replaces an existing value,
    // so a code listed twice would keep the name of its later group.
    QMap<int, QString> names;
    for (const auto &group : groups) {
        for (int code : group.first)
            names.insert(code, group.second);
    }
    return names;
}

} // namespace

class TestNameTables : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void resolution_data();
    void resolution();
    void resolutionInChinese_data();
    void resolutionInChinese();

    void cardTypeName_data();
    void cardTypeName();
    void displayNameDropsTheFamilyMarks();

    void cardTypeCode_data();
    void cardTypeCode();
    void cardTypeCodeWithoutAppStatus();

private:
    // Lives as long as the test object; only the card-type tests point g_pAppStatus at it, and
    // cleanup clears the pointer again after each function.
    CAppStatus m_status;
};

void TestNameTables::initTestCase()
{
    // Registers the compiled resources so that ":/chinese" can be loaded in resolutionInChinese.
    Q_INIT_RESOURCE(corvexa);
}

void TestNameTables::cleanup()
{
    // Tests that never set the global therefore run with no app status.
    g_pAppStatus = nullptr;
}

void TestNameTables::resolution_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("normalized");

    // Each row pairs the device's form, with the height zero-padded to four digits, with the text
    // the program shows.
    const char *const rows[][2] = {
        {"0800x0600x60Hz", "800x600x60Hz"},     {"1024x0768x60Hz", "1024x768x60Hz"},
        {"1280x0720x50Hz", "1280x720x50Hz"},    {"1280x0720x60Hz", "1280x720x60Hz"},
        {"1280x0768x60Hz", "1280x768x60Hz"},    {"1280x0800x60Hz", "1280x800x60Hz"},
        {"1280x0960x60Hz", "1280x960x60Hz"},    {"1280x1024x60Hz", "1280x1024x60Hz"},
        {"1360x0768x60Hz", "1360x768x60Hz"},    {"1366x0768x60Hz", "1366x768x60Hz"},
        {"1440x0900x60Hz", "1440x900x60Hz"},    {"1600x0900x60Hz", "1600x900x60Hz"},
        {"1600x1200x60Hz", "1600x1200x60Hz"},   {"1920x0540x50Hz", "1920x540x50Hz"},
        {"1920x0540x60Hz", "1920x540x60Hz"},    {"1920x1080x25Hz", "1920x1080x25Hz"},
        {"1920x1080x30Hz", "1920x1080x30Hz"},   {"1920x1080x50Hz", "1920x1080x50Hz"},
        {"1920x1080x60Hz", "1920x1080x60Hz"},   {"1920x1200x60Hz", "1920x1200x60Hz"},
        {"1400x1050x60Hz", "1400x1050x60Hz"},   {"2560x1080x25Hz", "2560x1080x25Hz"},
        {"2560x1080x30Hz", "2560x1080x30Hz"},   {"3840x2160x25Hz", "3840x2160x25Hz"},
        {"3840x2160x30Hz", "3840x2160x30Hz"},   {"4096x2160x25Hz", "4096x2160x25Hz"},
        {"4096x2160x30Hz", "4096x2160x30Hz"},
    };
    // Codes are given in row order starting at 3: 0800x0600x60Hz is 3, 1366x0768x60Hz is 12 and
    // 1920x0540x50Hz is 16. Reordering the rows would change every expected code.
    int code = 3;
    for (const auto &row : rows) {
        QTest::addRow("code %d", code) << QString::fromLatin1(row[0]) << code
                                       << QString::fromLatin1(row[1]);
        ++code;
    }

    QTest::newRow("no input") << "noinput" << 1 << "noinput";
    QTest::newRow("unknown") << "unknow" << 2 << "unknow";
    // Empty text gives code 0 and stays empty.
    QTest::newRow("empty") << "" << 0 << "";
    QTest::newRow("other text unchanged") << "720x576x50Hz" << 0 << "720x576x50Hz";
    // Only the padded device form is recognised; the program's own unpadded form gives 0 and is
    // left as it is.
    QTest::newRow("program form of a padded row") << "1280x720x60Hz" << 0 << "1280x720x60Hz";
    QTest::newRow("case-sensitive") << "1920x1080x60HZ" << 0 << "1920x1080x60HZ";
    // A form found inside longer text replaces the whole text with its bare normalized form.
    QTest::newRow("contained, replaced bare") << "In 1024x0768x60Hz!" << 4 << "1024x768x60Hz";
    // When two forms occur, the lower code wins regardless of position: 1920x1080x60Hz is code 21,
    // so 0800x0600x60Hz with code 3 is chosen.
    QTest::newRow("lower code first") << "1920x1080x60Hz 0800x0600x60Hz" << 3 << "800x600x60Hz";
    // Resolution forms are tried before "noinput", so code 12 wins over 1.
    QTest::newRow("forms before no input") << "noinput 1366x0768x60Hz" << 12 << "1366x768x60Hz";
    // "noinput" (1) is tried before "unknow" (2).
    QTest::newRow("no input before unknown") << "unknow noinput" << 1 << "noinput";
    QTest::newRow("no input contained") << "(noinput)" << 1 << "noinput";
}

void TestNameTables::resolution()
{
    QFETCH(QString, text);
    QFETCH(int, code);
    QFETCH(QString, normalized);
    // The call rewrites its argument in place, so both the returned code and the changed text are
    // compared.
    QCOMPARE(CProtocolCodec::normalizeResolutionText(text), code);
    QCOMPARE(text, normalized);
}

void TestNameTables::resolutionInChinese_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("normalized");
    QTest::newRow("no input") << QString::fromUtf8("无输入") << 1 << "noinput";
    QTest::newRow("unknown") << QString::fromUtf8("未知") << 2 << QString::fromUtf8("未知");
    QTest::newRow("unknown contained") << QString::fromUtf8("信号未知") << 2
                                       << QString::fromUtf8("未知");
    // With the translator installed, the English word is no longer matched and gives 0.
    QTest::newRow("English word is not the translation") << "noinput" << 0 << "noinput";
    // The device's resolution forms are not translated, so they still match.
    QTest::newRow("device forms in any language") << "1920x0540x50Hz" << 16 << "1920x540x50Hz";
}

void TestNameTables::resolutionInChinese()
{
    QFETCH(QString, text);
    QFETCH(int, code);
    QFETCH(QString, normalized);
    QTranslator chinese;
    // The translator is installed only around the call and removed before any QCOMPARE. A failing
    // compare returns from the function, and the Chinese texts would otherwise stay installed for
    // the rows and tests that follow.
    QVERIFY(chinese.load(QStringLiteral(":/chinese")));
    QCoreApplication::installTranslator(&chinese);
    const int result = CProtocolCodec::normalizeResolutionText(text);
    QCoreApplication::removeTranslator(&chinese);
    QCOMPARE(result, code);
    QCOMPARE(text, normalized);
}

void TestNameTables::cardTypeName_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("name");
    const QMap<int, QString> names = displayNames();
    // The range from -1 to 70 covers a negative code, the gap from 32 to 50 and codes above the
    // table; every code not in displayNames is expected as "unknow".
    for (int code = -1; code <= 70; ++code)
        QTest::addRow("code %d", code) << code << names.value(code, QStringLiteral("unknow"));
}

void TestNameTables::cardTypeName()
{
    QFETCH(int, code);
    QFETCH(QString, name);
    QCOMPARE(CProtocolCodec::cardTypeName(code), name);
}

void TestNameTables::displayNameDropsTheFamilyMarks()
{
    // The display name is the device's card name without "M-", "PJ-" and
    // "-PJ"; "CVBS" and "M-VIEW" have none.
    for (const CardName &card : kCardNames) {
        QString expected = QString::fromLatin1(card.name);
        // QString::remove drops every match, so both marks are removed: "M-VGA-PJ" becomes "VGA"
        // and "PJ-DVI2" becomes "DVI2".
        expected.remove(QRegularExpression(QStringLiteral("^(M-|PJ-)|-PJ$")));
        if (card.code == 17 || card.code == 31)
            expected = QStringLiteral("unknow");
        QCOMPARE(CProtocolCodec::cardTypeName(card.code), expected);
    }
}

void TestNameTables::cardTypeCode_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("spliceCard");
    for (const CardName &card : kCardNames) {
        const QString name = QString::fromLatin1(card.name);
        // A name is expected to mark a splice card when it contains "PJ-" anywhere; "M-VGA-PJ"
        // ends in "-PJ" without containing "PJ-", so it is expected to give false.
        QTest::newRow(card.name) << name << card.code << name.contains(QLatin1String("PJ-"));
    }
    // The lookup is exact: a different case or a trailing blank gives 0.
    QTest::newRow("lower case") << "hdmi" << 0 << false;
    QTest::newRow("blank after the name") << "HDMI " << 0 << false;
    QTest::newRow("empty") << "" << 0 << false;
    // The splice mark does not depend on the lookup: an unknown name with "PJ-" still marks one.
    QTest::newRow("unknown splice card still marks") << "PJ-NEW" << 0 << true;
    QTest::newRow("mark inside a name") << "XPJ-DVI" << 0 << true;
    QTest::newRow("trailing -PJ is no mark") << "M-NEW-PJ" << 0 << false;
}

void TestNameTables::cardTypeCode()
{
    QFETCH(QString, name);
    QFETCH(int, code);
    QFETCH(bool, spliceCard);
    // The flag starts false and is checked again after the lookups, so neither cardTypeCode nor
    // namesSpliceCard sets it.
    m_status.spliceCardPresent = false;
    g_pAppStatus = &m_status;
    QCOMPARE(CProtocolCodec::cardTypeCode(name), code);
    QCOMPARE(CProtocolCodec::namesSpliceCard(name), spliceCard);
    // The classification tells; what it means for the program is the
    // reply's effect.
    QVERIFY(!m_status.spliceCardPresent.load());
    // Starting from true shows that cardTypeCode does not clear the flag either.
    m_status.spliceCardPresent = true;
    CProtocolCodec::cardTypeCode(name);
    QVERIFY(m_status.spliceCardPresent.load());
}

void TestNameTables::cardTypeCodeWithoutAppStatus()
{
    g_pAppStatus = nullptr;
    // The lookup also works when no app status exists.
    QCOMPARE(CProtocolCodec::cardTypeCode(QStringLiteral("PJ-HDMI")), 52);
}

QTEST_GUILESS_MAIN(TestNameTables)
#include "tst_nametables.moc"
