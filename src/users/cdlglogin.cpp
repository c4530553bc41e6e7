#include "users/cdlglogin.h"

#include "ui_cdlglogin.h"

#include "app/cdlginputormessage.h"
#include "app/configkeys.h"
#include "mainwindow/widget.h"
#include "matrix/cmainview.h"
#include "preview/cvideopreviewwidget.h"

#include <QFileInfo>
#include <QMouseEvent>
#include <QTimer>

namespace {
const int kNoticeMs = 1500;
}

CDlgLogin::CDlgLogin(QWidget *parent) : QDialog(parent), ui(new Ui::CDlgLogin)
{
    ui->setupUi(this);
    setWindowOpacity(1.0);
    setWindowFlags(windowFlags() | Qt::Dialog | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowTitle(QStringLiteral("Mireltra Switchers "));
    ui->widget->lower();
    ui->edtUserName->setText(QStringLiteral("ADMIN"));
    ui->edtPassword->setFocus(Qt::OtherFocusReason);

    for (QPushButton *button : {ui->btnLogin, ui->btnCloseDialog, ui->btnMinimizeDialog})
        connect(button, &QPushButton::pressed, this, &CDlgLogin::button_pressed);
}

CDlgLogin::~CDlgLogin()
{
    delete ui;
}

void CDlgLogin::showNotice(const QString &text)
{
    ui->lblNotice->setText(text);
    QTimer::singleShot(kNoticeMs, this, [this, text] {
        if (ui->lblNotice->text() == text)
            ui->lblNotice->clear();
    });
}

// Accounts and rights come with the user management; until then every
// login with a user name is accepted.
void CDlgLogin::on_btnLogin_clicked()
{
    if (ui->edtUserName->text().isEmpty()) {
        ui->lblNotice->setStyleSheet(QStringLiteral("color:rgb(0,0,255);"));
        showNotice(tr("Please input user name"));
        return;
    }
    ui->btnLogin->setEnabled(false);

    // The main window is shown before the login hides, so the program never
    // passes through a moment without a visible window (that would end it).
    if (g_pWidget)
        handOverToMainWindow(ui->edtUserName->text());
    done(0);
    reportMissingLastProject();
}

// Until accounts are read from the project, the user is an administrator
// with no restricting lists.
void CDlgLogin::handOverToMainWindow(const QString &userName)
{
    g_pWidget->getMainView()->initScene();
    g_pWidget->setCurrentUser(0, userName, QStringLiteral("Administrators"), QStringList(),
                              QStringList(), QStringList());
    const CVideoPreviewWidget *preview = g_pWidget->getVideoPreviewWidget();
    const int page = preview->currentPage();
    const int pages = preview->pageCount();
    g_pWidget->setLastPageButtonText(page - 1);
    g_pWidget->setNextPageButtonText(page + 1);
    g_pWidget->setLastPageButtonEnabled(page != 0);
    g_pWidget->setNextPageButtonEnabled(page + 1 != pages);
    g_pWidget->show();
    g_pWidget->resize(800, 600);
    g_pWidget->showMaximized();
    g_pWidget->initVideoPreview();
}

// Start-up fell back to the default project when the remembered one is gone.
void CDlgLogin::reportMissingLastProject()
{
    auto ini = openConfig();
    const QString path = ini->value(ConfigKey::ProjectPath, QString()).toString();
    if (path.isEmpty() || QFileInfo::exists(path))
        return;
    CDlgInputOrMessage box(CDlgInputOrMessage::Information, tr("Information"),
                           tr("Last project (") + path + tr(") cannot find, opened default replace!"),
                           QString(), this);
    box.exec();
    ini->setValue(ConfigKey::ProjectPath, QString());
    ini->sync();
}

void CDlgLogin::button_pressed()
{
    m_bDragging = false;
}

void CDlgLogin::on_btnCloseDialog_clicked()
{
    close();
}

void CDlgLogin::on_btnMinimizeDialog_clicked()
{
    showMinimized();
}

void CDlgLogin::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_bDragging = true;
        m_pressPos = event->globalPos();
        event->accept();
        return;
    }
    QDialog::mousePressEvent(event);
}

void CDlgLogin::mouseMoveEvent(QMouseEvent *event)
{
    if ((event->buttons() & Qt::LeftButton) && m_bDragging) {
        move(pos() + event->globalPos() - m_pressPos);
        m_pressPos = event->globalPos();
        event->accept();
        return;
    }
    QDialog::mouseMoveEvent(event);
}
