/*
 * Keeps an opaque red/green/blue triple beside an embedded toolkit colour dialog. setColor()
 * stores the triple and shows it. The triple takes the dialog's colour only in sl_Accept(), which
 * OK or the dialog's own accept reaches, and after it exec() returns Accepted. Cancel, Esc and
 * closing leave the triple as it was set.
 */
#include "mainwindow/cdlgcolorboard.h"

#include "mainwindow/cdlgcolor.h"
#include "ui_cdlgcolorboard.h"

#include <QVBoxLayout>

CDlgColorBoard::CDlgColorBoard(QWidget *parent)
    : CFramelessDialog(parent), ui(new Ui::CDlgColorBoard)
{
    ui->setupUi(this);
    applyFramelessWindow(windowFlags());
    applyDialogLook(ui->widget, ui->frame, ui->m_pBtnCloseDialog);
    applyButtonLook({ui->btnNetMonitorOK, ui->btnNetMonitorCancel});

    // Made without a parent: addWidget() below moves it into ui->m_pWidget, and the destructor
    // deletes it before the layout and the form.
    m_pDlgColor = new CDlgColor;
    m_pLayout = new QVBoxLayout(ui->m_pWidget);
    m_pLayout->setContentsMargins(0, 0, 0, 0);
    m_pLayout->addWidget(m_pDlgColor);
    // The stored colour starts as the one the embedded dialog shows.
    const QColor shown = m_pDlgColor->currentColor();
    m_nRed = shown.red();
    m_nGreen = shown.green();
    m_nBlue = shown.blue();

    // Esc inside the embedded dialog rejects it, and with it the board.
    connect(m_pDlgColor, &QDialog::rejected, this, &QWidget::close);
    connect(m_pDlgColor, &QDialog::accepted, this, &CDlgColorBoard::sl_Accept);
}

CDlgColorBoard::~CDlgColorBoard()
{
    delete m_pDlgColor;
    delete m_pLayout;
    delete ui;
}

void CDlgColorBoard::setColor(int red, int green, int blue)
{
    setColor(QColor(red, green, blue));
}

void CDlgColorBoard::setColor(const QColor &color)
{
    // Only the three channels are kept, so alpha is dropped: a colour of (10, 20, 30, 128) is
    // stored and shown as opaque (10, 20, 30).
    m_nRed = color.red();
    m_nGreen = color.green();
    m_nBlue = color.blue();
    m_pDlgColor->setCurrentColor(QColor(m_nRed, m_nGreen, m_nBlue));
}

void CDlgColorBoard::getColor(int &red, int &green, int &blue) const
{
    red = m_nRed;
    green = m_nGreen;
    blue = m_nBlue;
}

QColor CDlgColorBoard::getColor() const
{
    return QColor(m_nRed, m_nGreen, m_nBlue);
}

void CDlgColorBoard::sl_Accept()
{
    const QColor chosen = m_pDlgColor->currentColor();
    m_nRed = chosen.red();
    m_nGreen = chosen.green();
    m_nBlue = chosen.blue();
    accept();
}

void CDlgColorBoard::on_btnNetMonitorOK_clicked()
{
    sl_Accept();
}

void CDlgColorBoard::on_btnNetMonitorCancel_clicked()
{
    close();
}
