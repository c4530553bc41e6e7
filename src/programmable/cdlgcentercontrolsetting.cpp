/*
 * Lists the center-control projects kept in the registry database "Pjt.CntrCtrl" in the
 * CenterControl folder, one table row each. Each row has a radio button in an exclusive group, and
 * getSelectedProjectName reports the checked row. Importing reads a .KRB simulator project
 * read-only and registers its name, host IP and device ID. It then builds the project's folder
 * with a copy of the file and its page images, and withdraws the registration and folder when a
 * later step fails. Deleting removes the registry entry first and the folder only once that
 * succeeds. Cell edits reach the registry and the project's copied database only between a double
 * click and the next cell change, gated by m_bEditing.
 */
#include "programmable/cdlgcentercontrolsetting.h"

#include "ui_cdlgcentercontrolsetting.h"

#include "app/cdlginputormessage.h"
#include "app/eventwait.h"
#include "app/startfolder.h"
#include "programmable/cdatabasecenterctrlproperty.h"
#include "programmable/cdatabasesimulator.h"
#include "programmable/cdlg_importcenterctrlpjtprocess.h"
#include "programmable/centercontrolfiles.h"

#include <QButtonGroup>
#include <QDebug>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QProgressBar>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTimer>

#include <memory>

CDlgCenterControlSetting::CDlgCenterControlSetting(QWidget *parent)
    : CFramelessDialog(parent), ui(new Ui::CDlgCenterControlSetting)
{
    ui->setupUi(this);
    applyFramelessWindow(Qt::Tool);
    applyDialogLook(ui->widget, ui->frame, ui->btnCloseDialog);
    applyButtonLook({ui->btnImport, ui->btnDeleteRow, ui->btnOK});
    ui->btnOK->setDefault(true);
    // The status column only holds the radio button, so it stays narrow; the name and host IP
    // columns get room for their text.
    ui->tblCenterControl->setColumnWidth(ColStatus, 70);
    ui->tblCenterControl->setColumnWidth(ColName, 200);
    ui->tblCenterControl->setColumnWidth(ColHostIP, 170);

    // Exclusive, so checking one row's radio button unchecks the one checked before: at most one
    // project is marked at a time.
    m_pStatusGroup = new QButtonGroup(this);
    m_pStatusGroup->setExclusive(true);
    // The Delete key reaches the same slot as the delete button through this signal, so both act
    // on m_nCurrentRow.
    connect(this, &CDlgCenterControlSetting::si_DelTabWidgetSeclctRow, this,
            &CDlgCenterControlSetting::on_btnDeleteRow_clicked);

    // The registry is owned by the dialog until the destructor. A registry that cannot be opened
    // leaves the table empty and is reported once the dialog is shown.
    m_pRegistry = new CDataBaseCenterCtrlProperty(CenterControl::folder()
                                                  + QStringLiteral("Pjt.CntrCtrl"));
    if (m_pRegistry->isOpen()) {
        const auto projects = m_pRegistry->projects();
        for (const auto &project : projects)
            appendRow(project.name, project.hostIP, project.deviceID,
                      Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        // With at least one project the top row starts checked, so getSelectedProjectName has a
        // name from the start.
        if (!projects.isEmpty())
            m_pStatusGroup->buttons().constFirst()->setChecked(true);
    }
}

// Only the registry and the generated form are deleted here; the button group and the radio
// buttons are children of the dialog and its table.
CDlgCenterControlSetting::~CDlgCenterControlSetting()
{
    delete m_pRegistry;
    delete ui;
}

// Adds a row at the bottom. A radio button joined to the status group becomes the status cell's
// widget, and the name, host IP and device ID become items. Only the name item gets nameFlags; the
// other two keep the default flags, which leave them editable.
void CDlgCenterControlSetting::appendRow(const QString &name, const QString &hostIP,
                                         const QString &deviceID, Qt::ItemFlags nameFlags)
{
    QTableWidget *table = ui->tblCenterControl;
    const int row = table->rowCount();
    table->insertRow(row);
    auto *radio = new QRadioButton(table);
    radio->setStyleSheet(QStringLiteral("QRadioButton{margin-left: 24px;}"));
    m_pStatusGroup->addButton(radio);
    table->setCellWidget(row, ColStatus, radio);
    auto *nameItem = new QTableWidgetItem(name);
    nameItem->setFlags(nameFlags);
    table->setItem(row, ColName, nameItem);
    table->setItem(row, ColHostIP, new QTableWidgetItem(hostIP));
    table->setItem(row, ColDeviceID, new QTableWidgetItem(deviceID));
}

QString CDlgCenterControlSetting::getSelectedProjectName() const
{
    const QTableWidget *table = ui->tblCenterControl;
    // Walks the rows top-down and returns the first checked row's name. A checked row without a
    // name item, or a table with none checked, gives an empty string.
    for (int row = 0; row < table->rowCount(); ++row) {
        const auto *radio = qobject_cast<QAbstractButton *>(table->cellWidget(row, ColStatus));
        if (radio && radio->isChecked())
            return table->item(row, ColName) ? table->item(row, ColName)->text() : QString();
    }
    return QString();
}

void CDlgCenterControlSetting::showMessage(const QString &title, const QString &text)
{
    CDlgInputOrMessage box(CDlgInputOrMessage::Information, title, text, QString(), this);
    box.exec();
}

bool CDlgCenterControlSetting::registryUsable()
{
    if (m_pRegistry->isOpen())
        return true;
    showMessage(tr("Error"), tr("The center-control registry %1 cannot be opened: %2")
                                 .arg(QDir::toNativeSeparators(m_pRegistry->filePath()),
                                      m_pRegistry->openError()));
    return false;
}

void CDlgCenterControlSetting::delayMsec()
{
    // Waits one second while events keep being handled, so the progress window stands and repaints
    // around the import's work.
    waitKeepingEvents(1000);
}

void CDlgCenterControlSetting::on_btnImport_clicked()
{
    // Nothing could be registered: no file to pick.
    if (!registryUsable())
        return;
    // Starts at the desktop or home folder and offers only .KRB files; cancelling gives an empty
    // path, which imports nothing.
    const QString filePath = QFileDialog::getOpenFileName(
        this, tr("Import simulator project"), StartFolder::desktopOrHome(), tr("KRB(*.KRB)"));
    if (!filePath.isEmpty())
        importProject(filePath);
}

void CDlgCenterControlSetting::importProject(const QString &filePath)
{
    // Checked again here because importProject is public and can be called without the Import
    // button.
    if (!registryUsable())
        return;
    QString path = filePath;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Example: "C:\proj\Hall.KRB" becomes "C:/proj/Hall.KRB". The text after the last slash is
    // "Hall.KRB", and chopping four characters leaves "Hall". chop drops the last four characters
    // whatever they are.
    QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    name.chop(4); // ".KRB"

    if (name.contains(QLatin1Char(' '))) {
        showMessage(tr("Warning"), tr("Center control project name can not contain space!"));
        return;
    }
    // The name becomes a folder below "CenterControl" and is removed with it.
    if (!CenterControl::isValidProjectName(name)) {
        showMessage(tr("Warning"), tr("Center control project name \"%1\" cannot be a folder "
                                      "name, please rename!").arg(name));
        return;
    }

    std::unique_ptr<CDlg_ImportCenterCtrlPjtProcess> progress(new CDlg_ImportCenterCtrlPjtProcess);
    std::unique_ptr<CDataBaseSimulator> reader;
    // Runs on every return below: it destroys the reader first, then closes and destroys the
    // progress window, so no early exit leaves either behind.
    const auto finish = qScopeGuard([&progress, &reader] {
        reader.reset();
        progress->close();
        progress.reset();
    });
    progress->show();
    delayMsec();
    // Drops any pending edit, so the cellChanged signals that appendRow raises later are not
    // written back as operator edits.
    m_bEditing = false;
    progress->progressBar()->setValue(20);

    reader = std::make_unique<CDataBaseSimulator>(path, CDataBaseSimulator::ReadOnly);
    // A file that fails the reader's table check, or yields no host and device, stops the import
    // before anything is registered.
    if (!reader->checkTables())
        return;
    QString hostIP;
    QString deviceID;
    if (!reader->readHostAndDevice(hostIP, deviceID))
        return;
    // Registration comes before any file is written. A failed insert is reported as a duplicate
    // name, and nothing on disk has changed yet.
    if (!m_pRegistry->insertProject(name, hostIP, deviceID)) {
        showMessage(tr("Warning"),
                    tr("Center control project name is a duplication of name，please rename！"));
        return;
    }
    progress->progressBar()->setValue(40);

    const QString folder = CenterControl::projectFolder(name);
    QDir centerControl(CenterControl::folder());
    // QDir::mkdir also fails when the folder already exists, so a leftover folder of that name
    // stops the import as well.
    const bool folderMade = centerControl.mkdir(name);
    if (!folderMade || !QDir(folder).mkdir(QStringLiteral("Pic"))) {
        // A project without its folder cannot run: take back the registration.
        if (folderMade)
            centerControl.rmdir(name);
        m_pRegistry->deleteProject(name);
        showMessage(tr("Error"), tr("The folder of center control project %1 cannot be made, "
                                    "the project is not imported.")
                                     .arg(QDir::toNativeSeparators(folder)));
        return;
    }
    progress->progressBar()->setValue(60);
    // The project file is copied into the folder as touchctrl.db. Images are exported only after a
    // good copy, and imagesUnwritten counts the pages that could not be written.
    const bool copied = copyFileToPath(path, folder + QStringLiteral("/touchctrl.db"), false);
    int imagesUnwritten = 0;
    if (copied)
        reader->exportPageImages(folder + QStringLiteral("/Pic/"), &imagesUnwritten);
    reader->close();
    if (!copied || imagesUnwritten > 0) {
        // A project with missing files cannot run: nothing of it stays.
        if (CenterControl::isInsideCenterControl(folder))
            deleteDirectory(folder);
        m_pRegistry->deleteProject(name);
        showMessage(tr("Error"), tr("The files of center control project %1 cannot be written, "
                                    "the project is not imported.")
                                     .arg(QDir::toNativeSeparators(folder)));
        return;
    }
    progress->progressBar()->setValue(80);

    // Reached only when every file is in place; each failure above returned before the table
    // changed.
    appendRow(name, hostIP, deviceID, Qt::NoItemFlags);
    progress->progressBar()->setValue(100);
    // The first project imported into an empty table gets checked, so a project is marked.
    if (ui->tblCenterControl->rowCount() == 1)
        m_pStatusGroup->buttons().constFirst()->setChecked(true);
    delayMsec();
}

void CDlgCenterControlSetting::on_btnDeleteRow_clicked()
{
    QTableWidget *table = ui->tblCenterControl;
    // Acts on the row last clicked, not on the table's own selection; -1 (nothing clicked yet) or
    // a row past the end does nothing.
    const int row = m_nCurrentRow;
    if (table->rowCount() == 0 || row < 0 || row >= table->rowCount())
        return;
    m_bEditing = false;
    const QString name = table->item(row, ColName) ? table->item(row, ColName)->text() : QString();
    // The registry entry must go first: when it cannot be deleted, both the folder and the row
    // stay.
    if (!m_pRegistry->isOpen() || !m_pRegistry->deleteProject(name))
        return;

    const QString folder = CenterControl::projectFolder(name);
    // Only a project's own folder is ever removed, whatever name a registry holds.
    if (CenterControl::isInsideCenterControl(folder))
        deleteDirectory(folder);
    else
        qWarning() << "center control: folder" << folder << "is not a project folder, kept";
    table->removeRow(row);

    // Removing row 3 makes row 2 current, selected and checked. Removing row 0 leaves
    // m_nCurrentRow at 0, which is now the former row 1, and checks no radio.
    if (row > 0) {
        m_nCurrentRow = row - 1;
        table->selectRow(m_nCurrentRow);
        if (auto *radio = qobject_cast<QAbstractButton *>(table->cellWidget(m_nCurrentRow, ColStatus)))
            radio->setChecked(true);
    }
}

bool CDlgCenterControlSetting::deleteDirectory(const QString &folder)
{
    QDir dir(folder);
    if (!dir.exists())
        return false;
    return dir.removeRecursively();
}

void CDlgCenterControlSetting::on_btnOK_clicked()
{
    close();
}

void CDlgCenterControlSetting::on_tblCenterControl_clicked(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    // A click anywhere in a row checks that row's radio and makes it the row that Delete acts on.
    ui->btnDeleteRow->setEnabled(true);
    if (auto *radio = qobject_cast<QAbstractButton *>(
            ui->tblCenterControl->cellWidget(index.row(), ColStatus)))
        radio->setChecked(true);
    m_nCurrentRow = index.row();
}

void CDlgCenterControlSetting::on_tblCenterControl_doubleClicked(const QModelIndex &)
{
    // Marks the next cell change as the operator's own, which is the only kind cellChanged writes.
    m_bEditing = true;
}

void CDlgCenterControlSetting::on_tblCenterControl_cellChanged(int row, int column)
{
    // Changes the program makes itself while filling the table pass by here too.
    if (!m_bEditing)
        return;
    QTableWidget *table = ui->tblCenterControl;
    // The row's name is the key for both the registry and the project folder; the changed cell's
    // text is the new value.
    const QString name = table->item(row, ColName) ? table->item(row, ColName)->text() : QString();
    const QString text = table->item(row, column) ? table->item(row, column)->text() : QString();

    std::unique_ptr<CDataBaseSimulator> copy;
    const QString copyPath = CenterControl::projectFolder(name) + QStringLiteral("/touchctrl.db");
    // The copied database is opened only for a valid project name whose touchctrl.db exists; the
    // registry is updated either way.
    if (CenterControl::isValidProjectName(name) && QFileInfo(copyPath).isFile())
        copy = std::make_unique<CDataBaseSimulator>(copyPath);

    if (column == ColHostIP) {
        m_pRegistry->updateHostIP(text, name);
        if (copy)
            copy->updateHostIP(text);
    } else if (column == ColDeviceID) {
        m_pRegistry->updateDeviceID(text, name);
        if (copy)
            copy->updateDeviceID(text);
    }
    if (copy)
        copy->close();
    // Reset after every change, including one in a column that is not handled, so the next change
    // is ignored until another double click.
    m_bEditing = false;
}

void CDlgCenterControlSetting::keyPressEvent(QKeyEvent *event)
{
    // Only Delete means something here; Escape and Enter do not close the dialog.
    if (event->key() == Qt::Key_Delete)
        emit si_DelTabWidgetSeclctRow();
    event->accept();
}

void CDlgCenterControlSetting::showEvent(QShowEvent *event)
{
    CFramelessDialog::showEvent(event);
    // Told once the dialog stands, over it.
    if (!m_pRegistry->isOpen())
        QTimer::singleShot(0, this, [this] {
            // The zero-delay timer waits until control is back in the event loop. By then the
            // dialog may be hidden again, and then nothing is said.
            if (isVisible())
                registryUsable();
        });
}

void CDlgCenterControlSetting::changeEvent(QEvent *event)
{
    // Retranslates the generated form's texts when the application language changes; the base
    // class still sees the event.
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    CFramelessDialog::changeEvent(event);
}
