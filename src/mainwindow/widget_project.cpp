// The project file of the main window: Save, Export and Open, the start-up
// wall loader and the caption loader.
//
// Save and Open run as tables of steps in a fixed order under their
// progress dialogs. Each step names the flag that makes it run and the hook
// that does its work; a part of the program whose savers or loaders are not
// there yet keeps a hook that only pauses and moves the bar (`pendingSave`,
// `pendingOpen`), and a pending save step writes nothing and clears no flag.

#include "mainwindow/widget.h"

#include "ui_widget.h"

#include "app/cappstatus.h"
#include "app/cdatabaseproject.h"
#include "app/cdatainput.h"
#include "app/cdlginputormessage.h"
#include "app/cdlgopenpjtprogress.h"
#include "app/cdlgsavepjtprogress.h"
#include "app/configkeys.h"
#include "app/cprojectmodified.h"
#include "app/ctitlemarqueestore.h"
#include "app/ctreewidgetsignalmgr.h"
#include "app/cwallparametersstore.h"
#include "app/globals.h"
#include "app/projectfile.h"
#include "app/startfolder.h"
#include "inputs/ctreewidgetsignal.h"
#include "inputs/cxcelwriter.h"
#include "matrix/cmainview.h"
#include "matrix/cscenematrix.h"
#include "matrix/ctreewidgetgroup.h"
#include "mainwindow/clabelscoll.h"
#include "plans/ctreewidgetjointplan.h"
#include "plans/ctreewidgetplan.h"
#include "splice/cdlgsplicesetresolution.h"
#include "preview/cvideopreviewwidget.h"
#include "preview/cvideopreviewwidgetmgr.h"
#include "wall/carrangeview.h"
#include "wall/csceneopenwindow.h"

#include <QDebug>
#include <QFileDialog>
#include <QFont>
#include <QTextCharFormat>

#include <iterator>

namespace widget_project {

// What a save step did.
enum class StepResult {
    Written,     // the part's tables were rewritten and committed
    Failed,      // rolled back: the file keeps the part's previous rows
    FailedTold,  // as Failed; the part's saver has told the operator itself
    Pending,     // the part has no saver yet: nothing written, its flag stays
};

// The card type of an IP input card, whose inputs keep camera lists.
constexpr int kIpInputCardType = 16;

// The save and open paces: the dialogs repaint between the steps.
constexpr int kSaveStepPauseMs = 10;
constexpr int kOpenStartPauseMs = 5;
constexpr int kSaveTotal = 6;
constexpr int kOpenTotal = 20;

} // namespace widget_project

// The hooks of the steps; a friend of the main window, so a hook reaches the
// views and dialogs it fills.
struct ProjectSteps
{
    using SaveHook = widget_project::StepResult (*)(Widget &, CDlgSavePjtProgress &);
    using OpenHook = void (*)(Widget &, CDlgOpenPjtProgress &);

    // A part of the project save. Rows of one number form one step: the total
    // bar moves once their last row has run.
    struct SaveStep
    {
        int number;
        bool CProjectModified::*flag;   // null: runs on every save
        const char *part;               // names the part in the failure message
        SaveHook run;
    };

    // A part of the project open; the total bar shows totalAfter once it ran.
    struct OpenStep
    {
        char letter;
        int totalAfter;
        OpenHook run;
    };

    static const SaveStep kSaveSteps[];
    static const OpenStep kOpenSteps[];

    static widget_project::StepResult pendingSave(Widget &, CDlgSavePjtProgress &) { return widget_project::StepResult::Pending; }
    static void pendingOpen(Widget &, CDlgOpenPjtProgress &) {}

    // ---- Save ---------------------------------------------------------------
    static widget_project::StepResult saveInputs(Widget &w, CDlgSavePjtProgress &dialog)
    {
        // One transaction for the delete and the inserts; the tree tells the operator of a failure.
        return w.getSignalTree()->saveAllToDB(&dialog) ? widget_project::StepResult::Written : widget_project::StepResult::FailedTold;
    }

    static widget_project::StepResult saveOutputs(Widget &w, CDlgSavePjtProgress &dialog)
    {
        // The zoom row and the cells' rows replace the table in one transaction.
        CSceneMatrix *scene = w.getMainView()->getScene();
        if (!scene)
            return widget_project::StepResult::Pending;   // no cells before the login built them
        return scene->saveAllToDB(&dialog) ? widget_project::StepResult::Written : widget_project::StepResult::Failed;
    }

    static widget_project::StepResult savePreview(Widget &w, CDlgSavePjtProgress &)
    {
        // The preview tables emptied and the pages written in one transaction.
        return w.getVideoPreviewWidget()->savePagesToDB() ? widget_project::StepResult::Written : widget_project::StepResult::Failed;
    }

    static widget_project::StepResult saveWalls(Widget &w, CDlgSavePjtProgress &dialog)
    {
        // The three wall tables emptied and written again in one transaction.
        return w.getJointView()->saveWallStep(&dialog) ? widget_project::StepResult::Written : widget_project::StepResult::Failed;
    }

    static widget_project::StepResult saveGroups(Widget &w, CDlgSavePjtProgress &)
    {
        // Both group tables emptied and written again in one transaction.
        return w.getGroupTree()->rewriteAllInDB() ? widget_project::StepResult::Written : widget_project::StepResult::Failed;
    }

    static widget_project::StepResult saveMatrixPlans(Widget &w, CDlgSavePjtProgress &)
    {
        // The name rows emptied and written again in tree order in one transaction.
        return w.getMatrixPlanTree()->rewriteNamesInDB() ? widget_project::StepResult::Written : widget_project::StepResult::Failed;
    }

    static widget_project::StepResult saveJointPlans(Widget &w, CDlgSavePjtProgress &)
    {
        // The splice plans' name rows replaced in one transaction.
        return w.getJointPlanTree()->saveAllToDB() ? widget_project::StepResult::Written : widget_project::StepResult::Failed;
    }

    // ---- Open ---------------------------------------------------------------
    static void openClearMatrixPlans(Widget &w, CDlgOpenPjtProgress &dialog)
    {
        w.getMatrixPlanTree()->clearPlans(&dialog);
    }
    static void openLoadMatrixPlans(Widget &w, CDlgOpenPjtProgress &)
    {
        w.getMatrixPlanTree()->loadFromDB(g_strProjectFile);
    }
    // The previous project's groups leave before those of the opened file come.
    static void openClearGroups(Widget &w, CDlgOpenPjtProgress &) { w.getGroupTree()->clearGroups(); }
    static void openLoadGroups(Widget &w, CDlgOpenPjtProgress &) { w.getGroupTree()->loadFromDB(); }
    static void openLoadWindows(Widget &w, CDlgOpenPjtProgress &) { loadOpenWindows(w); }
    static void openRemoveInputs(Widget &w, CDlgOpenPjtProgress &dialog)
    {
        w.getSignalTree()->removeAllInputItemsWithProgress(&dialog);
    }
    static void openLoadInputs(Widget &w, CDlgOpenPjtProgress &) { w.getSignalTree()->initFromDB(); }
    static void openClearJointPlans(Widget &w, CDlgOpenPjtProgress &dialog)
    {
        w.getJointPlanTree()->clearPlans(&dialog);
    }
    static void openLoadJointPlans(Widget &w, CDlgOpenPjtProgress &dialog)
    {
        w.getJointPlanTree()->loadFromDB(g_strProjectFile, &dialog);
    }
    static void openCaption(Widget &w, CDlgOpenPjtProgress &) { w.initTitleMarqueeFromDB(); }
    static void openRemoveOutputs(Widget &w, CDlgOpenPjtProgress &dialog);
    static void openLoadOutputs(Widget &w, CDlgOpenPjtProgress &);
    static void openDropPreviewPages(Widget &, CDlgOpenPjtProgress &) { CVideoPreviewWidgetMgr::destroyInstance(); }
    static void openLoadPreviewPages(Widget &w, CDlgOpenPjtProgress &)
    {
        w.getVideoPreviewWidget()->loadFromDB(g_strProjectFile);
    }
    static void openClearWalls(Widget &w, CDlgOpenPjtProgress &dialog);
    static void openReadWalls(Widget &w, CDlgOpenPjtProgress &dialog);
    static void openWallDisplayMode(Widget &w, CDlgOpenPjtProgress &);
    static void openInitWalls(Widget &w, CDlgOpenPjtProgress &);
    static void openClearFlags(Widget &, CDlgOpenPjtProgress &);
    static void openShowViews(Widget &w, CDlgOpenPjtProgress &);

    // ---- Shared by open and start-up ------------------------------------
    // Takes the display modes of the layout; a wall 1 in screen-power mode
    // shows the wall view and resets its zoom.
    static void applyDisplayModes(Widget &w);
    // Lays out the five walls of the layout in the wall view: grids (which
    // empty the walls and tell the device), resolutions and margins.
    static void layOutWalls(Widget &w);
    // Places the stored open windows on their walls.
    static void loadOpenWindows(Widget &w);

    // ---- Save helpers -----------------------------------------------------
    // The save as Save, Export and Open run it: saveProject, the walls'
    // zoom values, and the flags of the parts written cleared. True when the
    // project needed no save or every step was written.
    static bool saveModified(Widget &w);
    static void saveZooms(Widget &w);
    static void tell(Widget &w, const char *title, const QString &text);
};

// In the order the project save has always written its parts.
const ProjectSteps::SaveStep ProjectSteps::kSaveSteps[] = {
    {1, &CProjectModified::inputsModified, QT_TRANSLATE_NOOP("Widget", "inputs"), &ProjectSteps::saveInputs},
    {2, &CProjectModified::outputsModified, QT_TRANSLATE_NOOP("Widget", "outputs"), &ProjectSteps::saveOutputs},
    {3, &CProjectModified::wallsModified, QT_TRANSLATE_NOOP("Widget", "walls and windows"),
     &ProjectSteps::saveWalls},
    {4, nullptr, QT_TRANSLATE_NOOP("Widget", "video preview"), &ProjectSteps::savePreview},
    {4, &CProjectModified::groupsModified, QT_TRANSLATE_NOOP("Widget", "output groups"),
     &ProjectSteps::saveGroups},
    {5, &CProjectModified::matrixPlansModified, QT_TRANSLATE_NOOP("Widget", "matrix plans"),
     &ProjectSteps::saveMatrixPlans},
    {6, &CProjectModified::jointPlansModified, QT_TRANSLATE_NOOP("Widget", "splice plans"),
     &ProjectSteps::saveJointPlans},
};

// In the order the project open has always read its parts.
const ProjectSteps::OpenStep ProjectSteps::kOpenSteps[] = {
    {'a', 1, &ProjectSteps::openCaption},
    {'b', 2, &ProjectSteps::openRemoveInputs},
    {'c', 3, &ProjectSteps::openLoadInputs},
    {'d', 4, &ProjectSteps::openRemoveOutputs},
    {'e', 5, &ProjectSteps::openLoadOutputs},
    {'f', 6, &ProjectSteps::openClearMatrixPlans},
    {'g', 7, &ProjectSteps::openLoadMatrixPlans},
    {'h', 8, &ProjectSteps::openClearWalls},
    {'i', 9, &ProjectSteps::openClearJointPlans},
    {'j', 10, &ProjectSteps::openDropPreviewPages},
    {'k', 11, &ProjectSteps::openClearGroups},
    {'l', 12, &ProjectSteps::openReadWalls},
    {'m', 13, &ProjectSteps::openWallDisplayMode},
    {'n', 14, &ProjectSteps::openInitWalls},
    {'o', 15, &ProjectSteps::openLoadWindows},
    {'p', 16, &ProjectSteps::openLoadJointPlans},
    {'q', 17, &ProjectSteps::openLoadPreviewPages},
    {'r', 18, &ProjectSteps::openLoadGroups},
    {'s', 19, &ProjectSteps::openClearFlags},
    {'t', 20, &ProjectSteps::openShowViews},
};

// ---- Save ----------------------------------------------------------------------

bool Widget::saveProject(CProjectModified *saved)
{
    const CProjectModified flags = g_pProjectModified ? *g_pProjectModified : CProjectModified();

    auto *dialog = new CDlgSavePjtProgress(this);
    emit dialog->si_TotalProgressRange(widget_project::kSaveTotal);
    emit dialog->si_TotalProgressValue(0);
    dialog->setModal(true);
    dialog->show();

    QStringList failed;   // the parts the operator has not been told of
    bool allWritten = true;
    const size_t count = std::size(ProjectSteps::kSaveSteps);
    for (size_t i = 0; i < count; ++i) {
        const ProjectSteps::SaveStep &step = ProjectSteps::kSaveSteps[i];
        if (!step.flag || flags.*step.flag) {
            const widget_project::StepResult result = step.run(*this, *dialog);
            allWritten = allWritten && result != widget_project::StepResult::Failed && result != widget_project::StepResult::FailedTold;
            if (result == widget_project::StepResult::Failed)
                failed << tr(step.part);
            else if (result == widget_project::StepResult::Written && step.flag && saved)
                saved->*step.flag = true;
        }
        const bool lastOfStep = i + 1 == count || ProjectSteps::kSaveSteps[i + 1].number != step.number;
        if (lastOfStep) {
            delayMsec(widget_project::kSaveStepPauseMs);
            emit dialog->si_TotalProgressValue(step.number);
        }
    }
    delayMsec(widget_project::kSaveStepPauseMs);
    dialog->close();
    delete dialog;

    if (!failed.isEmpty()) {
        ProjectSteps::tell(*this, QT_TRANSLATE_NOOP("Widget", "Error"),
                           tr("Saving the project failed: the %1 were not written. The file keeps "
                              "their previous content and they stay marked as changed.")
                               .arg(failed.join(QStringLiteral(", "))));
    }
    return allWritten;
}

bool ProjectSteps::saveModified(Widget &w)
{
    if (!g_pProjectModified || !g_pProjectModified->any())
        return true;
    CProjectModified saved;
    const bool ok = w.saveProject(&saved);
    saveZooms(w);
    for (bool CProjectModified::*flag :
         {&CProjectModified::inputsModified, &CProjectModified::outputsModified,
          &CProjectModified::wallsModified, &CProjectModified::groupsModified,
          &CProjectModified::matrixPlansModified, &CProjectModified::jointPlansModified}) {
        if (saved.*flag)
            g_pProjectModified->*flag = false;
    }
    return ok;
}

// Each wall's zoom values, into the rows the save has just written.
void ProjectSteps::saveZooms(Widget &w)
{
    w.getJointView()->saveZoomsToDB();
}

void ProjectSteps::tell(Widget &w, const char *title, const QString &text)
{
    CDlgInputOrMessage box(CDlgInputOrMessage::Information, Widget::tr(title), text, QString(), &w);
    box.exec();
}

bool Widget::saveModifiedProject()
{
    return ProjectSteps::saveModified(*this);
}

void Widget::on_saveProjectButton_clicked()
{
    ProjectSteps::saveModified(*this);
    saveCameraChannelFiles();
}

bool Widget::saveCameraChannelFiles()
{
    if (!g_pTreeWidgetSignalMgr)
        return true;
    QStringList failed;
    for (QTreeWidgetItem *item : g_pTreeWidgetSignalMgr->items) {
        const CDataInput *input = g_pTreeWidgetSignalMgr->getInput(item);
        if (!input || input->cardType != widget_project::kIpInputCardType)
            continue;
        const QString path = CXcelWriter::filePath(input->port);
        if (CXcelWriter::writeChannelFile(item, path) == CXcelWriter::Saved::Failed) {
            qWarning() << "Camera list not written:" << path;
            failed << QString::number(input->port);
        }
    }
    if (failed.isEmpty())
        return true;
    // The catalogues give the text for one input and for several.
    ProjectSteps::tell(*this, QT_TRANSLATE_NOOP("Widget", "Error"),
                       tr("Saving the camera lists failed: the lists of inputs %1 were not "
                          "written. Their files keep their previous content.",
                          nullptr, int(failed.size()))
                           .arg(failed.join(QStringLiteral(", "))));
    return false;
}

// ---- Export ----------------------------------------------------------------------

void Widget::on_exportProjectButton_clicked()
{
    // The program replaces an existing file of the final name itself (the
    // name may still change by its suffix), so the dialog does not ask.
    const QString chosen = QFileDialog::getSaveFileName(
        this, tr("Save"), StartFolder::desktopOrHome(),
        tr(ProjectFile::kFilter), nullptr, QFileDialog::DontConfirmOverwrite);
    if (chosen.isEmpty())
        return;
    exportProjectTo(chosen);
}

bool Widget::exportProjectTo(const QString &chosenName)
{
    if (chosenName.isEmpty())
        return false;
    if (!ProjectSteps::saveModified(*this))
        return false;
    if (!ProjectFile::stampVersion(g_strProjectFile)) {
        ProjectSteps::tell(*this, QT_TRANSLATE_NOOP("Widget", "Error"),
                           tr("The project could not be exported: the project file %1 cannot be written.")
                               .arg(g_strProjectFile));
        return false;
    }
    const QString target = ProjectFile::exportName(chosenName);
    // The current project already holds what an export would copy.
    if (target == g_strProjectFile || ProjectFile::sameFile(target, g_strProjectFile))
        return true;
    if (!ProjectFile::copyFile(g_strProjectFile, target, true)) {
        ProjectSteps::tell(*this, QT_TRANSLATE_NOOP("Widget", "Error"),
                           tr("The project could not be exported to %1.").arg(target));
        return false;
    }
    return true;
}

// ---- Open ------------------------------------------------------------------------

void Widget::on_openProjectButton_clicked()
{
    if (!ProjectSteps::saveModified(*this))
        return;
    const QString start = m_strLastOpenPath.isEmpty() ? StartFolder::desktopOrHome() : m_strLastOpenPath;
    const QString path = QFileDialog::getOpenFileName(this, tr("Open"), start, tr(ProjectFile::kFilter));
    if (path.isEmpty())
        return;
    openProjectFile(path);
}

bool Widget::openProjectFile(const QString &path)
{
    if (path.isEmpty())
        return false;
    if (path == g_strProjectFile || ProjectFile::sameFile(path, g_strProjectFile)) {
        ProjectSteps::tell(*this, QT_TRANSLATE_NOOP("Widget", "Warning"),
                           tr("Have opened the project, please do not open again!"));
        return false;
    }
    QString reason;
    if (!ProjectFile::isReadableProject(path, &reason)) {
        qWarning() << "Project refused:" << path << reason;
        ProjectSteps::tell(*this, QT_TRANSLATE_NOOP("Widget", "Error"),
                           tr("%1 is not a readable project file; it was not opened.").arg(path));
        return false;
    }

    {
        const auto ini = openConfig();
        ini->setValue(ConfigKey::ProjectPath, path);
        ini->sync();
        if (ini->status() != QSettings::NoError)
            qWarning("project path not written to %s", qPrintable(ini->fileName()));
    }
    m_strLastOpenPath = path;
    getVideoPreviewWidget()->stopAllVideos();

    auto *dialog = new CDlgOpenPjtProgress(this);
    dialog->setModal(true);
    dialog->show();
    g_strProjectFile = path;
    emit dialog->si_TotalProgressRange(widget_project::kOpenTotal);
    delayMsec(widget_project::kOpenStartPauseMs);
    emit dialog->si_TotalProgressValue(0);
    for (const ProjectSteps::OpenStep &step : ProjectSteps::kOpenSteps) {
        step.run(*this, *dialog);
        emit dialog->si_TotalProgressValue(step.totalAfter);
    }
    dialog->close();
    delete dialog;
    return true;
}

void ProjectSteps::openRemoveOutputs(Widget &w, CDlgOpenPjtProgress &dialog)
{
    if (CSceneMatrix *scene = w.getMainView()->getScene())
        scene->removeAllOutputItemsWithProgress(&dialog);
}

// The cells and the zoom of the opened project; an empty table leaves the
// matrix without cells.
void ProjectSteps::openLoadOutputs(Widget &w, CDlgOpenPjtProgress &)
{
    if (CSceneMatrix *scene = w.getMainView()->getScene())
        scene->loadFromDB(g_strProjectFile);
}

void ProjectSteps::openClearWalls(Widget &w, CDlgOpenPjtProgress &dialog)
{
    w.getJointView()->clearAllScenes(&dialog);
}

void ProjectSteps::openReadWalls(Widget &w, CDlgOpenPjtProgress &dialog)
{
    emit dialog.si_OneProgressRange(WallLayout::kWallCount);
    {
        CDataBaseProject db(g_strProjectFile);
        if (db.isOpen() && db.database.transaction()) {
            db.upgradeScreenMargin();
            db.upgradePlanJointDescribe();
            db.upgradeUserLimit();
            db.upgradeUserTreeLimit();
            db.upgradeUserOutputLimit();
            db.database.commit();
        }
        db.close();
    }
    emit dialog.si_OneProgressValue(0);
    const int read = CWallParametersStore::read(g_strProjectFile, w.m_wallLayout);
    emit dialog.si_OneProgressValue(qMax(read, 0));
}

void ProjectSteps::openWallDisplayMode(Widget &w, CDlgOpenPjtProgress &)
{
    // The screen-resolution dialog takes the widths and heights once it keeps them.
    applyDisplayModes(w);
}

void ProjectSteps::openInitWalls(Widget &w, CDlgOpenPjtProgress &)
{
    layOutWalls(w);
    w.loadSpliceWalls(false);
    // The opened file's mapping, not the previous project's: the next close
    // of the mapping dialog writes what it holds into this file.
    w.loadScreenMapping();
}

void ProjectSteps::openClearFlags(Widget &, CDlgOpenPjtProgress &)
{
    if (g_pProjectModified)
        g_pProjectModified->clear();
}

void ProjectSteps::openShowViews(Widget &w, CDlgOpenPjtProgress &)
{
    w.showMatrixView();
    w.getJointPlanTree()->rebuildItems();
}

void ProjectSteps::applyDisplayModes(Widget &w)
{
    for (int wall = 1; wall <= Widget::kWallCount; ++wall)
        w.setWallDisplayMode(wall, w.m_wallLayout.displayModes[size_t(wall - 1)]);
    if (w.wallDisplayMode(1) != 2)
        return;
    if (w.ui->JointView->isHidden()) {
        w.ui->JointView->show();
        w.ui->mainView->hide();
    }
    w.switchWallDisplayMode(false);
}

// The margins go with the grids on open as well: a later save writes the
// margins the walls hold, which must be the opened project's.
void ProjectSteps::layOutWalls(Widget &w)
{
    CArrangeView *view = w.getJointView();
    view->initWalls(w.m_wallLayout.rows.data(), w.m_wallLayout.columns.data());
    view->setWallResolutions(w.m_wallLayout.resolutionTexts());
    // A wall refuses a margin outside 0 to 255 (the file may hold one). It
    // then takes the margin of a new project's wall, not the one it had in
    // the project open before, and the layout keeps the margin the wall
    // took: the splice setting shows and writes back this project's walls.
    const WallLayout newProject;
    for (int wall = 1; wall <= Widget::kWallCount; ++wall) {
        CSceneOpenWindow *scene = view->getOpenWindowScene(wall);
        const size_t i = size_t(wall - 1);
        if (!scene->setMarginPix(w.m_wallLayout.margins[i]))
            scene->setMarginPix(newProject.margins[i]);
        w.m_wallLayout.margins[i] = scene->m_nMarginPix;
    }
    // The resolution dialog's sliders start from the project's walls.
    if (CDlgSpliceSetResolution *resolution = w.getSpliceResolutionDialog())
        resolution->setResolutions(w.m_wallLayout.widths.data(), w.m_wallLayout.heights.data());
}

void ProjectSteps::loadOpenWindows(Widget &w)
{
    w.getJointView()->loadOpenWindowsFromDB();
}

// ---- Start-up and caption loaders ----------------------------------------

void Widget::initScreenParametersFromDB()
{
    m_wallLayout = WallLayout();
    if (CWallParametersStore::read(g_strProjectFile, m_wallLayout) == 0) {
        // A project without walls gets the default rows; this first run still
        // shows the preset walls.
        CWallParametersStore::insertDefaultWalls(g_strProjectFile);
        m_wallLayout = WallLayout();
    }
    const bool wasHidden = ui->JointView->isHidden();
    ProjectSteps::applyDisplayModes(*this);
    if (wasHidden && wallDisplayMode(1) == 2 && g_pAppStatus)
        g_pAppStatus->currentView = 0;
    ProjectSteps::layOutWalls(*this);
    loadSpliceWalls(true);
    loadScreenMapping();
    ProjectSteps::loadOpenWindows(*this);
}

void Widget::initTitleMarqueeFromDB()
{
    QFont font(tr("song typeface"), 16, QFont::Normal, false);
    TitleMarqueeRecord defaults;
    defaults.nDirect = 0;
    defaults.nSpeed = 30;
    defaults.strFont = font.toString();
    const QColor defaultText(0, 0, 255, 255);
    const QColor defaultBackground(213, 235, 248, 0);
    defaults.strFontColor = defaultText.name(QColor::HexRgb);
    defaults.strFontBackground = defaultBackground.name(QColor::HexRgb);
    defaults.nShowTimeType = 1;
    defaults.strText = QStringLiteral("   Bexlon   ");

    TitleMarqueeRecord record;
    bool inserted = false;
    if (!CTitleMarqueeStore::loadOrInsert(g_strProjectFile, defaults, record, &inserted))
        return;
    font.fromString(record.strFont);
    QTextCharFormat format;
    format.setFont(font);
    // The stored colour texts carry no alpha: the default background stays transparent.
    const QColor background = inserted ? defaultBackground : QColor(record.strFontBackground);

    CLabelScoll *label = ui->m_pLblScoll;
    label->setText(record.strText);
    label->setShowTime(record.nShowTimeType == 1);
    label->setTextFormat(format);
    label->setTextColor(QColor(record.strFontColor));
    label->setBackgroundColor(background);
    label->setHorOrVer(record.nDirect);
    label->setSpeed(record.nSpeed);
}
