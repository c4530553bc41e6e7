#include "inputs/cdlgsignaladjust.h"

#include "app/cdatainput.h"
#include "app/cprojectmodified.h"
#include "app/ctreewidgetsignalmgr.h"
#include "app/globals.h"
#include "link/cbasehost.h"
#include "ui_cdlgsignaladjust.h"

#include <QVector>

namespace {
namespace cdlgsignaladjust {

// What an input card offers; any card type not listed offers only the
// position and size buttons (without auto adjust).
struct InputCardRule
{
    QVector<int> cardTypes;
    bool picture;        // the parameter group
    bool colour;         // the RGB group
    bool volume;
    int autoAdjustCard;  // the one card type of the set with auto adjust
};

const InputCardRule kInputCardRules[] = {
    {{18, 19, 20, 21, 22, 24, 26, 27, 28, 29, 30, 32}, true, true, true, 20},
    {{4, 9, 11}, true, true, false, 4},
};

} // namespace cdlgsignaladjust
} // namespace

CDlgSignalAdjust::CDlgSignalAdjust(int port, QWidget *parent)
    : CSignalAdjustBase(parent), ui(new Ui::CDlgSignalAdjust)
{
    ui->setupUi(this);
    Controls controls = controlsOf(ui);
    controls.buttons << ui->btnAutoAdjust;
    setControls(controls);

    m_pInput = g_pTreeWidgetSignalMgr ? g_pTreeWidgetSignalMgr->getInputByPort(port) : nullptr;
    if (!m_pInput)
        return;
    if (g_pBaseHost)
        g_pBaseHost->sendSetVGAIn(uint(port));
    CDataInput &in = *m_pInput;
    loadRecord({&in.bright, &in.contrast, &in.saturation, &in.sharp, &in.red, &in.green, &in.blue},
               QStringLiteral("[IN]") + in.name);
}

CDlgSignalAdjust::~CDlgSignalAdjust()
{
    delete ui;
}

void CDlgSignalAdjust::enableControlsByCardType(int cardType)
{
    const cdlgsignaladjust::InputCardRule *rule = nullptr;
    for (const cdlgsignaladjust::InputCardRule &candidate : cdlgsignaladjust::kInputCardRules) {
        if (candidate.cardTypes.contains(cardType))
            rule = &candidate;
    }
    ui->ParamGroup->setEnabled(rule && rule->picture);
    ui->RGBGroup->setEnabled(rule && rule->colour);
    ui->VolumnGroup->setEnabled(rule && rule->volume);
    ui->btnAutoAdjust->setEnabled(rule && rule->autoAdjustCard == cardType);
}

void CDlgSignalAdjust::openForPort(int port, QWidget *parent)
{
    const CDataInput *input = g_pTreeWidgetSignalMgr ? g_pTreeWidgetSignalMgr->getInputByPort(port) : nullptr;
    if (!input)
        return;
    // The opener's window parents the dialog: a style sheet of the opener
    // itself (the input tree's) would reach the dialog's skin through the
    // parent chain and replace its title bar, which the output dialog, under
    // the main window, shows as the other skinned dialogs do.
    CDlgSignalAdjust dialog(port, parent ? parent->window() : nullptr);
    dialog.enableControlsByCardType(input->cardType);
    dialog.exec();
}

void CDlgSignalAdjust::markModified()
{
    if (g_pProjectModified)
        g_pProjectModified->inputsModified = true;
}
