#pragma once
// The login: the first window the operator sees. A successful login hides
// it and shows the main window filling the screen; closing it without a
// login closes the program's last visible window, which ends the program.

#include <QDialog>
#include <QPoint>

namespace Ui {
class CDlgLogin;
}

class CDlgLogin : public QDialog
{
    Q_OBJECT
public:
    explicit CDlgLogin(QWidget *parent = nullptr);
    ~CDlgLogin() override;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private slots:
    void on_btnLogin_clicked();
    void button_pressed();
    void on_btnCloseDialog_clicked();
    void on_btnMinimizeDialog_clicked();

private:
    void showNotice(const QString &text);
    void reportMissingLastProject();
    void handOverToMainWindow(const QString &userName);

    Ui::CDlgLogin *ui;
    QPoint m_pressPos;
    bool m_bDragging = false;
};
