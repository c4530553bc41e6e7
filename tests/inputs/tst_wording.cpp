// The catalogues of the matrix and input dialogs: with ":/english" every
// listed source text reads as its English display text (by class context);
// with no catalogue every text reads as its source; with ":/chinese" the
// group texts read as the operator's Chinese wording.

#include <QCoreApplication>
#include <QRegularExpression>
#include <QTranslator>
#include <QtTest>

namespace {

// One expected wording. It holds the translation context under which the text is looked up, the
// source text passed to translate, and the text expected on screen. wording_data turns each row of
// the two tables into test rows.
struct Wording
{
    // Converted to Latin-1 before lookup. A lookup under any other context finds nothing and
    // yields the source unchanged.
    const char *context;
    // Converted to UTF-8 before lookup, so full-width punctuation such as "！" or "：" matches only
    // the same code points in the catalogue. Keys are case-sensitive, so "Yes" and "YES" are
    // different keys.
    const char *source;
    // The whole expected text when addressFollows is false. Otherwise it is only the prefix the
    // translation must begin with.
    const char *display;
    bool addressFollows;   // the display text ends in an example address
};

// The English catalogue's entries whose display text differs from the source.
const Wording kEnglish[] = {
    {"CSceneMatrix", "Do yout want to close all channel？", "Whether to close output channel?", false},
    {"CSceneMatrix", "Factory Setting", "Restore Factory Setting", false},
    {"CSceneMatrix", "Font Setting", "Font Settings", false},
    {"CSceneMatrix", "Group Linkage", "Partition Combination", false},
    {"CSceneMatrix", "Information", "Prompt", false},
    {"CSceneMatrix", "Merge partitions, delete overlapping partitions", "Merge partition,delete overlapping partition", false},
    {"CSceneMatrix", "New Group", "New Partition", false},
    {"CSceneMatrix", "New partition number must be greater than one, please choose again!", "Number of new partition must more than 1,please choose again!", false},
    {"CSceneMatrix", "Property", "Attribute", false},
    {"CSceneMatrix", "Signal Adjust", "Signal Adjustment", false},
    {"CSceneMatrix", "Will all output channels restore factory Settings?", "Whether restore all output channel factory settings?", false},
    {"CDlgSetText", "Change font", "Revise Font", false},
    {"CDlgSetText", "Yes", "Ok", false},
    {"CDlgSetColor", "Change background color", "Revise Background Color", false},
    {"CDlgSetColor", "Change font and color", "Revise Font Color", false},
    {"CDlgSetColor", "Current port background color", "Current Port Backgroud Color", false},
    {"CDlgSetColor", "Preview port background color", "Pre-port Background Color", false},
    {"CDlgSetColor", "Yes", "Ok", false},
    {"CBaseDlgProperty", "OutputName:", "Output-source Name:", false},
    {"CBaseDlgProperty", "Property", "Attribute", false},
    {"CBaseDlgProperty", "Resolution:", "Resolution Ratio:", false},
    {"CBaseDlgProperty", "Yes", "Ok", false},
    {"CDlgInPropery", "Input source name", "Input Source Name", false},
    {"CDlgMultiOutputProperty", "Output source name", "Output Source Name", false},
    {"CDlgCloseOutput", "Close the connect channel port below:", "Close The Following Connection Channel Port:", false},
    {"CDlgCloseOutput", "Close the ifrared port + below:", "Close The Following Infrared Forward Port:", false},
    {"CDlgCloseOutput", "Close the ifrared port - below:", "Close The Following Infrared Reverse Port:", false},
    {"CDlgCloseOutput", "Close the serial ifrared port below:", "Close The Following Serial Port Infrared Port:", false},
    {"CDlgCloseOutput", "Close the serial port + below:", "Close The Following Serial Port Forward Port:", false},
    {"CDlgCloseOutput", "Close the serial port - below:", "Close The Following Serial Port Reverse Port:", false},
    {"CDlgCloseOutput", "Close the video port below:", "Close Video Port below:", false},
    {"CDlgCloseOutput", "OutputName", "Export Souce Name", false},
    {"CDlgCloseOutput", "Yes", "Ok", false},
    {"CTreeWidgetGroup", "All the output port of the partition:\n", "All output ports of the partition:", false},
    {"CTreeWidgetGroup", "Are you sure to delete all group?", "Whether to delete all partition?", false},
    {"CTreeWidgetGroup", "Delete Group", "Delete partition", false},
    {"CTreeWidgetGroup", "Delete all group", "Delete all partition", false},
    {"CTreeWidgetGroup", "Information", "Prompt", false},
    {"CTreeWidgetGroup", "The global partition management", "Partition management use globally", false},
    {"CTreeWidgetGroup", "There does not exist the output port of:\n", "Non-exist port:", false},
    {"CTreeWidgetGroup", "Whether to remove the partition?", "Whether to delete the partition?", false},
    {"CDlgSaveGroup", "Group", "Partition", false},
    {"CDlgSaveGroup", "Group Name:", "Partition Name:", false},
    {"CDlgSaveGroup", "Group name cannot be empty！", "Partition name cannot be empty!", false},
    {"CDlgSaveGroup", "Group(%1)", "Partition(%1)", false},
    {"CDlgSaveGroup", "Information", "Prompt", false},
    {"CDlgSaveGroup", "New Group", "Create a New Partition", false},
    {"CDlgSaveGroup", "The name is a duplication name, please rename!", "Rename name already exists, please rename!", false},
    {"CDlgSaveGroup", "YES", "Ok", false},
    {"CDlgSaveGroup", "group(1)", "Partition(1)", false},
    {"CDlgSaveMergeGroup", "Group", "Partition", false},
    {"CDlgSaveMergeGroup", "Group Linkage", "Partition Combination(Randomly assigne colors)", false},
    {"CDlgSaveMergeGroup", "Group name cannot be empty!", "Partition name cannot be empty!", false},
    {"CDlgSaveMergeGroup", "GroupName:", "Partition Name", false},
    {"CDlgSaveMergeGroup", "Information", "Prompt", false},
    {"CDlgSaveMergeGroup", "The name is a duplication name ,please rename!", "Rename name has already existed,please rename it!", false},
    {"CDlgSaveMergeGroup", "Yes", "Ok", false},
    {"CDlgSaveMergeGroup", "group(%1)", "Partition(%1)", false},
    {"CDlgGroupReName", " group name cannot be empty!", "Name cannot be empty!", false},
    {"CDlgGroupReName", "Group name is a duplication name, please rename again.", "Rename name has already exist,please rename again!", false},
    {"CDlgGlobalGroupSetting", "Global group setting mode", "Global partition settings", false},
    {"CDlgGlobalGroupSetting", "Global group setting mode(the normal user cannot set)", "Global partition settings(Ordinary user login can not set)", false},
    {"CDlgGlobalGroupSetting", "Open global group   ", "Open Global Partition", false},
    {"CTreeWidgetSignal", "Active camera", "Activate camera", false},
    {"CTreeWidgetSignal", "Color setting", "Colour Setting", false},
    {"CTreeWidgetSignal", "Factory setting", "Restore factory setting", false},
    {"CTreeWidgetSignal", "HDMI setting", "HDMI input", false},
    {"CTreeWidgetSignal", "Hide all no-video input", "Hide all no video input", false},
    {"CTreeWidgetSignal", "IP card setting", "IP Card Settings", false},
    {"CTreeWidgetSignal", "Input signal charactor setting", "Input Signal Character Setting", false},
    {"CTreeWidgetSignal", "Property", "Attribute", false},
    {"CTreeWidgetSignal", "Signal adjust", "Signal Adjustment", false},
    {"CTreeWidgetSignal", "The IP address must be 4 digits and split,for example:", "The ip address  must be 4 digit,be separated with point,for example:", true},
    {"CDlgSignalAdjust", "Auto adjust", "Automatic Adjustment", false},
    {"CDlgSignalAdjust", "Auto adjust:", "Automated Adjustment:", false},
    {"CDlgSignalAdjust", "Hposition:", "Horizontal Position:", false},
    {"CDlgSignalAdjust", "Hsize:", "Horizontal Adjustment:", false},
    {"CDlgSignalAdjust", "Light:", "Brightness:", false},
    {"CDlgSignalAdjust", "Position adjust", "Position Adjustment", false},
    {"CDlgSignalAdjust", "Size adjust", "Size Adjustment", false},
    {"CDlgSignalAdjust", "Vposition:", "Vertical Position:", false},
    {"CDlgSignalAdjust", "Vsize:", "Vertical Size:", false},
    {"CDlgSignalAdjust", "acutance", "Sharpening", false},
    {"CDlgSignalAdjust", "saturation:", "Saturation", false},
    {"CDlgOutputSignalAdjust", "Auto adjust:", "Automated Adjustment:", false},
    {"CDlgOutputSignalAdjust", "Hposition", "Horizontal Position", false},
    {"CDlgOutputSignalAdjust", "Hsize", "Horizontal Size", false},
    {"CDlgOutputSignalAdjust", "Light:", "Brightness:", false},
    {"CDlgOutputSignalAdjust", "Position adjust", "Position Adjustment", false},
    {"CDlgOutputSignalAdjust", "Size adjust", "Size Adjustment", false},
    {"CDlgOutputSignalAdjust", "Vposition", "Vertical Position", false},
    {"CDlgOutputSignalAdjust", "Vsize:", "Vertical Size:", false},
    {"CDlgOutputSignalAdjust", "acutance", "Sharpening", false},
    {"CDlgInputSignalSet", "Charactor color setting", "Character Colour Settings", false},
    {"CDlgInputSignalSet", "Charactor position", "Character Position", false},
    {"CDlgInputSignalSet", "Charactor size", "Character Size", false},
    {"CDlgInputSignalSet", "Display status", "Display Status", false},
    {"CDlgInputSignalSet", "Height:", "Vertical:", false},
    {"CDlgInputSignalSet", "Input signal charactor setting", "Input Signal Character Setting", false},
    {"CDlgInputSignalSet", "Set", "Setting", false},
    {"CDlgInputSignalSet", "Width:", "Horizontal:", false},
    {"CDlgInputSignalCharInfo", "Input signal %1 charactor setting", "Input signal %1 charator setting", false},
    {"CDlgInputSignalCharInfo", "Input signal(%1)charactor set", "Input Signal(%1)Character Information Settings", false},
    {"CDlgInputSignalCharInfo", "The count of charactor cannot greater than %1.", "The count of charator cannot greater than %1.", false},
    {"CDlgInputSignalCharInfo", "charactor info", "Character Information", false},
    {"CDlgSignalTailor", "Bottom：", "Down:", false},
    {"CDlgSignalTailor", "Left：", "Left:", false},
    {"CDlgSignalTailor", "Right：", "Right:", false},
    {"CDlgSignalTailor", "Signal clip", "Signal Cliping", false},
    {"CDlgSignalTailor", "Top：", "Upper:", false},
    {"CDlgIpCardSetting", "Auto search", "Automatic Search", false},
    {"CDlgIpCardSetting", "Gateway：", "Gateway:", false},
    {"CDlgIpCardSetting", "IP address must be four digit split by point,for example:", "The ip address  must be 4 digit,be separated with point,for example:", true},
    {"CDlgIpCardSetting", "IP address：", "Local settings:", false},
    {"CDlgIpCardSetting", "IP card setting", "IP Card Settings", false},
    {"CDlgIpCardSetting", "Local setting", "Local settings", false},
    {"CDlgIpCardSetting", "MAC must be six digit split by colon,for example:ca:34:3d:85:8e:2b", "The MAC address  must be 6 digits of hexadecimal,be separated with point,for example:ca:34:3d:85:8e:2b", false},
    {"CDlgIpCardSetting", "Mac：", "Hardware Address:", false},
    {"CDlgIpCardSetting", "Mask：", "Subnetmask:", false},
    {"CDlgIpCardSetting", "Multi IP：", "Multicast:", false},
    {"CDlgIpCardSetting", "Multi Port：", "Multicast Port:", false},
    {"CDlgIpCardSetting", "Remote setting", "Remote Setting", false},
    {"CDlgIpCardSetting", "Set", "Settings", false},
    {"CDlgIpCardSetting", "Set to auto search is not need to set remote network parameter!", "No need to set remote parameter if you set into automatic search", false},
    {"CDlgIpCardSetting", "Yuntai control", "PTZ Control", false},
    {"CDlgIpCardSetting", "gateway must be four digit split by point,for example:192.168.1.1", "The gateway address  must be 4 digit,be separated with point,for example:192.168.1.1", false},
    {"CDlgIpCardSetting", "mask must be four digit split by point,for example:255.255.255.0", "The subnet address  must be 4 digit,be separated with point,for example:", true},
    {"CDlgHDMISetting", "Analog audio", "Analog Audio", false},
    {"CDlgHDMISetting", "Digital audio", "Digital Audio", false},
    {"CDlgHDMISetting", "HDMI Analog digital audio select(", "HDMI Analog Digital Audio Selection(", false},
    {"CDlgHDMISetting", "HDMI Analog to digital audio options", "HDMI Analog Digital Audio Selection", false},
    {"CDlgHDCardSetting", "HD select infrared serial input", "Choose HD Input Card Infrared Serial Port", false},
    {"CDlgHDCardSetting", "Infrared Serial Select(", "Choose Infrared Serial Port(", false},
    {"CDlgHDCardSetting", "Network infrared serial input", "Network Oral Infrared Serial Port", false},
    {"CDlgHDCardSetting", "Phoenix infrared serial input", "Phonix Infrared Serial Port", false},
    {"CDlgHDBasetSetting", "HDBaset phoenix/network infrared serial input", "HDBaset Phonix/Choose Network Infrared Serail Port", false},
    {"CDlgHDBasetSetting", "HDBaset phoenix/network infrared serial select(", "HDBaset Phonix/Choose Network Infrared Serail Port", false},
    {"CDlgHDBasetSetting", "Network infrared serial input", "Network Infrared Serial Port Input", false},
    {"CDlgHDBasetSetting", "Phoenix infrared serial input", "Phonix Infrared Serial Port Input", false},
    {"CDlgEDIDCopy", "EDID Copy", "EDID Copy Corperation", false},
    {"CDlgAddCamera", "IP address:", "IP Address:", false},
    {"CDlgAddCamera", "camera", "Camera", false},
    {"CDlgAddCamera", "gateway:", "Gateway:", false},
    {"CDlgAddCamera", "mask:", "Netmask:", false},
    {"CDlgAddCamera", "multiIP:", "Multicast:", false},
    {"CDlgAddCamera", "multiPort:", "Multicast Port:", false},
    {"CDlgAddCamera", "name:", "Name:", false},
    {"CDlgAddCamera", "password:", "Password:", false},
    {"CDlgAddCamera", "user name:", "Username:", false},
};

// The Chinese wording of the output-group texts.
const Wording kChinese[] = {
    {"CTreeWidgetGroup", "Delete Group", "删除分区", false},
    {"CTreeWidgetGroup", "Rename(F2)", "重命名(F2)", false},
    {"CTreeWidgetGroup", "Delete List", "删除列表", false},
    {"CTreeWidgetGroup", "The global partition management", "全局分区管理", false},
    {"CTreeWidgetGroup", "Delete all group", "删除所有分区", false},
    {"CTreeWidgetGroup", "Are you sure to delete all group?", "你确定要删除所有分区吗？", false},
    {"CTreeWidgetGroup", "Information", "信息", false},
    {"CTreeWidgetGroup", "All the output port of the partition:\n", "该分区的所有输出端口：", false},
    {"CTreeWidgetGroup", "There does not exist the output port of:\n", "不存在包含输出端口", false},
    {"CTreeWidgetGroup", "Whether to remove the partition?", "是否要删除该分区？", false},
    // The font family of a reset output keeps its source name in Chinese too.
    {"CTreeWidgetGroup", "song typeface", "song typeface", false},
    {"CDlgSaveGroup", "New Group", "新建分区", false},
    {"CDlgSaveGroup", "Group Name:", "分区名称：", false},
    {"CDlgSaveGroup", "group(1)", "分区(1)", false},
    {"CDlgSaveGroup", "Group", "分区", false},
    {"CDlgSaveGroup", "Group(%1)", "分区(%1)", false},
    {"CDlgSaveGroup", "YES", "确定", false},
    {"CDlgSaveGroup", "Cancel", "取消", false},
    {"CDlgSaveGroup", "Warning", "警告", false},
    {"CDlgSaveGroup", "Information", "信息", false},
    {"CDlgSaveGroup", "Group name cannot be empty！", "分区名称不能为空！", false},
    {"CDlgSaveGroup", "The name is a duplication name, please rename!", "名称重名，请重新命名！", false},
    {"CDlgSaveMergeGroup", "Group Linkage", "分区联动", false},
    {"CDlgSaveMergeGroup", "GroupName:", "分区名称：", false},
    {"CDlgSaveMergeGroup", "Group", "分区", false},
    {"CDlgSaveMergeGroup", "group(%1)", "分区(%1)", false},
    {"CDlgSaveMergeGroup", "Yes", "确定", false},
    {"CDlgSaveMergeGroup", "Cancel", "取消", false},
    {"CDlgSaveMergeGroup", "Warning", "警告", false},
    {"CDlgSaveMergeGroup", "Information", "信息", false},
    {"CDlgSaveMergeGroup", "Group name cannot be empty!", "分区名称不能为空！", false},
    {"CDlgSaveMergeGroup", "The name is a duplication name ,please rename!", "名称重名，请重新命名！", false},
    {"CDlgGroupReName", " group name cannot be empty!", "分区名不能为空！", false},
    {"CDlgGroupReName", "Group name is a duplication name, please rename again.", "分区名称已经存在,请重新命名.", false},
    {"CDlgGroupReName", "Warning", "警告", false},
    {"CDlgGlobalGroupSetting", "Global group setting mode", "全局分区设置模式", false},
    {"CDlgGlobalGroupSetting", "Global group setting mode(the normal user cannot set)", "全局分区设置模式(普通用户登录不能设置)", false},
    {"CDlgGlobalGroupSetting", "Open global group   ", "打开全局分区", false},
    {"CDlgGlobalGroupSetting", "Close", "关闭", false},
};

} // namespace

// A Qt Test case. QtTest calls initTestCase once, then calls wording once for each row that
// wording_data adds.
class TestWording : public QObject
{
    Q_OBJECT
private slots:
    // If either catalogue fails to load, QVERIFY fails this function, and QtTest then runs none of
    // the data rows.
    void initTestCase();
    // Adds two rows for each English entry and one row for each Chinese entry.
    void wording_data();
    // Installs the row's translator only around one translate call, so no catalogue stays
    // installed into the next row.
    void wording();

private:
    // Owned by the test object, so both translators outlive every install and removal that wording
    // makes.
    QTranslator m_english;
    QTranslator m_chinese;
};

void TestWording::initTestCase()
{
    // Registers the linked-in resource collection so the ":/" paths below resolve. Without it,
    // both loads would fail.
    Q_INIT_RESOURCE(corvexa);
    // load() with a ":/" path reads the compiled catalogue from the resource system. It returns
    // false if the file is absent or not a valid catalogue.
    QVERIFY(m_english.load(QStringLiteral(":/english")));
    QVERIFY(m_chinese.load(QStringLiteral(":/chinese")));
}

void TestWording::wording_data()
{
    QTest::addColumn<QString>("catalogue");
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("display");
    QTest::addColumn<bool>("addressFollows");
    // Row names join catalogue, context and source, for example "english CDlgSetText: Yes". The
    // same source text in different contexts therefore still gets distinct row names.
    for (const Wording &w : kEnglish) {
        QTest::addRow("english %s: %s", w.context, w.source)
            << "english" << w.context << w.source << w.display << w.addressFollows;
        // With no catalogue installed, translate returns the source unchanged. So this row expects
        // the source itself and forces addressFollows false, which means an exact comparison.
        QTest::addRow("none %s: %s", w.context, w.source)
            << "" << w.context << w.source << w.source << false;
    }
    // Chinese rows pass addressFollows as false, so every one of them is compared exactly.
    for (const Wording &w : kChinese)
        QTest::addRow("chinese %s: %s", w.context, w.source) << "chinese" << w.context << w.source << w.display << false;
}

void TestWording::wording()
{
    QFETCH(QString, catalogue);
    QFETCH(QString, context);
    QFETCH(QString, source);
    QFETCH(QString, display);
    QFETCH(bool, addressFollows);
    // An empty catalogue name selects no translator. That is what the no-catalogue rows rely on.
    QTranslator *translator = catalogue == QLatin1String("english") ? &m_english
        : catalogue == QLatin1String("chinese")                      ? &m_chinese
                                                                     : nullptr;
    // If installTranslator fails, QVERIFY returns from the row before any lookup.
    if (translator)
        QVERIFY(QCoreApplication::installTranslator(translator));
    // With exactly one translator installed, the result comes from that catalogue. If the
    // catalogue lacks this context and source pair, the result is the source text itself.
    const QString shown = QCoreApplication::translate(context.toLatin1().constData(), source.toUtf8().constData());
    // The translator is removed before any comparison, because a failing QCOMPARE or QVERIFY
    // returns early and would otherwise leave it installed.
    if (translator)
        QCoreApplication::removeTranslator(translator);
    // The exact-match case covers every Chinese row, every no-catalogue row and most English rows.
    if (!addressFollows) {
        QCOMPARE(shown, display);
        return;
    }
    // The failure message prints the whole translated text, so a wrong prefix can be seen in full.
    QVERIFY2(shown.startsWith(display), qPrintable(shown));
    const QString rest = shown.mid(display.size());
    QVERIFY2(rest.isEmpty() || QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+\\.\\d+$")).match(rest).hasMatch(),
             qPrintable(rest));
}

// Supplies main, which creates the application object that installTranslator and translate need,
// then runs this test object. The .moc include provides the meta-object code for Q_OBJECT, because
// the class is declared in this .cpp file.
QTEST_MAIN(TestWording)
#include "tst_wording.moc"
