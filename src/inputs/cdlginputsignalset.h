#pragma once
// The character overlay that the device lays over its inputs: colour,
// position, character size and whether it is shown. One instance, owned by
// the main window: loadFromDB() (the project's row), queryDeviceSettings()
// (the device's values, which arrive through si_InitRGB, si_InitPosition and
// si_InitSize), then a modal run. Each "Set" sends its value, OK sends all
// three and closes, the switch shows or hides the overlay at once. Every
// close stores the values on screen in the project; Escape stores nothing.

#include "app/cframelessdialog.h"

namespace Ui {
class CDlgInputSignalSet;
}

class CDlgInputSignalSet : public CFramelessDialog
{
    Q_OBJECT
public:
    explicit CDlgInputSignalSet(QWidget *parent = nullptr);
    ~CDlgInputSignalSet() override;

    void loadFromDB();
    void queryDeviceSettings();
    // Colour 0, 0, 0, position 0, 0, size 16, 16 (nothing calls it).
    void resetToDefaults();

signals:
    void si_InitRGB(int nR, int nG, int nB);
    void si_InitPosition(int nX, int nY);
    void si_InitSize(int nWidth, int nHeight);
    void si_InitIsShow(bool flag);

public slots:
    // The device's values, each applied only when it lies in its range.
    void sl_InitRGB(int nR, int nG, int nB);
    void sl_InitPosition(int nX, int nY);
    void sl_InitSize(int nWidth, int nHeight);
    void sl_InitIsShow(bool flag);
    void sl_BtnSlideSwitchClicked(bool flag);

private slots:
    void on_m_pBtnOK_clicked();
    void on_m_pBtnCancel_clicked();
    void on_m_pBtnSetRGB_clicked();
    void on_m_pBtnSetPos_clicked();
    void on_m_pBtnSetSize_clicked();
    void on_horizontalSliderR_valueChanged(int value);
    void on_horizontalSliderG_valueChanged(int value);
    void on_horizontalSliderB_valueChanged(int value);
    void on_m_pBtnColor_clicked();

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void paintSwatch(int red, int green, int blue);
    void storeToDB();

    Ui::CDlgInputSignalSet *ui;
};
