/*
 * Gives tests three views of the program's dialogs. perUse() pairs class names with factories that
 * each build one such dialog on a given parent. of() can build all of them on the window, then
 * gathers every QDialog window that is not in the caller's before snapshot. classesInSources()
 * scans the program's headers for classes derived from QDialog and keeps only the leaves. The
 * names in perUse() are written exactly as the class names, so they can be set against the names
 * the scan finds.
 */
#include "helper_dialogs.h"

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
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QTextCharFormat>
#include <QTreeWidgetItem>

namespace ProgramDialogs {

QList<QPair<const char *, Factory>> perUse()
{
    // Some dialogs take the address of an item, a window or a format. These function statics are
    // built on the first call and live until the program exits, so those pointers stay valid after
    // perUse() returns and across later calls.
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
             // The title is translated in the "Widget" context, and the text is fixed, so the
             // dialog can be built without a real message.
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
             // This entry is the only one that calls a method on the dialog before returning it.
             // The caller gets it after initUi(2, 1) has run.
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

// perUseToo builds one dialog from each factory with the window as parent. The returned pointers
// are dropped here and found again through the list of windows below.
QList<QDialog *> of(Widget &w, bool perUseToo, const QWidgetList &before)
{
    if (perUseToo) {
        for (const auto &entry : perUse())
            entry.second(&w);
    }
    QList<QDialog *> dialogs;
    // A parented QDialog is still a window, so it appears among the top-level widgets. Anything
    // already listed in before is skipped, so only dialogs opened since that snapshot are
    // returned.
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        auto *dialog = qobject_cast<QDialog *>(window);
        if (dialog && !before.contains(window))
            dialogs.append(dialog);
    }
    return dialogs;
}

QSet<QString> classesInSources()
{
    // The headers are read from the src folder under CORVEXA_SOURCE_DIR.
    const QString sources = qEnvironmentVariable("CORVEXA_SOURCE_DIR") + QStringLiteral("/src");
    // The pattern matches a line that starts with "class Name : public Base", with an optional
    // final. It records only the first base that follows the colon, so a line such as "class
    // CDlgTest : public QDialog" maps CDlgTest to QDialog. Declarations with a macro, a non-public
    // first base or a line break before the colon are not matched.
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
            // If two headers declare the same name, QMap::insert keeps the one read last.
            baseOf.insert(m.captured(1), m.captured(2));
        }
    }
    // Walks up the recorded bases and returns true once it reaches QDialog. Given A : public B and
    // B : public QDialog, A reaches QDialog on its second step. The walk stops at a class with no
    // recorded base, and the cap of 16 steps ends any cycle.
    const auto isDialog = [&baseOf](QString c) {
        for (int depth = 0; depth < 16 && baseOf.contains(c); ++depth) {
            c = baseOf.value(c);
            if (c == QLatin1String("QDialog"))
                return true;
        }
        return false;
    };
    // bases collects the direct base of each dialog class, so any dialog that another dialog
    // derives from lands there.
    QSet<QString> dialogs, bases;
    for (auto i = baseOf.cbegin(); i != baseOf.cend(); ++i) {
        if (isDialog(i.key())) {
            dialogs.insert(i.key());
            bases.insert(i.value());
        }
    }
    // Leaves only the most derived classes. With A : B and B : QDialog, dialogs holds {A, B} and
    // bases holds {B, QDialog}, so the result is {A}.
    return dialogs - bases;
}

} // namespace ProgramDialogs
