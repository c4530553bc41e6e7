/*
 * The constructor prepares the project for a login. It upgrades the CUser columns, adds the
 * built-in administrator when no user is found, and fills in the last user's name.
 * on_btnLogin_clicked opens one project connection and starts a transaction on it. Inside that
 * transaction, checkUser verifies the typed name and password and rewrites plain passwords, and
 * saveLastUserName records the name and commits; a failed check is rolled back instead. After a
 * success the user and rights go to the main window, the login finishes with done(0), and a
 * missing remembered project is reported last. Notices block for a fixed time while events keep
 * flowing, so the login button is disabled around each wait.
 */
#include "users/cdlglogin.h"

#include "ui_cdlglogin.h"

#include "app/cdatabaseproject.h"
#include "app/cdlginputormessage.h"
#include "app/configkeys.h"
#include "app/eventwait.h"
#include "app/globals.h"
#include "app/rightcodes.h"
#include "mainwindow/widget.h"
#include "matrix/cmainview.h"
#include "preview/cvideopreviewwidgetmgr.h"
#include "users/userpassword.h"

#include <QDebug>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVector>

namespace {
namespace cdlglogin {
// How long a notice stays up; delayClearNotice waits this many milliseconds, so each notice holds
// the click handler for 1.5 s.
const int kNoticeMs = 1500;
const QString kAdminName = QStringLiteral("ADMIN");
const QString kBlueNotice = QStringLiteral("color:rgb(0,0,255);");
} // namespace cdlglogin
} // namespace

CDlgLogin::CDlgLogin(QWidget *parent) : CFramelessDialog(parent), ui(new Ui::CDlgLogin)
{
    ui->setupUi(this);
    applyFramelessWindow(windowFlags() | Qt::Dialog);
    setWindowTitle(QStringLiteral("Mireltra Switchers "));
    ui->widget->lower();
    ui->edtPassword->setFocus(Qt::OtherFocusReason);
    // The form's own rectangle for the notice is saved before showNotice first resizes the label,
    // because every later notice is centred inside this original area.
    m_noticeArea = ui->lblNotice->geometry();
    showNotice(QString());

    // isUserTableEmpty runs the column upgrades every time a login is built, not only when the
    // administrator has to be added.
    if (isUserTableEmpty())
        createBuiltInAdministrator();
    ui->edtUserName->setText(getLastUserName());

    for (QPushButton *button : {ui->btnLogin, ui->btnCloseDialog, ui->btnMinimizeDialog})
        connect(button, &QPushButton::pressed, this, &CDlgLogin::button_pressed);
}

CDlgLogin::~CDlgLogin()
{
    delete ui;
}

bool CDlgLogin::isUserTableEmpty()
{
    CDataBaseProject db(g_strProjectFile);
    db.upgradeUserLimit();
    db.upgradeUserTreeLimit();
    db.upgradeUserOutputLimit();
    QString lastName;
    // The loop keeps the name from the last row returned, so an empty table, a failed SELECT or a
    // last row with an empty name all count as empty.
    const bool ok = db.query.exec(QStringLiteral("SELECT user_ID, user_Name FROM CUser"));
    while (ok && db.query.next())
        lastName = db.query.value(1).toString();
    db.close();
    return !ok || lastName.isEmpty();
}

void CDlgLogin::createBuiltInAdministrator()
{
    CDataBaseProject db(g_strProjectFile);
    // With no open database there is nothing to write to; the wrapper is still closed before
    // returning.
    if (!db.openSucceeded()) {
        db.close();
        return;
    }
    // Both inserts share this transaction and are committed whatever their results, so the
    // CCurUser row can be stored even when the CUser insert failed.
    db.database.transaction();
    QSqlQuery &q = db.query;
    q.prepare(QStringLiteral("INSERT INTO CUser (user_Name, user_Password, user_Type) VALUES (?, ?, ?)"));
    q.addBindValue(cdlglogin::kAdminName);
    // The built-in administrator's password goes into the file only in hashed form.
    q.addBindValue(UserPassword::hash(UserPassword::initialAdminPassword()));
    q.addBindValue(QStringLiteral("Administrators"));
    if (!q.exec())
        qDebug() << "built-in administrator not added";
    // Fails on the key when the row is there already, which is fine.
    q.prepare(QStringLiteral("INSERT INTO CCurUser (ccu_ID, ccu_Name) VALUES (1, ?)"));
    q.addBindValue(cdlglogin::kAdminName);
    q.exec();
    db.database.commit();
    db.close();
}

QString CDlgLogin::getLastUserName()
{
    QString name = cdlglogin::kAdminName;
    CDataBaseProject db(g_strProjectFile);
    QSqlQuery &q = db.query;
    // Row 1 of CCurUser holds the last name. When it cannot be read, ADMIN is returned anyway, and
    // the row is created only if the database opened.
    if (q.exec(QStringLiteral("SELECT ccu_Name FROM CCurUser WHERE ccu_ID = 1")) && q.next()) {
        name = q.value(0).toString();
    } else if (db.openSucceeded()) {
        db.database.transaction();
        q.prepare(QStringLiteral("INSERT INTO CCurUser (ccu_ID, ccu_Name) VALUES (1, ?)"));
        q.addBindValue(cdlglogin::kAdminName);
        q.exec();
        db.database.commit();
    }
    db.close();
    return name;
}

bool CDlgLogin::saveLastUserName(QSqlQuery &query)
{
    // ccu_ID 1 is the single row that getLastUserName reads and creates.
    query.prepare(QStringLiteral("UPDATE CCurUser SET ccu_Name = ? WHERE ccu_ID = 1"));
    query.addBindValue(ui->edtUserName->text());
    const bool saved = query.exec();
    // The login's wrapper is the connection's only user at this moment.
    QSqlDatabase db = QSqlDatabase::database(QLatin1String(CDataBaseProject::kConnectionName), false);
    return db.commit() && saved;
}

bool CDlgLogin::checkUser(QSqlQuery &query)
{
    const QString name = ui->edtUserName->text();
    const QString password = ui->edtPassword->text();
    query.prepare(QStringLiteral(
        "SELECT user_ID, user_Name, user_Password, user_Type, user_Limit, user_TreeLimit, "
        "user_OutputLimit FROM CUser WHERE user_Name = ?"));
    query.addBindValue(name);
    // A failed SELECT means no login, and the caller then rolls the transaction back.
    if (!query.exec())
        return false;

    bool found = false;
    QVector<QPair<int, QString>> plainRows;   // user_ID and the plain value it holds
    // The members are written only by rows that verify, so a failed check leaves them holding the
    // values of an earlier successful check.
    while (query.next()) {
        const QString stored = query.value(2).toString();
        if (!UserPassword::verify(password, stored))
            continue;
        found = true;
        m_nUserId = query.value(0).toInt();
        m_strUserName = query.value(1).toString();
        m_strUserType = query.value(3).toString();
        // Advanced User is folded into User, so the main window receives User for both types.
        if (m_strUserType == QLatin1String("Advanced User"))
            m_strUserType = QStringLiteral("User");
        m_rights = rightsListFromText(query.value(4).toString());
        m_inputs = rightsListFromText(query.value(5).toString());
        m_outputs = rightsListFromText(query.value(6).toString());
        if (!UserPassword::isHashed(stored))
            plainRows.append({m_nUserId, stored});
    }
    // A password from an older file leaves the plain text behind once it has verified.
    for (const auto &row : plainRows) {
        query.prepare(QStringLiteral(
            "UPDATE CUser SET user_Password = ? WHERE user_ID = ? AND IFNULL(user_Password, '') = ?"));
        query.addBindValue(UserPassword::hash(password));
        query.addBindValue(row.first);
        query.addBindValue(row.second);
        if (!query.exec())
            qDebug() << "password of user" << row.first << "not stored in the hash form";
    }
    return found;
}

void CDlgLogin::showNotice(const QString &text)
{
    QLabel *notice = ui->lblNotice;
    notice->setText(text);
    notice->setVisible(!text.isEmpty());
    if (text.isEmpty())
        return;
    // The label is as wide as its text but never wider than the saved area, and its centre stays
    // on the area's centre. For example, an area at x 100 with width 300 (centre 250) and a
    // 120-pixel text gives x 190 and width 120.
    const int width = qMin(m_noticeArea.width(), notice->sizeHint().width());
    notice->setGeometry(m_noticeArea.center().x() - width / 2, m_noticeArea.y(), width,
                        m_noticeArea.height());
}

void CDlgLogin::delayClearNotice()
{
    // The wait keeps processing events, so other clicks can arrive while the notice is shown.
    waitKeepingEvents(cdlglogin::kNoticeMs);
    showNotice(QString());
}

void CDlgLogin::on_btnLogin_clicked()
{
    // Disabled first so that no second login can start during the notice waits below.
    ui->btnLogin->setEnabled(false);
    if (ui->edtUserName->text().isEmpty()) {
        // Only the empty-name and success notices set the blue style; the account error keeps
        // whatever style the label already has.
        ui->lblNotice->setStyleSheet(cdlglogin::kBlueNotice);
        showNotice(tr("Please input user name"));
        delayClearNotice();
        ui->btnLogin->setEnabled(true);
        return;
    }

    // The check and the last-name update share one transaction on one connection. saveLastUserName
    // commits it and a failed check rolls it back, so checkUser's plain-password rewrites are kept
    // only with a successful login.
    bool checked = false;
    {
        CDataBaseProject db(g_strProjectFile);
        db.database.transaction();
        checked = checkUser(db.query);
        if (checked)
            saveLastUserName(db.query);
        else
            db.database.rollback();
        // The block scope ends the wrapper here, before any main-window work starts.
        db.close();
    }
    if (!checked) {
        showNotice(tr("Account error, please retype"));
        ui->edtPassword->clear();
        delayClearNotice();
        ui->btnLogin->setEnabled(true);
        return;
    }
    // The password is not needed any more; the dialog stays alive to the end.
    ui->edtPassword->clear();

    ui->lblNotice->setStyleSheet(cdlglogin::kBlueNotice);
    showNotice(tr("Check succeed, loading...."));
    delayClearNotice();
    // Stays disabled because the dialog is about to finish.
    ui->btnLogin->setEnabled(false);

    // The path start-up remembered is read now but checked only after the main window is up.
    const QString lastProject = openConfig()->value(ConfigKey::ProjectPath, QString()).toString();
    // The main window is shown before the login hides, so the program never
    // passes through a moment without a visible window (that would end it).
    if (g_pWidget)
        handOverToMainWindow();
    // Hides the login with result 0; the main window is already visible by this point.
    done(0);
    reportMissingLastProject(lastProject);
}

void CDlgLogin::handOverToMainWindow()
{
    // The scene is initialised before the current user and rights are handed over.
    g_pWidget->getMainView()->initScene();
    g_pWidget->setCurrentUser(m_nUserId, m_strUserName, m_strUserType, m_rights, m_inputs, m_outputs);

    const CVideoPreviewWidgetMgr *pager = CVideoPreviewWidgetMgr::getInstance();
    const int page = pager->getCurrentIndex();
    const int pages = pager->getPages().size();
    // The page buttons are captioned with the neighbouring page indices, and each is disabled at
    // its end of the range. For example, page 2 of 5 gives captions 1 and 3, both enabled; page 4
    // of 5 disables the next button.
    g_pWidget->setLastPageButtonText(page - 1);
    g_pWidget->setNextPageButtonText(page + 1);
    g_pWidget->setLastPageButtonEnabled(page != 0);
    g_pWidget->setNextPageButtonEnabled(page + 1 != pages);

    g_pWidget->show();
    // resize gives the window a normal-state size before it is maximized.
    g_pWidget->resize(800, 600);
    g_pWidget->showMaximized();
    g_pWidget->initVideoPreview();
}

// Start-up fell back to the default project when the remembered one is gone.
void CDlgLogin::reportMissingLastProject(const QString &path)
{
    // An empty path means nothing was remembered, and an existing file needs no message.
    if (path.isEmpty() || QFileInfo::exists(path))
        return;
    CDlgInputOrMessage box(CDlgInputOrMessage::Information, tr("Information"),
                           tr("Last project (%1) cannot find, opened default replace!").arg(path),
                           QString(), this);
    box.exec();
    const auto ini = openConfig();
    // Clearing the remembered path makes later logins return early at the check above.
    ini->setValue(ConfigKey::ProjectPath, QString());
    ini->sync();
}

void CDlgLogin::button_pressed()
{
    stopDrag();
}

void CDlgLogin::on_btnCloseDialog_clicked()
{
    close();
}

void CDlgLogin::on_btnMinimizeDialog_clicked()
{
    showMinimized();
}
