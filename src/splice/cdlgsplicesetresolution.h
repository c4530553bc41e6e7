#pragma once
// The screen resolution of each wall.

#include <QDialog>
#include <QString>

#include <array>

class CDlgSpliceSetResolution : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kWallCount = 5;

    explicit CDlgSpliceSetResolution(QWidget *parent = nullptr);

    // Wall index 0 to 4: its resolution text becomes "width*height"; other
    // indexes change nothing.
    void setResolution(int index, int width, int height);
    QString resolution(int index) const;

private:
    std::array<QString, kWallCount> m_resolutions;
};
