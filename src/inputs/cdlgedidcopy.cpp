/*
 * Lets the operator pick a source input from a combo box and sends an EDID copy command from that
 * input to the output port set beforehand. The combo box and m_listInputPorts are filled together,
 * so an entry's combo index is also the index of its port. Input names come from a replaceable
 * static source shared by every instance, or else from the main window's signal tree.
 */
#include "inputs/cdlgedidcopy.h"

#include "inputs/ctreewidgetsignal.h"
#include "link/cbasehost.h"
#include "mainwindow/widget.h"
#include "ui_cdlgedidcopy.h"

CDlgEDIDCopy::CDlgEDIDCopy(QWidget *parent) : CFramelessDialog(parent), ui(new Ui::CDlgEDIDCopy)
{
    ui->setupUi(this);
    applyFramelessWindow(Qt::Dialog);
    applyDialogLook(ui->widget, ui->frame, nullptr);
    applyButtonLook({ui->btnOK});
    applyCloseButtonLook(ui->m_pBtnCloseDialog);
}

CDlgEDIDCopy::~CDlgEDIDCopy()
{
    delete ui;
}

void CDlgEDIDCopy::setOutputPort(int port)
{
    m_nOutputPort = port;
}

std::function<QString(int)> &CDlgEDIDCopy::inputNameSource()
{
    // A function-local static, so every dialog sees the same source; it stays empty until
    // setInputNameSource is called.
    static std::function<QString(int)> source;
    return source;
}

void CDlgEDIDCopy::setInputNameSource(std::function<QString(int)> source)
{
    inputNameSource() = std::move(source);
}

void CDlgEDIDCopy::setInputPorts(const QList<int> &ports)
{
    m_listInputPorts.clear();
    const std::function<QString(int)> &source = inputNameSource();
    const CTreeWidgetSignal *tree = g_pWidget ? g_pWidget->getSignalTree() : nullptr;
    for (int port : ports) {
        // A port whose name comes back empty is left out of both lists. With ports {3, 5, 7} and
        // no name for 5, the combo shows two entries and the list holds {3, 7}.
        const QString name = source ? source(port) : tree ? tree->getInputNameByPort(port) : QString();
        if (name.isEmpty())
            continue;
        ui->cbxInputChannel->addItem(name);
        m_listInputPorts.append(port);
    }
}

void CDlgEDIDCopy::on_btnOK_clicked()
{
    if (ui->cbxInputChannel->currentText().isEmpty())
        return;
    // A typed entry has no stored port and sends nothing.
    const int index = ui->cbxInputChannel->currentIndex();
    if (index < 0 || index >= m_listInputPorts.size()
        || ui->cbxInputChannel->currentText() != ui->cbxInputChannel->itemText(index))
        return;
    if (g_pBaseHost)
        g_pBaseHost->sendEDIDTo(uint(m_nOutputPort), uint(m_listInputPorts.at(index)));
}

void CDlgEDIDCopy::on_m_pBtnCloseDialog_clicked()
{
    close();
}
