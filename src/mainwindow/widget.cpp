#include "mainwindow/widget.h"

#include "ui_widget.h"

#include "app/eventwait.h"
#include "link/cdlgcommandmonitor.h"
#include "link/clinknotifier.h"
#include "protocol/ccodecnotifier.h"

#include <QSignalBlocker>

Widget *g_pWidget = nullptr;

Widget::Widget(QWidget *parent) : QWidget(parent), ui(new Ui::Widget)
{
    ui->setupUi(this);

    m_pDlgCommandMonitor = new CDlgCommandMonitor(this);
    // Builders echo on whichever thread runs them; the automatic connections
    // bring the echo to the GUI thread.
    connect(CCodecNotifier::instance(), &CCodecNotifier::si_setMonitorSendCommand, this,
            &Widget::si_setMonitorSendCommand);
    connect(this, &Widget::si_setMonitorSendCommand, this, &Widget::sl_setMonitorSendCommand);
    connect(CLinkNotifier::instance(), &CLinkNotifier::si_showReceivedData, this,
            &Widget::showReceivedData);
}

Widget::~Widget()
{
    delete ui;
}

void Widget::setInstanceSeq(int seq)
{
    m_nInstanceSeq = seq;
}

int Widget::getInstanceSeq() const
{
    return m_nInstanceSeq;
}

void Widget::initJointPlanTree()
{
    // The splice-plan tree does not exist yet; nothing to build.
}

void Widget::setLanguageIndex(int index)
{
    const QSignalBlocker blocker(ui->comboBox_language);
    ui->comboBox_language->setCurrentIndex(index);
}

void Widget::setWindowTitleText(const QString &text)
{
    ui->label_windowTitle->setText(text);
}

void Widget::delayMsec(int ms)
{
    waitKeepingEvents(ms);
}

void Widget::showSentCommand(const QString &text)
{
    if (!text.isEmpty())
        m_pDlgCommandMonitor->showSendCommand(text);
}

void Widget::showReceivedData(const QByteArray &data)
{
    if (!data.isEmpty())
        m_pDlgCommandMonitor->appendReceiveData(data);
}

void Widget::sl_setMonitorSendCommand(QString strText)
{
    showSentCommand(strText);
}

void Widget::sl_CommandMonitor()
{
    m_pDlgCommandMonitor->exec();
}
