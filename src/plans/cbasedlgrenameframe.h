#pragma once
// The frame of the program's one-name dialogs (rename, group names, plan
// names) and of the plan preview mode dialog: skinned background and title
// bar with its title and close button, a prompt with a 200-pixel name field,
// and an OK and a Cancel button. The dialog is dragged by its background; a
// press on a button never drags it. Each dialog sets its own texts and
// decides what OK accepts; the few ways the dialogs differ in shape are the
// setters below.

#include "app/cframelessdialog.h"

namespace Ui {
class CBaseDlgReNameFrame;
}

class QLabel;
class QLineEdit;
class QPushButton;
class QSize;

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

    // The title label is this wide from its left edge at x = 15; a longer
    // title widens it, and the dialog with it, rather than being cut.
    void setTitleLabelWidth(int width);
    // Shows content in place of the prompt and the name field.
    void setContentWidget(QWidget *content);
    // Hides Cancel: OK, of this size, is the dialog's only button.
    void setSingleButton(const QSize &size);
    // Arial 9 on the title, the prompt, the name field and the buttons: the
    // main window's style sheet keeps the dialog's own font from reaching
    // them, and a title in a larger font is cut by its fixed width.
    void setArialTexts();

protected:
    // An information box with Yes only, parented to this dialog; the dialog
    // stays open behind it.
    void inform(const QString &title, const QString &text);

private:
    Ui::CBaseDlgReNameFrame *ui;
};
