// The logged-in user: level, name label, and the ribbon buttons and plan
// rights of a user below administrator.

#include "mainwindow/widget.h"

#include "ui_widget.h"

#include "app/cappstatus.h"
#include "app/globals.h"
#include "app/rightcodes.h"
#include "inputs/ctreewidgetsignal.h"
#include "matrix/cmainview.h"
#include "matrix/cscenematrix.h"
#include "programmable/cdlgprogrammable.h"

#include <QContextMenuEvent>
#include <QKeyEvent>

// Maps the stored user type text to a level and caches it in m_nUserLevel. "User" and "Advanced
// User" give 2, "Administrators" gives 3, and any other text, empty included, gives 0. The level
// is recomputed on every call, so it follows the last setCurrentUser.
int Widget::getUserLevel()
{
    if (m_strUserType == QLatin1String("User") || m_strUserType == QLatin1String("Advanced User"))
        m_nUserLevel = 2;
    else if (m_strUserType == QLatin1String("Administrators"))
        m_nUserLevel = 3;
    else
        m_nUserLevel = 0;
    return m_nUserLevel;
}

void Widget::setCurrentUser(int userId, const QString &userName, const QString &userType,
                            const QStringList &rights, const QStringList &inputs,
                            const QStringList &outputs)
{
    m_nUserId = userId;
    m_strUserName = userName;
    m_strUserType = userType;
    m_rights = rights;
    m_inputs = inputs;
    // Level 3 returns right after the label signal. No button is disabled, and the plan flags and
    // the input and output limits are left as they were.
    const int level = getUserLevel();
    emit si_setLblCurrentUser(userName);
    if (level == 3)
        return;

    // All buttons named in any rights row are disabled and both plan rights are cleared first, so
    // nothing held by a previous user carries over. Only the rows whose codes are in rights then
    // turn their buttons back on.
    for (const RightCode &row : kRightCodes) {
        for (const char *name : row.buttons) {
            if (name)
                findChild<QWidget *>(QLatin1String(name))->setEnabled(false);
        }
    }
    if (g_pAppStatus) {
        g_pAppStatus->matrixPlanRight = false;
        g_pAppStatus->jointPlanRight = false;
    }
    for (int code : parseRightCodes(rights)) {
        const RightCode *row = rightCode(code);
        // An unknown code has no row and is skipped. A code listed twice only enables the same
        // buttons again.
        if (!row)
            continue;
        for (const char *name : row->buttons) {
            if (name)
                findChild<QWidget *>(QLatin1String(name))->setEnabled(true);
        }
        if (g_pAppStatus && row->flag == RightFlag::MatrixPlan)
            g_pAppStatus->matrixPlanRight = true;
        if (g_pAppStatus && row->flag == RightFlag::JointPlan)
            g_pAppStatus->jointPlanRight = true;
    }
    ui->signalTreeWidget->setInputLimit(inputs);
    if (CSceneMatrix *scene = ui->mainView->getScene())
        scene->setOutputLimit(outputs);
}

bool Widget::mayRenameWalls()
{
    // Level 3 passes whatever its rights. Otherwise the code must be in m_rights, which is parsed
    // again on each call.
    return getUserLevel() == 3 || parseRightCodes(m_rights).contains(kRightScreenRename);
}

bool Widget::mayChangeTitle()
{
    return getUserLevel() == 3 || parseRightCodes(m_rights).contains(kRightTitleSetting);
}

// F2 and the context menu of a wall button open its rename editor; both are
// held back for a user without the rename right.
bool Widget::eventFilter(QObject *watched, QEvent *event)
{
    // The plan panel also changes height when the layout settles after the
    // window's own resize.
    if (watched == ui->planWidget) {
        // Keeps the button at the panel's vertical middle: a panel 400 high puts it at y 200.
        if (event->type() == QEvent::Resize && m_pBtnShowHidePlan)
            m_pBtnShowHidePlan->move(0, ui->planWidget->height() / 2);
        return QDialog::eventFilter(watched, event);
    }
    const bool renameRequest =
        event->type() == QEvent::ContextMenu
        || (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F2);
    if (renameRequest && !mayRenameWalls()) {
        // Returning true consumes the event, so the watched widget never receives it.
        event->accept();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
