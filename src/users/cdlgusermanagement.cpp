/*
 * Lists and edits the project's users for the user set with setCurrentUser, which must be called
 * before getUserMessage fills the table. Clicking a row loads it into read-only fields and enables
 * the buttons its type and the current user's type allow. Add or Edit opens the fields and Save.
 * Save hashes the password and inserts or updates the row, then reloads the table; Delete removes
 * a row, and Limit edits a User's rights through CDlgUserLimitSet. Each write opens its own
 * project connection and transaction, and every message holds the handler for a fixed time while
 * events still run.
 */
#include "users/cdlgusermanagement.h"

#include "ui_cdlgusermanagement.h"

#include "app/cdatabaseproject.h"
#include "app/eventwait.h"
#include "app/globals.h"
#include "app/rightcodes.h"
#include "users/cdlguserlimitset.h"
#include "users/userpassword.h"

#include <QDebug>
#include <QEvent>
#include <QHeaderView>
#include <QSqlError>

namespace {
namespace cdlgusermanagement {
const int kMarkMs = 1500;
// Stored user types: written into user_Type as they stand, never translated.
const QString kAdministrators = QStringLiteral("Administrators");
const QString kUser = QStringLiteral("User");
const QString kAdvancedUser = QStringLiteral("Advanced User");
const QString kAdminName = QStringLiteral("ADMIN");
// Grey text marks the buttons that setButtonEnabled has disabled.
const QString kGrey = QStringLiteral("color: rgb(98, 98, 98);");
} // namespace cdlgusermanagement
} // namespace

CDlgUserManagement::CDlgUserManagement(QWidget *parent)
    : CFramelessDialog(parent), ui(new Ui::CDlgUserManagement)
{
    ui->setupUi(this);
    applyFramelessWindow(Qt::Tool);
    applyDialogLook(ui->widget, ui->frame, ui->btnCloseDialog);
    ui->widget->lower();
    // 85 pixels, or what the column's title needs in the installed font.
    ui->tblUserList->setColumnWidth(0, qMax(85, ui->tblUserList->horizontalHeader()->sectionSizeHint(0)));
    ui->btnOK->setAutoDefault(true);
    // Limit stays disabled until a User row is clicked.
    setButtonEnabled(ui->btnUserLimit, false);
    connect(ui->btnUserLimit, &QPushButton::clicked, this, &CDlgUserManagement::sl_SetUserLimit);
    for (QPushButton *button : {ui->btnOK, ui->btnCancel})
        connect(button, &QPushButton::pressed, this, &CDlgUserManagement::button_pressed);
    keepFromDragging({ui->btnAddUser, ui->btnDeleteUser, ui->btnEditUser, ui->btnSave, ui->btnUserLimit});
    // With OK hidden, the button relabelled Quit and the title close button are the ways out.
    ui->btnOK->hide();
    ui->btnCancel->setText(tr("Quit"));
}

CDlgUserManagement::~CDlgUserManagement()
{
    delete ui;
}

void CDlgUserManagement::setCurrentUser(const QString &name, const QString &type)
{
    m_strCurrentUserName = name;
    m_strCurrentUserType = type;
    // Add, Delete and Limit are visible only to administrators; other users can still edit the
    // rows the click handler allows.
    const bool administrator = type == cdlgusermanagement::kAdministrators;
    for (QWidget *button : {static_cast<QWidget *>(ui->btnAddUser), static_cast<QWidget *>(ui->btnDeleteUser),
                            static_cast<QWidget *>(ui->btnUserLimit)})
        button->setVisible(administrator);
}

void CDlgUserManagement::getUserMessage()
{
    const QString &type = m_strCurrentUserType;
    // The type box offers only User here; Administrators is added when an administrator row is
    // clicked.
    ui->cmbUserType->clear();
    if (type == cdlgusermanagement::kUser || type == cdlgusermanagement::kAdvancedUser || type == cdlgusermanagement::kAdministrators)
        ui->cmbUserType->addItem(cdlgusermanagement::kUser);

    // What the table lists depends on the current type: a User sees only User rows, an Advanced
    // User sees every row except administrators, and an administrator sees all. Any other type
    // gives no statement, so the table keeps its rows.
    QString statement;
    if (type == cdlgusermanagement::kUser)
        statement = QStringLiteral("SELECT user_ID, user_Name, user_Type FROM CUser WHERE user_Type = ? ORDER BY user_ID");
    else if (type == cdlgusermanagement::kAdvancedUser)
        statement = QStringLiteral("SELECT user_ID, user_Name, user_Type FROM CUser WHERE user_Type <> ? ORDER BY user_ID");
    else if (type == cdlgusermanagement::kAdministrators)
        statement = QStringLiteral("SELECT user_ID, user_Name, user_Type FROM CUser ORDER BY user_ID");

    CDataBaseProject db(g_strProjectFile);
    QSqlQuery &q = db.query;
    bool ok = !statement.isEmpty() && q.prepare(statement);
    if (ok && type == cdlgusermanagement::kUser)
        q.addBindValue(cdlgusermanagement::kUser);
    if (ok && type == cdlgusermanagement::kAdvancedUser)
        q.addBindValue(cdlgusermanagement::kAdministrators);
    ok = ok && q.exec();
    if (!ok) {
        qDebug("------------Error SQL getUserMessage------------");
        db.close();
        return;
    }
    // The table is emptied only after the query has run, so a failure leaves the old rows in
    // place.
    ui->tblUserList->setRowCount(0);
    while (q.next()) {
        const int row = ui->tblUserList->rowCount();
        ui->tblUserList->insertRow(row);
        auto *name = new QTableWidgetItem(q.value(1).toString());
        // The user_ID travels on the name cell under Qt::UserRole, and listedUserId reads it back.
        name->setData(Qt::UserRole, q.value(0).toInt());
        const QString stored = q.value(2).toString();
        ui->tblUserList->setItem(row, 0, name);
        // Stored Advanced User rows are shown as User.
        ui->tblUserList->setItem(row, 1, new QTableWidgetItem(stored == cdlgusermanagement::kAdvancedUser ? cdlgusermanagement::kUser : stored));
    }
    db.close();
}

int CDlgUserManagement::listedUserId(const QString &name) const
{
    // Returns the ID of the first row whose name matches exactly; -1 means the name is not in the
    // table, which Save takes as a new user and Delete and Limit take as missing.
    for (int row = 0; row < ui->tblUserList->rowCount(); ++row) {
        const QTableWidgetItem *item = ui->tblUserList->item(row, 0);
        if (item && item->text() == name)
            return item->data(Qt::UserRole).toInt();
    }
    return -1;
}

void CDlgUserManagement::setButtonEnabled(QWidget *button, bool enabled)
{
    button->setEnabled(enabled);
    button->setStyleSheet(enabled ? QString() : cdlgusermanagement::kGrey);
}

void CDlgUserManagement::setFieldsEnabled(bool enabled)
{
    for (QWidget *field : {static_cast<QWidget *>(ui->edtUserName), static_cast<QWidget *>(ui->edtPassword1),
                           static_cast<QWidget *>(ui->edtPassword2), static_cast<QWidget *>(ui->cmbUserType)})
        field->setEnabled(enabled);
}

void CDlgUserManagement::on_tblUserList_clicked(const QModelIndex &index)
{
    const int row = index.row();
    const QTableWidgetItem *nameItem = ui->tblUserList->item(row, 0);
    const QTableWidgetItem *typeItem = ui->tblUserList->item(row, 1);
    if (!nameItem || !typeItem)
        return;
    const QString name = nameItem->text();
    const QString type = typeItem->text();

    ui->edtUserName->setText(name);
    ui->edtPassword1->clear();
    ui->edtPassword2->clear();
    // An administrator row appends Administrators to the items already in the box and selects it
    // by text; any other row resets the box to User only.
    if (type == cdlgusermanagement::kAdministrators) {
        ui->cmbUserType->addItem(cdlgusermanagement::kAdministrators);
        ui->cmbUserType->setCurrentIndex(ui->cmbUserType->findText(cdlgusermanagement::kAdministrators));
    } else {
        ui->cmbUserType->clear();
        ui->cmbUserType->addItem(cdlgusermanagement::kUser);
        ui->cmbUserType->setCurrentIndex(0);
    }

    bool mayEdit = true;
    // Administrators and any other type may edit every row; a User may edit only his own; an
    // Advanced User may edit his own or any row whose type column is not Advanced User.
    if (m_strCurrentUserType == cdlgusermanagement::kAdvancedUser)
        mayEdit = name == m_strCurrentUserName || type != cdlgusermanagement::kAdvancedUser;
    else if (m_strCurrentUserType == cdlgusermanagement::kUser)
        mayEdit = name == m_strCurrentUserName;
    setButtonEnabled(ui->btnEditUser, mayEdit);

    setButtonEnabled(ui->btnSave, false);
    setButtonEnabled(ui->btnAddUser, true);
    setButtonEnabled(ui->btnDeleteUser, true);
    // The fields stay read-only until Add or Edit opens them.
    setFieldsEnabled(false);
    ui->lblPassword2->setText(tr("Repeat"));
    setButtonEnabled(ui->btnUserLimit, type == cdlgusermanagement::kUser);
}

void CDlgUserManagement::on_btnAddUser_clicked()
{
    ui->cmbUserType->clear();
    ui->cmbUserType->addItem(cdlgusermanagement::kUser);
    ui->cmbUserType->setCurrentIndex(0);
    setFieldsEnabled(true);
    setButtonEnabled(ui->btnSave, true);
    setButtonEnabled(ui->btnAddUser, false);
    setButtonEnabled(ui->btnDeleteUser, false);
    setButtonEnabled(ui->btnEditUser, false);
    ui->edtUserName->clear();
    ui->edtPassword1->clear();
    ui->edtPassword2->clear();
    ui->lblPassword2->setText(tr("Confirm"));
    ui->cmbUserType->setCurrentIndex(0);
}

void CDlgUserManagement::on_btnEditUser_clicked()
{
    // Only administrators may change the type; the name field stays read-only, so Save then
    // updates the selected user.
    ui->cmbUserType->setEnabled(m_strCurrentUserType == cdlgusermanagement::kAdministrators);
    ui->edtPassword1->setEnabled(true);
    ui->edtPassword2->setEnabled(true);
    ui->lblPassword2->setText(tr("Repeat"));
    setButtonEnabled(ui->btnSave, true);
    setButtonEnabled(ui->btnAddUser, false);
    setButtonEnabled(ui->btnDeleteUser, false);
    setButtonEnabled(ui->btnEditUser, false);
}

void CDlgUserManagement::on_btnSave_clicked()
{
    const QString name = ui->edtUserName->text();
    QComboBox *types = ui->cmbUserType;

    // Index 2 with a name other than ADMIN is refused, and the box goes back to the type shown in
    // the current table row (row 0 when none is current).
    if (types->currentIndex() == 2 && name != cdlgusermanagement::kAdminName) {
        const int row = qMax(0, ui->tblUserList->currentRow());
        const QTableWidgetItem *typeItem = ui->tblUserList->item(row, 1);
        types->setCurrentIndex(types->findText(typeItem ? typeItem->text() : QString()));
        showMark(tr("Cannot add as Administrator"));
        return;
    }
    if (name.isEmpty()) {
        showMark(tr("Please input user name"));
        return;
    }
    if (name == cdlgusermanagement::kAdminName && types->currentText() != cdlgusermanagement::kAdministrators) {
        // The box goes back to index 2 when it has at least three items; otherwise the selection
        // is cleared.
        types->setCurrentIndex(types->count() > 2 ? 2 : -1);
        showMark(tr("User ADMIN cannot change limit！"));
        return;
    }
    // Only equality is checked, so two empty fields pass and are hashed like any other password.
    if (ui->edtPassword1->text() != ui->edtPassword2->text()) {
        showMark(tr("The password is no the same as last one, please retype！"));
        return;
    }

    QString result;
    // With an empty table nothing is written and no message appears, but the passwords are still
    // cleared and the panel set idle.
    if (ui->tblUserList->rowCount() > 0) {
        const QString password = UserPassword::hash(ui->edtPassword1->text());
        // A name already in the table updates that user's password and type; any other name is
        // inserted as a new user. For example, Save on "bob", listed with ID 4, runs the UPDATE
        // for ID 4.
        const int userId = listedUserId(name);
        if (userId >= 0) {
            const bool stored = updateUser(userId, password, types->currentText());
            // The table is reloaded after either write so that it shows what the file now holds.
            getUserMessage();
            result = stored ? tr("Change Succeed!") : QString();
        } else {
            const bool stored = insertUser(name, password, types->currentText());
            getUserMessage();
            result = stored ? tr("Add user succeed!") : QString();
        }
        // A failed write leaves the result empty, which is replaced here by the storage message.
        if (result.isEmpty())
            result = tr("The change could not be stored in the project file.");
    }
    ui->edtPassword1->clear();
    ui->edtPassword2->clear();
    // Idle before the notice's wait, so the save cannot run twice meanwhile.
    setPanelIdle();
    if (!result.isEmpty())
        showMark(result);
}

void CDlgUserManagement::setPanelIdle()
{
    setFieldsEnabled(false);
    setButtonEnabled(ui->btnAddUser, true);
    setButtonEnabled(ui->btnDeleteUser, true);
    setButtonEnabled(ui->btnEditUser, true);
    setButtonEnabled(ui->btnSave, false);
}

void CDlgUserManagement::on_btnDeleteUser_clicked()
{
    const QString name = ui->edtUserName->text();
    const QString missing = tr("The user delete is not exists, please selelct again");
    if (ui->tblUserList->rowCount() == 0) {
        showMark(missing);
        return;
    }
    // ADMIN is refused before any lookup, so the built-in administrator can never be deleted from
    // this dialog.
    if (name == cdlgusermanagement::kAdminName) {
        showMark(tr("User ADMIN cannot delete！"));
        return;
    }
    const int userId = listedUserId(name);
    if (userId < 0) {
        showMark(missing);
        return;
    }
    const bool deleted = deleteUser(userId);
    getUserMessage();
    showMark(deleted ? tr("Delete Succeed！") : tr("The change could not be stored in the project file."));
}

void CDlgUserManagement::sl_SetUserLimit()
{
    const int userId = listedUserId(ui->edtUserName->text());
    if (userId < 0)
        return;
    // The three lists are read fresh from the file each time, not kept from an earlier run.
    m_rights = loadUserLimit(userId);
    m_inputs = loadUserTreeLimit(userId);
    m_outputs = loadUserOutputLimit(userId);

    // A modal limits dialog with no parent lives only for this call; its public fields are read
    // after exec() returns.
    CDlgUserLimitSet limits(nullptr);
    limits.setLimitList(m_rights);
    limits.setInputLimitList(m_inputs);
    limits.setOutputLimitList(m_outputs);
    limits.exec();
    // Cancel leaves both the stored lists and the file unchanged.
    if (!limits.limitsAccepted)
        return;
    m_rights = limits.limitList;
    m_inputs = limits.inputLimitList;
    m_outputs = limits.outputLimitList;
    if (!saveUserLimits(userId))
        showMark(tr("The change could not be stored in the project file."));
}

bool CDlgUserManagement::saveUserLimits(int userId)
{
    CDataBaseProject db(g_strProjectFile);
    // The same upgrade the login runs is done before the UPDATE names user_OutputLimit.
    db.upgradeUserOutputLimit();
    QSqlQuery &q = db.query;
    bool ok = db.openSucceeded() && db.database.transaction();
    ok = ok && q.prepare(QStringLiteral("UPDATE CUser SET user_Limit = ?, user_TreeLimit = ?, "
                                        "user_OutputLimit = ? WHERE user_ID = ?"));
    if (ok) {
        q.addBindValue(rightsListText(m_rights));
        q.addBindValue(rightsListText(m_inputs));
        q.addBindValue(rightsListText(m_outputs));
        q.addBindValue(userId);
        // Exactly one changed row is required, so an ID that is no longer in the table counts as a
        // failure and is rolled back.
        ok = q.exec() && q.numRowsAffected() == 1 && db.database.commit();
    }
    if (!ok) {
        qDebug() << "update cuser limit failed! :" << q.lastQuery() << q.lastError().text();
        db.database.rollback();
    }
    db.close();
    return ok;
}

QStringList CDlgUserManagement::loadRightsColumn(int userId, const char *column)
{
    CDataBaseProject db(g_strProjectFile);
    QSqlQuery &q = db.query;
    QString text;
    // The column name comes from this file, never from outside.
    if (q.prepare(QStringLiteral("SELECT %1 FROM CUser WHERE user_ID = ?").arg(QLatin1String(column)))) {
        q.addBindValue(userId);
        if (q.exec() && q.next())
            text = q.value(0).toString();
    }
    db.close();
    // A failed prepare or a missing row leaves the text empty for rightsListFromText.
    return rightsListFromText(text);
}

QStringList CDlgUserManagement::loadUserLimit(int userId)
{
    return loadRightsColumn(userId, "user_Limit");
}

QStringList CDlgUserManagement::loadUserTreeLimit(int userId)
{
    return loadRightsColumn(userId, "user_TreeLimit");
}

QStringList CDlgUserManagement::loadUserOutputLimit(int userId)
{
    return loadRightsColumn(userId, "user_OutputLimit");
}

namespace {
namespace cdlgusermanagement {

// Runs one bound statement in its own transaction; true when it changed
// exactly one row and was committed.
bool writeOneRow(const QString &statement, const QVariantList &values)
{
    CDataBaseProject db(g_strProjectFile);
    QSqlQuery &q = db.query;
    // Preparing happens inside the transaction, so any failure from opening onward goes to the
    // rollback below.
    bool ok = db.openSucceeded() && db.database.transaction() && q.prepare(statement);
    if (ok) {
        for (const QVariant &value : values)
            q.addBindValue(value);
        // Commits only when exactly one row changed; zero rows, for example a deleted user, counts
        // as failure.
        ok = q.exec() && q.numRowsAffected() == 1 && db.database.commit();
    }
    if (!ok) {
        qDebug() << "user change not stored:" << q.lastError().text();
        db.database.rollback();
    }
    db.close();
    return ok;
}

} // namespace cdlgusermanagement
} // namespace

bool CDlgUserManagement::insertUser(const QString &name, const QString &password, const QString &type)
{
    // The password arrives already hashed from Save.
    return cdlgusermanagement::writeOneRow(QStringLiteral("INSERT INTO CUser (user_Name, user_Password, user_Type) VALUES (?, ?, ?)"),
                       {name, password, type});
}

bool CDlgUserManagement::updateUser(int userId, const QString &password, const QString &type)
{
    // The name is not changed; the row is found by user_ID alone.
    return cdlgusermanagement::writeOneRow(QStringLiteral("UPDATE CUser SET user_Password = ?, user_Type = ? WHERE user_ID = ?"),
                       {password, type, userId});
}

bool CDlgUserManagement::deleteUser(int userId)
{
    // Deletes by ID, so two users sharing a name are told apart by the ID stored in the table.
    return cdlgusermanagement::writeOneRow(QStringLiteral("DELETE FROM CUser WHERE user_ID = ?"), {userId});
}

void CDlgUserManagement::showMark(const QString &text)
{
    ui->lblMark->setText(text);
    // Each message blocks its handler for 1.5 s while events still run, so a second message during
    // the wait starts its own wait.
    delayClearMark();
}

void CDlgUserManagement::delayClearMark()
{
    // The label is cleared when the wait ends, even if another message has replaced the text
    // meanwhile.
    waitKeepingEvents(cdlgusermanagement::kMarkMs);
    ui->lblMark->clear();
}

void CDlgUserManagement::button_pressed()
{
    stopDrag();
}

void CDlgUserManagement::on_btnCancel_clicked()
{
    close();
}

void CDlgUserManagement::on_btnOK_clicked()
{
    close();
}

void CDlgUserManagement::changeEvent(QEvent *event)
{
    // On a language change the texts are set again in code; Cancel then reads "Cancel", not the
    // Quit set by the constructor.
    if (event->type() == QEvent::LanguageChange) {
        ui->lblUserManagement->setText(tr("User manage"));
        ui->grpUserList->setTitle(tr("User list"));
        ui->grpUserManagement->setTitle(tr("User Manage"));
        ui->tblUserList->setHorizontalHeaderLabels({tr("User name"), tr("Type")});
        ui->lblUserName->setText(tr("User name："));
        ui->lblPassword1->setText(tr("Password："));
        ui->lblPassword2->setText(tr("repeat"));
        ui->lblUserType->setText(tr("Type"));
        ui->btnUserLimit->setText(tr("Limit"));
        ui->btnAddUser->setText(tr("Add"));
        ui->btnDeleteUser->setText(tr("Delete"));
        ui->btnSave->setText(tr("Save"));
        ui->btnEditUser->setText(tr("Edit"));
        ui->btnOK->setText(tr("Ok"));
        ui->btnCancel->setText(tr("Cancel"));
    }
    // The base class still handles every event, including language changes.
    CFramelessDialog::changeEvent(event);
}
