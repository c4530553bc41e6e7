#pragma once
// The device's scrolling caption over one wall: shown, background and its
// colour, direction, speed, text colour and position. The settings live in
// the device only: the dialog asks for them when it opens and shows the
// answers; a change made in a control goes to the device at once. The
// controls ship disabled, so the operator reads the settings and closes.
//
// A device answer sets a control while the updating flag is up, so no
// answer ever produces a command.

#include "app/cframelessdialog.h"

namespace Ui {
class CDlgSpliceCaptionSetting;
}

class CDlgSpliceCaptionSetting : public CFramelessDialog
{
    Q_OBJECT
public:
    explicit CDlgSpliceCaptionSetting(QWidget *parent = nullptr);
    ~CDlgSpliceCaptionSetting() override;

    // The five wall names, the application's current wall selected, and
    // the query of that wall's caption.
    void initWallComboBox();
    int currentWall() const { return m_nCurrentWall; }

signals:
    void si_updateTitileOpen();
    void si_updateTitileClose();
    void si_updateTitileBackOpen();
    void si_updateTitileBackClose();
    void si_updateTitileBackColor(int red, int green, int blue);
    void si_updateTitileLeft();
    void si_updateTitileRight();
    void si_updateTitileWide(int wide);
    void si_updateTitileColor(int red, int green, int blue);
    void si_updateTitileSpeed(int speed);
    void si_updateTitilePosH(int posh);
    void si_updateTitilePosV(int posv);

public slots:
    void sl_updateTitileOpen();
    void sl_updateTitileClose();
    void sl_updateTitileBackOpen();
    void sl_updateTitileBackClose();
    void sl_updateTitileBackColor(int red, int green, int blue);
    void sl_updateTitileLeft();
    void sl_updateTitileRight();
    // The device's caption width is not shown.
    void sl_updateTitileWide(int wide);
    void sl_updateTitileColor(int red, int green, int blue);
    void sl_updateTitileSpeed(int speed);
    void sl_updateTitilePosH(int posh);
    void sl_updateTitilePosV(int posv);

private slots:
    void on_groupCaptionSwitch_toggled(bool checked);
    void on_groupBackgroundSwitch_toggled(bool checked);
    void on_sliderBackgroundR_valueChanged(int value);
    void on_spinBoxBackgroundR_valueChanged(int value);
    void on_sliderBackgroundG_valueChanged(int value);
    void on_spinBoxBackgroundG_valueChanged(int value);
    void on_sliderBackgroundB_valueChanged(int value);
    void on_spinBoxBackgroundB_valueChanged(int value);
    void on_sliderCaptionColorR_valueChanged(int value);
    void on_spinBoxCaptionColorR_valueChanged(int value);
    void on_sliderCaptionColorG_valueChanged(int value);
    void on_spinBoxCaptionColorG_valueChanged(int value);
    void on_sliderCaptionColorB_valueChanged(int value);
    void on_spinBoxCaptionColorB_valueChanged(int value);
    void on_radioBtnLeft_clicked();
    void on_radioBtnRight_clicked();
    void on_spinBoxMoveSpeed_valueChanged(int value);
    void on_spinBoxHorizital_valueChanged(int value);
    void on_spinBoxVertical_valueChanged(int value);
    void on_comboBoxScreenWall_currentIndexChanged(int index);

protected:
    void changeEvent(QEvent *event) override;
    // Every opening, however the dialog is shown, fills the wall selector
    // and asks the device for the current wall's caption.
    void showEvent(QShowEvent *event) override;

private:
    // Runs set with the updating flag up: a control set from an answer
    // sends nothing.
    template <typename Set>
    void fromDevice(Set set);
    void applyBackgroundColor();
    void applyCaptionColor();

    Ui::CDlgSpliceCaptionSetting *ui;
    int m_nCurrentWall = 1;
    bool m_bUpdating = true;
};
