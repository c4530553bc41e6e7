/*
 * Shows and keeps the global-use switch for output groups. The opener calls setGlobalUse after
 * construction; it sets the check box and only then clears m_bLoading, so sl_StartPlanPreview
 * ignores the toggle that setting raises and nothing is stored. Each later toggle goes through
 * sl_StartPlanPreview to storeGlobalGroupUse, which writes both the application state and the
 * config. sl_Close, sl_OK and sl_Cancel all copy the box into the application state only.
 */
#include "matrix/cdlgglobalgroupsetting.h"

#include "ui_cdlgglobalgroupsetting.h"

#include "app/cappstatus.h"
#include "app/configkeys.h"
#include "app/globals.h"
#include "mainwindow/widget.h"

#include <QEvent>

// Either store may be absent: with no application state, only the config is written.
void storeGlobalGroupUse(bool use)
{
    if (g_pAppStatus)
        g_pAppStatus->globalGroupUse = use;
    openConfig()->setValue(ConfigKey::MatrixPlanGroupGlobalUse, use);
}

CDlgGlobalGroupSetting::CDlgGlobalGroupSetting(QWidget *parent)
    : CFramelessDialog(parent), ui(new Ui::CDlgGlobalGroupSetting)
{
    ui->setupUi(this);
    applyFramelessWindow(windowFlags());
    applyDialogLook(ui->m_pBackground, ui->m_pTitleFrame, nullptr);
    // The title close button keeps the closing of sl_Close.
    ui->m_pBtnTitleClose->setStyleSheet(QStringLiteral(
        "QPushButton{border-image: url(:/images/communication_close.png);}"
        "QPushButton:hover{border-image: url(:/images/communication_closeHover.png);}"));
    ui->m_pBtnTitleClose->setFocusPolicy(Qt::NoFocus);
    applyButtonLook({ui->m_pBtnClose});
    keepFromDragging({ui->m_pBtnTitleClose});
    retranslate();

    // Connected after setupUi and retranslate, so the first toggle this can see is the one
    // setGlobalUse makes.
    connect(ui->m_pCheckGlobal, &QCheckBox::toggled, this, &CDlgGlobalGroupSetting::sl_StartPlanPreview);
    connect(ui->m_pBtnClose, &QPushButton::clicked, this, &CDlgGlobalGroupSetting::sl_OK);
    connect(ui->m_pBtnTitleClose, &QPushButton::clicked, this, &CDlgGlobalGroupSetting::sl_Close);
    // Both close buttons call stopDrag on press, before their click closes the dialog.
    connect(ui->m_pBtnClose, &QPushButton::pressed, this, &CDlgGlobalGroupSetting::sl_Close_Press);
    connect(ui->m_pBtnTitleClose, &QPushButton::pressed, this, &CDlgGlobalGroupSetting::sl_Close_Press);
    adjustSize();
}

CDlgGlobalGroupSetting::~CDlgGlobalGroupSetting()
{
    delete ui;
}

void CDlgGlobalGroupSetting::setGlobalUse(bool use)
{
    // setChecked raises toggled only when the state changes; while m_bLoading is still true,
    // sl_StartPlanPreview drops that call.
    ui->m_pCheckGlobal->setChecked(use);
    m_bLoading = false;
}

bool CDlgGlobalGroupSetting::isGlobalUse() const
{
    return ui->m_pCheckGlobal->isChecked();
}

void CDlgGlobalGroupSetting::applyUserLevel()
{
    // With no main window the level counts as 0, so the box ends up disabled.
    applyUserLevel(g_pWidget ? g_pWidget->getUserLevel() : 0);
}

void CDlgGlobalGroupSetting::applyUserLevel(int level)
{
    // Level 2 and above keep the box as built; level 1, for example, disables it.
    if (level >= 2)
        return;
    ui->m_pCheckGlobal->setEnabled(false);
    ui->m_pLabelTitle->setText(tr("Global group setting mode(the normal user cannot set)"));
    // The longer title widens the dialog instead of being cut; the frames
    // around it still hold the size of the shorter title until told.
    ui->m_pTitleFrame->updateGeometry();
    ui->m_pBackground->updateGeometry();
    // expandedTo only lets the dialog grow: a 300-wide dialog whose hint is now 360 becomes 360.
    resize(sizeHint().expandedTo(size()));
}

void CDlgGlobalGroupSetting::sl_StartPlanPreview(bool flag)
{
    if (m_bLoading)
        return;
    storeGlobalGroupUse(flag);
}

void CDlgGlobalGroupSetting::closeKeepingState()
{
    // Only the application state is updated here; the config keeps what the last toggle after
    // loading wrote.
    if (g_pAppStatus)
        g_pAppStatus->globalGroupUse = ui->m_pCheckGlobal->isChecked();
    close();
}

void CDlgGlobalGroupSetting::sl_Close()
{
    closeKeepingState();
}

void CDlgGlobalGroupSetting::sl_Close_Press()
{
    stopDrag();
}

void CDlgGlobalGroupSetting::sl_OK()
{
    closeKeepingState();
}

void CDlgGlobalGroupSetting::sl_Cancel()
{
    closeKeepingState();
}

void CDlgGlobalGroupSetting::retranslate()
{
    ui->m_pLabelTitle->setText(tr("Global group setting mode"));
    ui->m_pBtnClose->setText(tr("Close"));
    ui->m_pCheckGlobal->setText(tr("Open global group   "));
    ui->m_pGroupBox->setTitle(tr("Global group setting mode"));
}

void CDlgGlobalGroupSetting::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    CFramelessDialog::changeEvent(event);
}
