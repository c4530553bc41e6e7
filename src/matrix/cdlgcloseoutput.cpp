/*
 * Runs the close-outputs dialog: a table of the chosen outputs by port and name, and on Yes the
 * device commands of the send mode captured at construction. Two tables drive the sending.
 * kCloseModes gives each mode its title, whether each output gets the video close, and a string of
 * switch letters. kSwitchLetters maps each letter to a CBaseHost sender and to the list it goes
 * over, outputs or inputs. The constructor builds the widgets, initUi sorts the lists and fills
 * the table, and layoutTitleBar then sizes the dialog. sl_Ok sends, marks the outputs modified and
 * closes.
 */
#include "matrix/cdlgcloseoutput.h"

#include "app/cappstatus.h"
#include "app/cdatamatrixoutput.h"
#include "app/cdatamatrixoutputmgr.h"
#include "app/cprojectmodified.h"
#include "app/globals.h"
#include "link/cbasehost.h"
#include "matrix/citemmatrix.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {
namespace cdlgcloseoutput {

// What a send mode closes: its title, whether each output gets the video
// close, and the switch commands with input 0 that follow, in order, as
// letters: R and Q go over the outputs, S and F over their inputs.
struct CloseMode
{
    int mode;
    const char *title;
    bool videoClose;
    // The letters are sent in string order. "RSQF" sends R over the outputs, then S over the
    // inputs, Q over the outputs and F over the inputs. An empty string sends no switch.
    const char *switches;
};

const CloseMode kCloseModes[] = {
    {1, QT_TRANSLATE_NOOP("CDlgCloseOutput", "Close the video port below:"), true, ""},
    {2, QT_TRANSLATE_NOOP("CDlgCloseOutput", "Close the serial port + below:"), false, "R"},
    {3, QT_TRANSLATE_NOOP("CDlgCloseOutput", "Close the serial port - below:"), false, "S"},
    {4, QT_TRANSLATE_NOOP("CDlgCloseOutput", "Close the ifrared port + below:"), false, "Q"},
    {5, QT_TRANSLATE_NOOP("CDlgCloseOutput", "Close the ifrared port - below:"), false, "F"},
    {6, QT_TRANSLATE_NOOP("CDlgCloseOutput", "Close the serial ifrared port below:"), false, "RSQF"},
    {7, QT_TRANSLATE_NOOP("CDlgCloseOutput", "Close the connect channel port below:"), true, "RSQF"},
};

const CloseMode *closeMode(int mode)
{
    // A linear search. Any mode not in the table, such as 0 or 8, gives null: no title, and only
    // the preview reset in sendClose.
    const auto it = std::find_if(std::begin(kCloseModes), std::end(kCloseModes),
                                 [mode](const CloseMode &row) { return row.mode == mode; });
    return it == std::end(kCloseModes) ? nullptr : it;
}

struct SwitchLetter
{
    char letter;
    // A pointer to member, called on g_pBaseHost with input 0 and the chosen port list.
    void (CBaseHost::*send)(int, QList<int>);
    bool overInputs;
};

const SwitchLetter kSwitchLetters[] = {
    {'R', &CBaseHost::sendSwitchR, false},
    {'S', &CBaseHost::sendSwitchS, true},
    {'Q', &CBaseHost::sendSwitchQ, false},
    {'F', &CBaseHost::sendSwitchF, true},
};

const char kButtonRowSpacer[] = "    ";

} // namespace cdlgcloseoutput
} // namespace

// Leaves m_nSendMode at 0, the lists empty and every widget pointer null.
CDlgCloseOutput::CDlgCloseOutput(QWidget *parent) : CFramelessDialog(parent) {}

// The mode is copied from g_nSendMode here, so a later change of the global alters neither the
// title nor what this dialog sends.
CDlgCloseOutput::CDlgCloseOutput(QList<int> outputPorts, QList<int> inputPorts, QWidget *parent)
    : CFramelessDialog(parent), m_nSendMode(g_nSendMode)
{
    applyFramelessWindow(windowFlags());
    setStyleSheet(QStringLiteral("color: rgb(3, 67, 115);"));

    m_pWidgetBackground = new QWidget(this);
    m_pWidgetBackground->setObjectName(QStringLiteral("m_pWidgetBackground"));
    m_pFrameTitle = new QFrame(m_pWidgetBackground);
    m_pFrameTitle->setObjectName(QStringLiteral("m_pFrameTitle"));
    m_pFrameTitle->setFixedHeight(31);
    m_pLabelTitle = new QLabel(titleForSendMode(m_nSendMode), m_pFrameTitle);
    m_pLabelTitle->setObjectName(QStringLiteral("m_pLabelTitle"));
    m_pBtnClose = new QPushButton(m_pFrameTitle);
    m_pBtnClose->setObjectName(QStringLiteral("m_pBtnClose"));
    m_pBtnClose->setFixedSize(34, 31);
    m_pBtnClose->setAutoDefault(false);

    m_pBtnOk = new QPushButton(tr("Yes"));
    m_pBtnOk->setObjectName(QStringLiteral("m_pBtnOk"));
    m_pBtnOk->setDefault(true);
    m_pBtnOk->setFixedSize(75, 25);
    m_pBtnCancel = new QPushButton(tr("Cancel"));
    m_pBtnCancel->setObjectName(QStringLiteral("m_pBtnCancel"));
    m_pBtnCancel->setAutoDefault(false);
    m_pBtnCancel->setFixedSize(75, 25);

    applyDialogLook(m_pWidgetBackground, m_pFrameTitle, m_pBtnClose);
    m_pWidgetBackground->setStyleSheet(m_pWidgetBackground->styleSheet()
                                       + QStringLiteral("QWidget{color: rgb(3, 67, 115);}"));
    applyButtonLook({m_pBtnOk, m_pBtnCancel});
    connect(m_pBtnOk, &QPushButton::clicked, this, &CDlgCloseOutput::sl_Ok);
    connect(m_pBtnCancel, &QPushButton::clicked, this, &CDlgCloseOutput::sl_Cancel);
    connect(m_pBtnOk, &QPushButton::pressed, this, &CDlgCloseOutput::sl_BtnOkPress);
    connect(m_pBtnCancel, &QPushButton::pressed, this, &CDlgCloseOutput::sl_BtnCancelPress);
    connect(m_pBtnClose, &QPushButton::pressed, this, &CDlgCloseOutput::sl_BtnCancelPress);

    // initUi must come first: layoutTitleBar sizes the dialog from the layout that initUi fills.
    initUi(outputPorts, inputPorts);
    layoutTitleBar();
}

QString CDlgCloseOutput::titleForSendMode(int mode)
{
    const cdlgcloseoutput::CloseMode *row = cdlgcloseoutput::closeMode(mode);
    return row ? QCoreApplication::translate("CDlgCloseOutput", row->title) : QString();
}

void CDlgCloseOutput::initUi(const QList<int> &outputPorts, const QList<int> &inputPorts)
{
    m_listOutputPorts = outputPorts;
    // Both lists are sorted copies, and duplicates are kept.
    std::sort(m_listOutputPorts.begin(), m_listOutputPorts.end());
    m_listInputPorts = inputPorts;
    std::sort(m_listInputPorts.begin(), m_listInputPorts.end());

    // There is one row per output port. A port the manager does not know leaves its row empty
    // rather than removed, so row indexes still match list positions.
    m_pTable = new QTableWidget(m_listOutputPorts.size(), 2);
    m_pTable->setObjectName(QStringLiteral("m_pTable"));
    m_pTable->setHorizontalHeaderLabels({tr("Port"), tr("OutputName")});
    m_pTable->setColumnWidth(0, 75);
    m_pTable->setColumnWidth(1, 160);
    // A wider dialog (a long title) gives the names the room.
    m_pTable->horizontalHeader()->setStretchLastSection(true);
    m_pTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pTable->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_pTable->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_pTable->verticalHeader()->setDefaultSectionSize(20);
    m_pTable->verticalHeader()->setVisible(false);
    m_pTable->setShowGrid(false);
    for (int row = 0; row < m_listOutputPorts.size(); ++row) {
        const int port = m_listOutputPorts.at(row);
        const CDataMatrixOutput *output =
            g_pDataMatrixOutputMgr ? g_pDataMatrixOutputMgr->getOutputByPort(port) : nullptr;
        if (!output)
            continue;
        auto *portItem = new QTableWidgetItem(QString::number(port));
        portItem->setTextAlignment(Qt::AlignCenter);
        m_pTable->setItem(row, 0, portItem);
        auto *nameItem = new QTableWidgetItem(output->name);
        nameItem->setTextAlignment(Qt::AlignCenter);
        m_pTable->setItem(row, 1, nameItem);
    }

    auto *column = new QVBoxLayout(m_pWidgetBackground);
    auto *titleRoom = new QHBoxLayout;
    titleRoom->setContentsMargins(0, 15, 0, 20);
    column->addLayout(titleRoom);
    auto *tableRow = new QHBoxLayout;
    tableRow->setContentsMargins(20, 10, 20, 10);
    tableRow->addWidget(m_pTable);
    column->addLayout(tableRow);
    auto *buttonRow = new QHBoxLayout;
    buttonRow->setContentsMargins(20, 5, 20, 15);
    buttonRow->addWidget(new QLabel(QString::fromLatin1(cdlgcloseoutput::kButtonRowSpacer)));
    buttonRow->addWidget(m_pBtnOk);
    buttonRow->addWidget(m_pBtnCancel);
    column->addLayout(buttonRow);
}

void CDlgCloseOutput::layoutTitleBar()
{
    m_pWidgetBackground->adjustSize();
    // Wide enough for the whole title beside the close button: translated
    // titles and larger system fonts run longer than the table.
    const int titleWidth = qMax(120, m_pLabelTitle->sizeHint().width());
    // The width is at least the laid-out panel and at least 15 + title + 10 + 34 + 15. With the
    // minimum title of 120 that is 194, and a title hint of 300 needs 374.
    const int w = qMax(m_pWidgetBackground->width(), 15 + titleWidth + 10 + 34 + 15);
    const int h = m_pWidgetBackground->height();
    resize(w, h);
    m_pWidgetBackground->setGeometry(0, 0, w, h);
    // Uses the same placement formulas as the property dialogs' title bar.
    m_pFrameTitle->setGeometry(0, h * 14 / 475, w, 31);
    m_pFrameTitle->raise();
    m_pBtnClose->setGeometry((w - 1) - w * 14 / 711 - 32, 0, 34, 31);
    m_pLabelTitle->setGeometry(15, 0, titleWidth, 31);
}

void CDlgCloseOutput::sendClose()
{
    // With no outputs, nothing is sent, not even the switches over inputs.
    if (m_listOutputPorts.isEmpty())
        return;
    const cdlgcloseoutput::CloseMode *mode = cdlgcloseoutput::closeMode(m_nSendMode);
    // The preview is reset only while view 0 is current.
    const bool matrixView = g_pAppStatus && g_pAppStatus->currentView == 0;
    for (int port : qAsConst(m_listOutputPorts)) {
        CDataMatrixOutput *output =
            g_pDataMatrixOutputMgr ? g_pDataMatrixOutputMgr->getOutputByPort(port) : nullptr;
        if (!output)
            continue;
        if (matrixView) {
            // The output shows no input and its cell is repainted at once, before any device
            // reply.
            output->previewInputPort = 0;
            if (QGraphicsItem *cell = g_pDataMatrixOutputMgr->getItemByPort(port))
                cell->update();
        }
        // Only modes 1 and 7 close video, once per known output.
        if (mode && mode->videoClose && g_pBaseHost)
            g_pBaseHost->sendCloseOutput(uint(port));
    }
    // With an unknown mode or no host, nothing is sent beyond the preview reset.
    if (!mode || !g_pBaseHost)
        return;
    // Only port numbers from here on: the sender may wait with the event loop
    // running between commands. A list too long for one command goes out in
    // parts of 15 ports, in ascending order (CBaseHost::switchListParts).
    for (const char *letter = mode->switches; *letter; ++letter) {
        // Mode 7, for example, sends the video closes, then R(0, outputs), S(0, inputs), Q(0,
        // outputs) and F(0, inputs).
        const auto step = std::find_if(std::begin(cdlgcloseoutput::kSwitchLetters), std::end(cdlgcloseoutput::kSwitchLetters),
                                       [letter](const cdlgcloseoutput::SwitchLetter &row) { return row.letter == *letter; });
        (g_pBaseHost->*step->send)(0, step->overInputs ? m_listInputPorts : m_listOutputPorts);
    }
}

void CDlgCloseOutput::sl_Ok()
{
    sendClose();
    // Marks the outputs modified whether or not any command was sent.
    if (g_pProjectModified)
        g_pProjectModified->outputsModified = true;
    close();
}

void CDlgCloseOutput::sl_Cancel()
{
    close();
}

void CDlgCloseOutput::sl_BtnOkPress()
{
    stopDrag();
}

void CDlgCloseOutput::sl_BtnCancelPress()
{
    stopDrag();
}
