/*
 * Reshapes the one-name frame into a single-button dialog whose only content is a group box
 * holding one check box, bound to the plan preview mode. Toggles after setPreviewChecked write the
 * mode at once. OK or the close button runs finish, which writes the box's state again, refreshes
 * the main window's label and the matrix plan tree's colours, then closes. Texts come from
 * retranslate and are set again on a language change.
 */
#include "plans/cdlgmatrixplanset.h"

#include "app/cappstatus.h"
#include "app/globals.h"
#include "mainwindow/widget.h"
#include "plans/ctreewidgetplan.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {
namespace cdlgmatrixplanset {

const QString kCloseButtonStyle = QStringLiteral(
    "QPushButton{border-image: url(:/images/communication_button.png);color: rgb(3, 67, 115);}"
    "QPushButton:pressed,QPushButton:hover{border-image: url(:/images/communication_buttonPress.png);}");

constexpr int kTitleWidth = 250;

} // namespace cdlgmatrixplanset
} // namespace

// Both widgets start without a parent. The group box's layout takes the check box, and
// setContentWidget puts the group box into the frame.
CDlgMatrixPlanSet::CDlgMatrixPlanSet(QWidget *parent)
    : CBaseDlgReNameFrame(parent), m_pCheckPreview(new QCheckBox), m_pGroupBox(new QGroupBox)
{
    setStyleSheet(QStringLiteral("color: rgb(3, 67, 115);"));
    // Runs before the fonts are copied from the title label, so the group box and the check box
    // get the same Arial 9.
    setArialTexts();
    m_pCheckPreview->setObjectName(QStringLiteral("checkBoxPreview"));
    m_pGroupBox->setObjectName(QStringLiteral("groupBoxMatrixPlan"));
    m_pGroupBox->setFixedSize(300, 70);
    m_pGroupBox->setFont(titleLabel()->font());
    m_pCheckPreview->setFont(titleLabel()->font());
    auto *boxLayout = new QHBoxLayout(m_pGroupBox);
    boxLayout->addSpacing(15);
    boxLayout->addWidget(m_pCheckPreview);
    setContentWidget(m_pGroupBox);
    setSingleButton(QSize(75, 23));
    okButton()->setStyleSheet(cdlgmatrixplanset::kCloseButtonStyle);
    setTitleLabelWidth(cdlgmatrixplanset::kTitleWidth);
    retranslate();
    // Sizes the dialog to the texts just set.
    adjustSize();

    connect(m_pCheckPreview, &QCheckBox::toggled, this, &CDlgMatrixPlanSet::sl_StartPlanPreview);
    connect(okButton(), &QPushButton::clicked, this, &CDlgMatrixPlanSet::sl_OK);
    connect(closeButton(), &QPushButton::clicked, this, &CDlgMatrixPlanSet::sl_Close);
    connect(okButton(), &QPushButton::pressed, this, &CDlgMatrixPlanSet::sl_Close_Press);
    connect(closeButton(), &QPushButton::pressed, this, &CDlgMatrixPlanSet::sl_Close_Press);
}

void CDlgMatrixPlanSet::retranslate()
{
    titleLabel()->setText(tr("Matrix plan preview mode"));
    okButton()->setText(tr("Close"));
    m_pCheckPreview->setText(tr("Open signal preSwitch   "));
    m_pGroupBox->setTitle(tr("Matrix plan set"));
}

void CDlgMatrixPlanSet::setPreviewChecked(bool checked)
{
    m_pCheckPreview->setChecked(checked);
    // A toggle caused by the setChecked above reaches sl_StartPlanPreview while preparing is still
    // set, so it is ignored; later toggles change the mode at once.
    m_bPreparing = false;
}

void CDlgMatrixPlanSet::applyUserLevel()
{
    if (!g_pWidget)
        return;
    // Either test is enough: a level-3 user of type "User" is restricted too.
    if (g_pWidget->getUserLevel() < 2 || g_pWidget->userType() == QLatin1String("User")) {
        m_pCheckPreview->setEnabled(false);
        titleLabel()->setText(tr("Matrix plan preview mode(the normal user cannot set)"));
        // The longer title widens the dialog rather than being cut.
        setTitleLabelWidth(qMax(cdlgmatrixplanset::kTitleWidth, titleLabel()->sizeHint().width()));
        adjustSize();
    }
}

void CDlgMatrixPlanSet::sl_StartPlanPreview(bool on)
{
    if (m_bPreparing || !g_pAppStatus)
        return;
    g_pAppStatus->planPreviewMode = on;
}

void CDlgMatrixPlanSet::finish()
{
    // Written even if setPreviewChecked was never called, so after a button the mode matches the
    // box.
    if (g_pAppStatus)
        g_pAppStatus->planPreviewMode = m_pCheckPreview->isChecked();
    if (g_pWidget) {
        g_pWidget->updatePlanPreviewLabel();
        if (CTreeWidgetPlan *tree = g_pWidget->getMatrixPlanTree())
            tree->refreshPlanColours();
    }
    close();
}

void CDlgMatrixPlanSet::sl_Close()
{
    finish();
}

void CDlgMatrixPlanSet::sl_Close_Press()
{
    stopDrag();
}

void CDlgMatrixPlanSet::sl_OK()
{
    finish();
}

void CDlgMatrixPlanSet::sl_Cancel()
{
    finish();
}

void CDlgMatrixPlanSet::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    CBaseDlgReNameFrame::changeEvent(event);
}
