#pragma once
// Asks for a custom wall resolution. While the operator types an active
// width and height, the dialog shows a complete video timing for that size,
// fitted from the first standard mode that holds it: the standard totals,
// clock and 60 Hz stay, and the freed pixels go to the blanking. "Yes" hands
// "width*height" back; the timing fields are for display only.

#include "app/cframelessdialog.h"

#include <QString>
#include <QStringList>

struct StandardTiming;

namespace Ui {
class CDlgAddResolutionSetting;
}

class CDlgAddResolutionSetting : public CFramelessDialog
{
    Q_OBJECT
public:
    static constexpr int kMaxWidth = 1920;
    static constexpr int kMaxHeight = 1200;

    explicit CDlgAddResolutionSetting(QWidget *parent = nullptr);
    ~CDlgAddResolutionSetting() override;

signals:
    // The new resolution: the two active fields' texts joined by "*".
    void sendResolutionSettingData(QString data);

public slots:
    // Shows a wall's current resolution: the active fields take the texts
    // (running their handlers); an exact standard mode then shows its own
    // timing with the clock as the device reports it.
    void receiverCurrentResolutionData(QString strWidth, QString strHeight);
    void button_pressed();

private slots:
    void on_edtActiveHorizontalPixel_textChanged(const QString &text);
    void on_edtActiveVerticalPixel_textChanged(const QString &text);
    void on_btnOK_clicked();
    void on_btnCancel_clicked();

private:
    // Both active fields share one handler; the field and its limit differ.
    void activeFieldChanged(bool horizontal);
    void deriveTiming(int width, int height);
    void showTiming(const StandardTiming &timing, const char *clock);

    Ui::CDlgAddResolutionSetting *ui;
    QStringList m_searchList;
};
