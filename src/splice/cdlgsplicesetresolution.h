#pragma once
// The screen resolution of each wall. Every screen of a wall shares one
// resolution, "width*height", chosen with the wall's slider from a list: the
// 13 standard resolutions and those the operator adds through the custom
// timing dialog. The list lives in Config.ini (Resolution/Current, entries
// joined by ":") and is rewritten at every add and delete; OK hands the
// changed walls to the wall view and writes all five walls to the project.

#include "app/cframelessdialog.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>

class CDlgAddResolutionSetting;
class QLabel;
class QSlider;

namespace Ui {
class CDlgSpliceSetResolution;
}

class CDlgSpliceSetResolution : public CFramelessDialog
{
    Q_OBJECT
public:
    static constexpr int kWallCount = 5;
    // The form's width, and the most the dialog widens to for long wall names.
    static constexpr int kFormWidth = 501;
    static constexpr int kMaxWidth = 640;

    explicit CDlgSpliceSetResolution(QWidget *parent = nullptr);
    ~CDlgSpliceSetResolution() override;

    // Wall index 0 to 4: its resolution text becomes "width*height"; other
    // indexes change nothing.
    void setResolution(int index, int width, int height);
    // All five walls, index 0 = wall 1.
    void setResolutions(const int widths[kWallCount], const int heights[kWallCount]);
    QString resolution(int index) const;

    // Before each opening: every slider on its wall's resolution (the first
    // entry when the list lacks it), then the tabs on the current wall and
    // titled with the wall names, the dialog wide enough to show them.
    void initSliderValues();
    void initWallTabs();

    QString resolutionAt(int index) const;
    int indexOfResolution(const QString &text) const;
    QStringList resolutionList() const { return m_resolutionList; }
    CDlgAddResolutionSetting *addDialog() const { return m_pAddDialog.get(); }

    // True for "width*height" with two whole numbers of at least 1 and no
    // leading zero, the only texts the list takes; width and height are set
    // when given.
    static bool parseResolution(const QString &text, int *width = nullptr, int *height = nullptr);

signals:
    void sendCurrentResolutionData(QString strWidth, QString strHeight);

public slots:
    // A new resolution from the timing dialog joins the list in order and
    // becomes the current wall's choice; a malformed or known text is dropped.
    void receiveResolutionSettingData(QString data);

private slots:
    void on_btnOK_clicked();
    void on_btnCancel_clicked();
    void on_pSliderScreenResolutionOne_valueChanged(int value);
    void on_pSliderScreenResolutionTwo_valueChanged(int value);
    void on_pSliderScreenResolutionThree_valueChanged(int value);
    void on_pSliderScreenResolutionFour_valueChanged(int value);
    void on_pSliderScreenResolutionFive_valueChanged(int value);
    void on_btnAddResolution_clicked();
    void on_btnDeleteResolution_clicked();

protected:
    void changeEvent(QEvent *event) override;

private:
    void sliderMoved(int wall, int value);
    void loadResolutionList();
    bool saveResolutionList();
    void sortResolutionList();
    void setSliderRanges();
    bool saveWallResolutionsToProject();
    void retranslate();
    void tell(const char *title, const QString &text);

    Ui::CDlgSpliceSetResolution *ui;
    std::array<QSlider *, kWallCount> m_sliders{};
    std::array<QLabel *, kWallCount> m_labels{};
    QList<bool> m_changed;
    std::array<QString, kWallCount> m_resolutions;
    QStringList m_standardResolutions;
    QStringList m_resolutionList;
    std::unique_ptr<CDlgAddResolutionSetting> m_pAddDialog;
};
