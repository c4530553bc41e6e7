#pragma once
// A plain dialog for a custom wall resolution, built in code: the active
// width and height and the refresh frequency are editable, the other timing
// values only shown. Nothing in the program opens it yet; its standard-mode
// lists are filled on request.

#include <QDialog>
#include <QStringList>

class QGridLayout;
class QSpinBox;

class CDlgAddResolution : public QDialog
{
    Q_OBJECT
public:
    explicit CDlgAddResolution(QWidget *parent = nullptr);

    // Fills the mode names and their timing records ("clock#hfp#hsync#hbp#
    // hactive#htotal#vfp#vsync#vbp#vactive#vtotal") from the standard modes.
    void initStandardModes();
    QStringList modeNames() const { return m_modeNames; }
    QStringList timingRecords() const { return m_timingRecords; }

public slots:
    void sl_btnOkClicked();
    void sl_btnCancelClicked();
    void sl_horPixelChanged(int hPixel);
    void sl_verPixelChanged(int hPixel);

private:
    QSpinBox *addValue(QGridLayout *grid, int row, int column, const QString &label);

    QStringList m_modeNames;
    QStringList m_timingRecords;
};
