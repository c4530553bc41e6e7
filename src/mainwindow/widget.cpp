#include "mainwindow/widget.h"

#include "ui_widget.h"

#include "app/eventwait.h"

#include <QSignalBlocker>

Widget *g_pWidget = nullptr;

Widget::Widget(QWidget *parent) : QWidget(parent), ui(new Ui::Widget)
{
    ui->setupUi(this);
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
