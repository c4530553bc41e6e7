// Every dialog the program builds has a window title, and the title is the
// dialog's caption in the language installed: window lists, task switchers
// and screen readers name it as the operator sees it. The dialogs are the
// main window with the dialogs it owns, and every dialog a view builds for
// one use. Which dialog classes there are comes from the sources: each
// class that derives from QDialog and is no other dialog's base must be
// among the dialogs checked here, so a new dialog cannot slip by untitled.

#include "helper_mainwindow.h"

#include "app/captiontitle.h"
#include "app/cdlginputormessage.h"
#include "app/cdlgopenpjtprogress.h"
#include "app/cdlgprogress.h"
#include "app/cdlgsavepjtprogress.h"
#include "inputs/cdlgaddcamera.h"
#include "inputs/cdlgedidcopy.h"
#include "inputs/cdlghdbasetsetting.h"
#include "inputs/cdlghdcardsetting.h"
#include "inputs/cdlghdmisetting.h"
#include "inputs/cdlginputsignalcharinfo.h"
#include "inputs/cdlgoutputsignaladjust.h"
#include "inputs/cdlgsignaladjust.h"
#include "inputs/cdlgsignaltailor.h"
#include "maintenance/cdlgadvancedresolutionsetting.h"
#include "maintenance/cdlgexport.h"
#include "maintenance/cdlgfirmwareupgrade.h"
#include "maintenance/cdlgfunctionextend.h"
#include "maintenance/cdlgsmoutputchannel.h"
#include "maintenance/cdlgtest.h"
#include "mainwindow/cdlgcolorboard.h"
#include "mainwindow/cdlglablescollsetting.h"
#include "mainwindow/widget.h"
#include "matrix/cdlgcloseoutput.h"
#include "matrix/cdlggrouprename.h"
#include "matrix/cdlginpropery.h"
#include "matrix/cdlgmultioutputproperty.h"
#include "matrix/cdlgoutputproperty.h"
#include "matrix/cdlgsavegroup.h"
#include "matrix/cdlgsavemergegroup.h"
#include "matrix/cdlgsetcolor.h"
#include "matrix/cdlgsettext.h"
#include "plans/cbasedlgplan.h"
#include "plans/cdlginputrename.h"
#include "plans/cdlgjointplanrename.h"
#include "plans/cdlgmatrixplanrename.h"
#include "plans/cdlgoutputrename.h"
#include "plans/cdlgsavejointplan.h"
#include "plans/cdlgsaveplan.h"
#include "programmable/cdlg_importcenterctrlpjtprocess.h"
#include "programmable/cdlgprogrammableadvancedsetting.h"
#include "splice/cdlgaddresolution.h"
#include "splice/cdlgaddresolutionsetting.h"
#include "users/cdlglogin.h"
#include "users/cdlguserlimitset.h"
#include "wall/cdlg_openwindowitemproperty.h"
#include "wall/citemopenwindow.h"

#include <QApplication>
#include <QDialog>
#include <QDirIterator>
#include <QLabel>
#include <QMap>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QTextCharFormat>
#include <QTextStream>
#include <QTranslator>
#include <QTreeWidgetItem>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

using Factory = std::function<QDialog *(QWidget *parent)>;

// The dialogs views build for one use, each as its view builds it (with the
// main window as parent here, so they go with it).
QList<QPair<const char *, Factory>> perUseDialogs()
{
    static QTreeWidgetItem cameraFolder;
    static CItemOpenWindow openWindow;
    static QTextCharFormat textFormat;
    return {
        {"CBaseDlgPlan", [](QWidget *p) { return new CBaseDlgPlan(p); }},
        {"CDlgAddCamera", [](QWidget *p) { return new CDlgAddCamera(&cameraFolder, p); }},
        {"CDlgAddResolution", [](QWidget *p) { return new CDlgAddResolution(p); }},
        {"CDlgAddResolutionSetting", [](QWidget *p) { return new CDlgAddResolutionSetting(p); }},
        {"CDlgAdvancedResolutionSetting", [](QWidget *p) { return new CDlgAdvancedResolutionSetting(p); }},
        {"CDlgCloseOutput", [](QWidget *p) { return new CDlgCloseOutput({1, 2}, {3}, p); }},
        {"CDlgColorBoard", [](QWidget *p) { return new CDlgColorBoard(p); }},
        {"CDlgEDIDCopy", [](QWidget *p) { return new CDlgEDIDCopy(p); }},
        {"CDlgExport", [](QWidget *p) { return new CDlgExport(p); }},
        {"CDlgFirmwareUpgrade", [](QWidget *p) { return new CDlgFirmwareUpgrade(p); }},
        {"CDlgFunctionExtend", [](QWidget *p) { return new CDlgFunctionExtend(p); }},
        {"CDlgGroupReName", [](QWidget *p) { return new CDlgGroupReName(p); }},
        {"CDlgHDBasetSetting", [](QWidget *p) { return new CDlgHDBasetSetting(p); }},
        {"CDlgHDCardSetting", [](QWidget *p) { return new CDlgHDCardSetting(p); }},
        {"CDlgHDMISetting", [](QWidget *p) { return new CDlgHDMISetting(p); }},
        {"CDlgInPropery", [](QWidget *p) { return new CDlgInPropery(1, p); }},
        {"CDlgInputOrMessage",
         [](QWidget *p) {
             return new CDlgInputOrMessage(CDlgInputOrMessage::Information,
                                           QCoreApplication::translate("Widget", "Information"),
                                           QStringLiteral("text"), QString(), p);
         }},
        {"CDlgInputReName", [](QWidget *p) { return new CDlgInputReName(p); }},
        {"CDlgInputSignalCharInfo", [](QWidget *p) { return new CDlgInputSignalCharInfo(p); }},
        {"CDlgJointPlanReName", [](QWidget *p) { return new CDlgJointPlanReName(p); }},
        {"CDlgLableScollSetting", [](QWidget *p) { return new CDlgLableScollSetting(p); }},
        {"CDlgLogin", [](QWidget *p) { return new CDlgLogin(p); }},
        {"CDlgMatrixPlanReName", [](QWidget *p) { return new CDlgMatrixPlanReName(p); }},
        {"CDlgMultiOutputProperty", [](QWidget *p) { return new CDlgMultiOutputProperty({1, 2}, p); }},
        {"CDlgOpenPjtProgress", [](QWidget *p) { return new CDlgOpenPjtProgress(p); }},
        {"CDlgOutputProperty", [](QWidget *p) { return new CDlgOutputProperty(1, p); }},
        {"CDlgOutputReName", [](QWidget *p) { return new CDlgOutputReName(p); }},
        {"CDlgOutputSignalAdjust", [](QWidget *p) { return new CDlgOutputSignalAdjust(1, p); }},
        {"CDlgProgrammableAdvancedSetting",
         [](QWidget *p) { return new CDlgProgrammableAdvancedSetting(p); }},
        {"CDlgProgress", [](QWidget *p) { return new CDlgProgress(p); }},
        {"CDlgSMOutputChannel", [](QWidget *p) { return new CDlgSMOutputChannel(p); }},
        {"CDlgSaveGroup", [](QWidget *p) { return new CDlgSaveGroup(p); }},
        {"CDlgSaveJointPlan", [](QWidget *p) { return new CDlgSaveJointPlan(p); }},
        {"CDlgSaveMergeGroup", [](QWidget *p) { return new CDlgSaveMergeGroup(p); }},
        {"CDlgSavePjtProgress", [](QWidget *p) { return new CDlgSavePjtProgress(p); }},
        {"CDlgSavePlan", [](QWidget *p) { return new CDlgSavePlan(p); }},
        {"CDlgSetColor",
         [](QWidget *p) {
             auto *dialog = new CDlgSetColor(p);
             dialog->initUi(2, 1);
             return dialog;
         }},
        {"CDlgSetText",
         [](QWidget *p) { return new CDlgSetText(&textFormat, QStringLiteral("Out1"), p); }},
        {"CDlgSignalAdjust", [](QWidget *p) { return new CDlgSignalAdjust(1, p); }},
        {"CDlgSignalTailor", [](QWidget *p) { return new CDlgSignalTailor(p); }},
        {"CDlgTest", [](QWidget *p) { return new CDlgTest(p); }},
        {"CDlgUserLimitSet", [](QWidget *p) { return new CDlgUserLimitSet(p); }},
        {"CDlg_ImportCenterCtrlPjtProcess",
         [](QWidget *p) { return new CDlg_ImportCenterCtrlPjtProcess(p); }},
        {"CDlg_OpenWindowItemProperty",
         [](QWidget *p) { return new CDlg_OpenWindowItemProperty(&openWindow, p); }},
    };
}

// Window titles that name no dialog: the form designer's defaults and
// names of the program's internals.
bool namesNothing(const QString &title, const QString &className)
{
    static const QStringList placeholders = {QStringLiteral("Dialog"), QString::fromUtf8("对话框"),
                                             QStringLiteral("Form"), QStringLiteral("Quorvane")};
    return title.trimmed().isEmpty() || placeholders.contains(title.trimmed()) || title == className;
}

// Dialogs titled alike in both languages: the main window and the login
// carry the program's and the product's name.
const QSet<QString> kSameInBothLanguages = {QStringLiteral("Widget"), QStringLiteral("CDlgLogin")};

// The program's dialog classes that are no other dialog's base, read from
// the headers of the sources.
QSet<QString> dialogClassesInSources()
{
    const QString sources = qEnvironmentVariable("CORVEXA_SOURCE_DIR") + QStringLiteral("/src");
    const QRegularExpression declaration(
        QStringLiteral("^class\\s+(\\w+)\\s*(?:final\\s*)?:\\s*public\\s+(\\w+)"),
        QRegularExpression::MultilineOption);
    QMap<QString, QString> baseOf;
    QDirIterator it(sources, {QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile header(it.next());
        if (!header.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(header.readAll());
        auto matches = declaration.globalMatch(text);
        while (matches.hasNext()) {
            const auto m = matches.next();
            baseOf.insert(m.captured(1), m.captured(2));
        }
    }
    const auto isDialog = [&baseOf](QString c) {
        for (int depth = 0; depth < 16 && baseOf.contains(c); ++depth) {
            c = baseOf.value(c);
            if (c == QLatin1String("QDialog"))
                return true;
        }
        return false;
    };
    QSet<QString> dialogs, bases;
    for (auto i = baseOf.cbegin(); i != baseOf.cend(); ++i) {
        if (isDialog(i.key())) {
            dialogs.insert(i.key());
            bases.insert(i.value());
        }
    }
    return dialogs - bases;
}

} // namespace

class TestDialogTitles : public QObject
{
    Q_OBJECT

private slots:
    void everyDialogClassIsChecked();
    void titledInBothLanguages();
    void ownDialogsFollowLanguageChange_data();
    void ownDialogsFollowLanguageChange();

private:
    // Every top-level dialog there is: the main window's own, and with
    // perUse also the dialogs views build for one use.
    static QList<QDialog *> dialogsOf(Widget &w, bool perUse, const QWidgetList &before);
    // Class name -> window title of each dialog, each shown as the operator
    // opens it.
    static QMap<QString, QString> titlesShown(const QList<QDialog *> &dialogs);
    // The titles of every dialog of a main window built in that language.
    static QMap<QString, QString> titlesIn(const QString &catalogue);
};

// Windows that were there before the main window was built (the full-screen
// tip of an earlier main window lives on) are not its own.
QList<QDialog *> TestDialogTitles::dialogsOf(Widget &w, bool perUse, const QWidgetList &before)
{
    if (perUse) {
        for (const auto &entry : perUseDialogs())
            entry.second(&w);
    }
    QList<QDialog *> dialogs;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        auto *dialog = qobject_cast<QDialog *>(window);
        if (dialog && !before.contains(window))
            dialogs.append(dialog);
    }
    return dialogs;
}

QMap<QString, QString> TestDialogTitles::titlesShown(const QList<QDialog *> &dialogs)
{
    QMap<QString, QString> titles;
    for (QDialog *dialog : dialogs) {
        // Opened without an event loop of their own.
        const bool modal = dialog->isModal();
        dialog->setModal(false);
        dialog->show();
        titles.insert(QString::fromLatin1(dialog->metaObject()->className()), dialog->windowTitle());
        dialog->hide();
        dialog->setModal(modal);
    }
    return titles;
}

QMap<QString, QString> TestDialogTitles::titlesIn(const QString &catalogue)
{
    const QWidgetList before = QApplication::topLevelWidgets();
    MainWindowFixture fixture(catalogue);
    fixture.login(QStringLiteral("Administrators"));
    return titlesShown(dialogsOf(fixture.widget(), true, before));
}

void TestDialogTitles::everyDialogClassIsChecked()
{
    const QSet<QString> inSources = dialogClassesInSources();
    QVERIFY2(inSources.size() > 40, "the dialog classes of the sources were not found");

    const QWidgetList before = QApplication::topLevelWidgets();
    MainWindowFixture fixture;
    QSet<QString> built;
    const QList<QDialog *> dialogs = dialogsOf(fixture.widget(), true, before);
    for (const QDialog *dialog : dialogs)
        built.insert(QString::fromLatin1(dialog->metaObject()->className()));

    QStringList unchecked = (inSources - built).values();
    unchecked.sort();
    QVERIFY2(unchecked.isEmpty(), qPrintable(QStringLiteral("dialogs not checked: ")
                                             + unchecked.join(QStringLiteral(", "))));
}

void TestDialogTitles::titledInBothLanguages()
{
    const QMap<QString, QString> english = titlesIn(QStringLiteral(":/english"));
    const QMap<QString, QString> chinese = titlesIn(QStringLiteral(":/chinese"));
    QVERIFY(english.size() > 40);
    QCOMPARE(chinese.keys(), english.keys());

    QStringList faults;
    for (auto i = english.cbegin(); i != english.cend(); ++i) {
        const QString &name = i.key();
        const QString &en = i.value();
        const QString zh = chinese.value(name);
        if (namesNothing(en, name) || namesNothing(zh, name))
            faults << QStringLiteral("%1 titled \"%2\" / \"%3\"").arg(name, en, zh);
        else if (en == zh && !kSameInBothLanguages.contains(name))
            faults << QStringLiteral("%1 titled \"%2\" in both languages").arg(name, en);
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    // Spot checks: the dialogs the operator named.
    QCOMPARE(english.value(QStringLiteral("CDlgSplice")), QStringLiteral("Splice setting"));
    QCOMPARE(chinese.value(QStringLiteral("CDlgSplice")), QString::fromUtf8("拼接设置"));
    QCOMPARE(english.value(QStringLiteral("CDlgSpliceCaptionSetting")), QStringLiteral("Splice caption setting"));
    QCOMPARE(english.value(QStringLiteral("CDlgIPSetting")), QStringLiteral("IP setting"));
    QCOMPARE(english.value(QStringLiteral("CDlgMatrixPlanSet")), QStringLiteral("Matrix plan preview mode"));
    QCOMPARE(chinese.value(QStringLiteral("CDlgMatrixPlanSet")), QString::fromUtf8("矩阵预案预览模式"));
}

void TestDialogTitles::ownDialogsFollowLanguageChange_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::newRow("English, then Chinese") << ":/english" << ":/chinese";
    QTest::newRow("Chinese, then English") << ":/chinese" << ":/english";
}

// The main window keeps its dialogs for the whole run: after a change of
// language each is titled by its caption as it reads now, and a dialog
// without a caption as one built in the new language.
void TestDialogTitles::ownDialogsFollowLanguageChange()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    const QMap<QString, QString> fresh = titlesIn(second);

    const QWidgetList before = QApplication::topLevelWidgets();
    MainWindowFixture fixture(first);
    fixture.login(QStringLiteral("Administrators"));
    const QList<QDialog *> own = dialogsOf(fixture.widget(), false, before);
    QVERIFY(own.size() > 15);
    QTranslator next;
    QVERIFY(next.load(second));
    QVERIFY(QCoreApplication::installTranslator(&next));
    QCoreApplication::processEvents();   // the change of language is posted
    QMap<QString, QString> expected;
    for (const QDialog *dialog : own) {
        const QString name = QString::fromLatin1(dialog->metaObject()->className());
        const QLabel *caption = CaptionTitle::captionOf(dialog);
        expected.insert(name, caption ? CaptionTitle::titleOf(caption->text()) : fresh.value(name));
    }
    const QMap<QString, QString> after = titlesShown(own);
    QCoreApplication::removeTranslator(&next);
    QCoreApplication::processEvents();

    QStringList faults;
    for (auto i = after.cbegin(); i != after.cend(); ++i) {
        if (namesNothing(i.value(), i.key()) || i.value() != expected.value(i.key()))
            faults << QStringLiteral("%1: \"%2\", expected \"%3\"")
                          .arg(i.key(), i.value(), expected.value(i.key()));
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    // The dialogs that set their caption again show the new language.
    QCOMPARE(after.value(QStringLiteral("CDlgSplice")), fresh.value(QStringLiteral("CDlgSplice")));
    QCOMPARE(after.value(QStringLiteral("CDlgCommandMonitor")), fresh.value(QStringLiteral("CDlgCommandMonitor")));
    QCOMPARE(after.value(QStringLiteral("CDlgMatrixPlanSet")), fresh.value(QStringLiteral("CDlgMatrixPlanSet")));
}

QTEST_MAIN(TestDialogTitles)
#include "tst_dialogtitles.moc"
