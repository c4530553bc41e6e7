#pragma once
// The frame of the program's one-name dialogs (rename, group names, plan
// names): skinned background and title bar with its title and close button,
// a prompt with a 200-pixel name field, and an OK and a Cancel button. The
// dialog is dragged by its background; a press on a button never drags it.
// Each dialog sets its own texts and decides what OK accepts.

#include "app/cframelessdialog.h"

namespace Ui {
class CBaseDlgReNameFrame;
}

class QLabel;
class QLineEdit;
class QPushButton;

class CBaseDlgReNameFrame : public CFramelessDialog
{
    Q_OBJECT
public:
    explicit CBaseDlgReNameFrame(QWidget *parent = nullptr);
    ~CBaseDlgReNameFrame() override;

    QLabel *titleLabel() const;
    QLabel *promptLabel() const;
    QLineEdit *nameEdit() const;
    QPushButton *okButton() const;
    QPushButton *cancelButton() const;
    QPushButton *closeButton() const;

private:
    Ui::CBaseDlgReNameFrame *ui;
};
