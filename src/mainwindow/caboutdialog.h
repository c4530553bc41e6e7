#pragma once
// The About box: the program's logo, version and release date in a small
// frameless window. The main window builds one and shows it modal; closing
// hides it for the next time, at the place where it was left.

#include "app/cframelessdialog.h"

namespace Ui {
class CAboutDialog;
}

class CAboutDialog : public CFramelessDialog
{
    Q_OBJECT
public:
    // The version and release date of this build.
    static const char *const kVersion;
    static const char *const kReleaseDate;

    explicit CAboutDialog(QWidget *parent = nullptr);
    ~CAboutDialog() override;

protected:
    void changeEvent(QEvent *event) override;

private:
    Ui::CAboutDialog *ui;
};
