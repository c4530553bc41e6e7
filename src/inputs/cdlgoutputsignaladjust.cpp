/*
 * Builds the picture adjustment of one output port on the shared adjust base: the constructor
 * hands the form's controls to the base, selects the port on the device and loads the output
 * record's seven values, and openForPort then enables the groups its card type has before running
 * it modally. OK in the base writes the values back and calls markModified, which flags the
 * project's outputs.
 */
#include "inputs/cdlgoutputsignaladjust.h"

#include "app/cdatamatrixoutput.h"
#include "app/cdatamatrixoutputmgr.h"
#include "app/cprojectmodified.h"
#include "app/globals.h"
#include "link/cbasehost.h"
#include "ui_cdlgoutputsignaladjust.h"

#include <QVector>

namespace {
namespace cdlgoutputsignaladjust {

// What an output card offers; any card type not listed offers no picture
// control at all.
struct OutputCardRule
{
    QVector<int> cardTypes;
    bool contrastAndSharpness;   // brightness and saturation are always there
    bool colour;                 // the RGB group
    bool volume;
};

// Example: card type 20 matches the first rule and gets every group; type 9 matches the second and
// gets brightness and saturation only; type 24 matches neither and gets every group disabled.
const OutputCardRule kOutputCardRules[] = {
    {{18, 19, 20, 21, 22, 23, 25, 26, 27, 32}, true, true, true},
    {{4, 9, 11}, false, false, false},
};

} // namespace cdlgoutputsignaladjust
} // namespace

CDlgOutputSignalAdjust::CDlgOutputSignalAdjust(int port, QWidget *parent)
    : CSignalAdjustBase(parent), ui(new Ui::CDlgOutputSignalAdjust)
{
    ui->setupUi(this);
    Controls controls = controlsOf(ui);
    controls.buttons << ui->m_pBtnAutoConfig;
    setControls(controls);

    m_pOutput = g_pDataMatrixOutputMgr ? g_pDataMatrixOutputMgr->getOutputByPort(port) : nullptr;
    if (!m_pOutput)
        return;
    if (g_pBaseHost)
        g_pBaseHost->sendSetVGAOut(uint(port));
    CDataMatrixOutput &out = *m_pOutput;
    // The pointers must follow the base's row order, Bright to Blue, which is also the order of
    // the commands each row sends.
    loadRecord({&out.bright, &out.contrast, &out.saturation, &out.sharp, &out.red, &out.green, &out.blue},
               tr("[OUT]") + out.name);
}

CDlgOutputSignalAdjust::~CDlgOutputSignalAdjust()
{
    delete ui;
}

void CDlgOutputSignalAdjust::enableControlsByCardType(int cardType)
{
    const cdlgoutputsignaladjust::OutputCardRule *rule = nullptr;
    // The last matching rule wins; the two lists share no type, so at most one matches.
    for (const cdlgoutputsignaladjust::OutputCardRule &candidate : cdlgoutputsignaladjust::kOutputCardRules) {
        if (candidate.cardTypes.contains(cardType))
            rule = &candidate;
    }
    ui->groupBoxParam->setEnabled(rule != nullptr);
    ui->LightGroup->setEnabled(rule != nullptr);
    ui->SaturationGroup->setEnabled(rule != nullptr);
    ui->ContrastGroup->setEnabled(rule && rule->contrastAndSharpness);
    ui->AcutanceGroup->setEnabled(rule && rule->contrastAndSharpness);
    ui->RGBGroup->setEnabled(rule && rule->colour);
    ui->VolumnGroup->setEnabled(rule && rule->volume);
    ui->groupBoxPosition->setEnabled(false);
    ui->groupBoxSize->setEnabled(false);
}

void CDlgOutputSignalAdjust::openForPort(int port, QWidget *parent)
{
    const CDataMatrixOutput *output =
        g_pDataMatrixOutputMgr ? g_pDataMatrixOutputMgr->getOutputByPort(port) : nullptr;
    if (!output)
        return;
    CDlgOutputSignalAdjust dialog(port, parent);
    dialog.enableControlsByCardType(output->cardType);
    dialog.exec();
}

void CDlgOutputSignalAdjust::markModified()
{
    if (g_pProjectModified)
        g_pProjectModified->outputsModified = true;
}
