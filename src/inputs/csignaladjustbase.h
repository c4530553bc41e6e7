#pragma once
// The common part of the two picture dialogs of one port (input and output):
// seven picture rows of a slider and a spin box, the position and size
// buttons, the volume and OK. The port is selected on the device when the
// dialog opens; from then on each change of a row goes out at once as one
// command carrying the new value. OK (and the title bar's close button)
// keeps the seven values in the port's record; Escape keeps nothing.
//
// A row's spin box is its only sender. The slider follows the spin box; a
// slider release or a page step (a click in the groove, Page Up/Down) sets the
// spin box, a page step by 10. Other slider moves (arrow keys, wheel, Home,
// End) only move the slider until the next release, page step or spin-box
// change of that row.

#include "app/cframelessdialog.h"

#include <array>

class QAbstractButton;
class QFrame;
class QLabel;
class QSlider;
class QSpinBox;

class CSignalAdjustBase : public CFramelessDialog
{
    Q_OBJECT
public:
    enum Row { Bright, Contrast, Saturation, Sharp, Red, Green, Blue, RowCount };
    using RecordValues = std::array<int *, RowCount>;

    // The working values: what OK stores (the spin boxes' texts once OK ran).
    int value(Row row) const { return m_values[size_t(row)]; }
    // Whether the row's next spin-box change goes to the device.
    bool isArmed(Row row) const { return m_armed[size_t(row)]; }

protected:
    struct Controls
    {
        std::array<QSlider *, RowCount> sliders;
        std::array<QSpinBox *, RowCount> spinBoxes;
        QSlider *volumeSlider;
        QSpinBox *volumeSpinBox;
        QWidget *background;
        QFrame *titleFrame;
        QLabel *title;
        QAbstractButton *closeButton;
        QList<QAbstractButton *> buttons;   // every text button of the form
    };

    explicit CSignalAdjustBase(QWidget *parent);

    // The controls both forms name alike; the auto-adjust button is added by
    // the dialog.
    template <typename Form>
    static Controls controlsOf(Form *ui)
    {
        return Controls{
            {ui->m_pHSliderLight, ui->m_pHSliderContrast, ui->m_pHSliderSaturability,
             ui->m_pHSliderAcutance, ui->m_pHSliderRed, ui->m_pHSliderGreen, ui->m_pHSliderBlue},
            {ui->m_pSpinBoxLight, ui->m_pSpinBoxContrast, ui->m_pSpinBoxSaturability,
             ui->m_pSpinBoxAcutance, ui->m_pSpinBoxRed, ui->m_pSpinBoxGreen, ui->m_pSpinBoxBlue},
            ui->VolumnSlider, ui->VolumnSpinbox, ui->widget, ui->frame, ui->lblTitle,
            ui->m_pBtnCloseDialog,
            {ui->m_pBtnHPosUp, ui->m_pBtnHPosDown, ui->m_pBtnVPosUp, ui->m_pBtnVPosDown,
             ui->m_pBtnPosReset, ui->m_pBtnHSizeUp, ui->m_pBtnHSizeDown, ui->m_pBtnVSizeUp,
             ui->m_pBtnVSizeDown, ui->m_pBtnOK}};
    }

    // After the form is set up: the frameless window, the look and the
    // close button (which runs OK).
    void setControls(const Controls &controls);
    // Holds the record's seven fields (bright ... blue), shows title and
    // loads the values into the rows without sending anything; every row is
    // armed afterwards, so the first change of any row is sent.
    void loadRecord(const RecordValues &fields, const QString &title);
    // OK with a record: the inputs or outputs flag of the project.
    virtual void markModified() = 0;

    static void sendRow(Row row, int value);

protected slots:
    void on_m_pHSliderLight_sliderReleased() { sliderReleased(Bright); }
    void on_m_pHSliderLight_actionTriggered(int action) { sliderAction(Bright, action); }
    void on_m_pSpinBoxLight_valueChanged(int value) { spinBoxChanged(Bright, value); }
    void on_m_pHSliderContrast_sliderReleased() { sliderReleased(Contrast); }
    void on_m_pHSliderContrast_actionTriggered(int action) { sliderAction(Contrast, action); }
    void on_m_pSpinBoxContrast_valueChanged(int value) { spinBoxChanged(Contrast, value); }
    void on_m_pHSliderSaturability_sliderReleased() { sliderReleased(Saturation); }
    void on_m_pHSliderSaturability_actionTriggered(int action) { sliderAction(Saturation, action); }
    void on_m_pSpinBoxSaturability_valueChanged(int value) { spinBoxChanged(Saturation, value); }
    void on_m_pHSliderAcutance_sliderReleased() { sliderReleased(Sharp); }
    void on_m_pHSliderAcutance_actionTriggered(int action) { sliderAction(Sharp, action); }
    void on_m_pSpinBoxAcutance_valueChanged(int value) { spinBoxChanged(Sharp, value); }
    void on_m_pHSliderRed_sliderReleased() { sliderReleased(Red); }
    void on_m_pHSliderRed_actionTriggered(int action) { sliderAction(Red, action); }
    void on_m_pSpinBoxRed_valueChanged(int value) { spinBoxChanged(Red, value); }
    void on_m_pHSliderGreen_sliderReleased() { sliderReleased(Green); }
    void on_m_pHSliderGreen_actionTriggered(int action) { sliderAction(Green, action); }
    void on_m_pSpinBoxGreen_valueChanged(int value) { spinBoxChanged(Green, value); }
    void on_m_pHSliderBlue_sliderReleased() { sliderReleased(Blue); }
    void on_m_pHSliderBlue_actionTriggered(int action) { sliderAction(Blue, action); }
    void on_m_pSpinBoxBlue_valueChanged(int value) { spinBoxChanged(Blue, value); }

    void on_m_pBtnHPosUp_clicked();
    void on_m_pBtnHPosDown_clicked();
    void on_m_pBtnVPosUp_clicked();
    void on_m_pBtnVPosDown_clicked();
    void on_m_pBtnPosReset_clicked();
    void on_m_pBtnHSizeUp_clicked();
    void on_m_pBtnHSizeDown_clicked();
    void on_m_pBtnVSizeUp_clicked();
    void on_m_pBtnVSizeDown_clicked();
    void sendAutoConfig();

    void on_VolumnSlider_sliderReleased();
    void on_VolumnSpinbox_valueChanged(int volunme);

    void on_m_pBtnOK_clicked();

private:
    void spinBoxChanged(Row row, int value);
    void sliderReleased(Row row);
    void sliderAction(Row row, int action);
    static void sendVolume(int volume);

    Controls m_controls {};
    RecordValues m_record {};   // not owned; all null without a record
    std::array<int, RowCount> m_values {};
    std::array<bool, RowCount> m_armed {};
};
