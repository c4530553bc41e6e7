#pragma once
// Rows, columns and margins of the walls, the preview card's output
// resolution and the numbering of new window IDs. The dialog also keeps the
// program's record of every wall's grid and margin: the project loaders
// write it, the device's replies and the splice-plan recalls update it
// through the two signals, and OK applies the edited walls.

#include "app/cframelessdialog.h"

#include <QList>
#include <QPair>
#include <QString>

#include <array>

namespace Ui {
class CDlgSplice;
}

class QLabel;
class QSpinBox;
class QTimer;

class CDlgSplice : public CFramelessDialog
{
    Q_OBJECT
public:
    static constexpr int kWallCount = 5;
    static constexpr int kMaxScreens = 288;
    static constexpr int kNoticeMs = 1500;
    // The margin box's range, in pixels.
    static constexpr int kMinMargin = 0;
    static constexpr int kMaxMargin = 255;
    // The form's width, and the most the dialog widens to for long wall names.
    static constexpr int kFormWidth = 506;
    static constexpr int kMaxWidth = 600;

    explicit CDlgSplice(QWidget *parent = nullptr);
    ~CDlgSplice() override;

    // The grid and margin of each wall, index wall - 1.
    std::array<int, kWallCount> rows{{1, 1, 1, 1, 1}};
    std::array<int, kWallCount> columns{{1, 1, 1, 1, 1}};
    std::array<int, kWallCount> margins{{0, 0, 0, 0, 0}};
    // Per wall: grid or margin edited since the opening; margin edited.
    QList<bool> rowColumnChanged;
    QList<bool> marginChanged;

    // ---- Opening (in this order) -----------------------------------------
    void setRowColumnModified(bool modified);
    void initMarginValues();
    void initRowColumnValues();
    void initWallTabs();
    // The boxes from the record once start-up has read the walls.
    void initSpinBoxValues();

    // Checks the preview-card resolution the device's answer names.
    void setPreviewCardResolution(const QString &text);
    bool isAdvancedShown() const { return m_bAdvancedShown; }

signals:
    // A wall's new grid (index wall - 1).
    void si_setRowColumn(int index, int row, int column);
    // A wall's margin in pixels (wall 1 to 5).
    void si_setScreenMarginPix(int index, int nPix);

public slots:
    // Stores a grid of at least one row and one column for walls 1 to 5
    // (index 0 to 4); anything else is ignored.
    void sl_setRowColumn(int index, int row, int column);
    // Stores the margin of wall 1 to 5; other walls, and margins outside
    // 0 to 255, are ignored (logged).
    void sl_setScreenMarginPix(int index, int nPix);

private slots:
    void on_btnCancel_clicked();
    void on_btnOK_clicked();
    void on_btnAdvancedSetting_clicked();
    void on_btnAdvancedOK_clicked();
    void on_btnApply_clicked();

protected:
    void changeEvent(QEvent *event) override;
    // Every opening, however the dialog is shown, starts from the record
    // with no wall flagged and the current wall's tab.
    void showEvent(QShowEvent *event) override;

private:
    struct WallBoxes
    {
        QSpinBox *margin;
        QSpinBox *rows;
        QSpinBox *columns;
        QLabel *notice;
    };

    // A grid edit of wall (1-5): more than 288 screens becomes 18 x 16 with
    // a notice; the wall is flagged either way.
    void checkRowColumn(int wall);
    void marginEdited(int wall);
    // The notices (and the advanced button's lock) end after 1.5 s.
    void clearNoticesAfterDelay();
    void clearNotices();
    void setAdvancedShown(bool shown);
    // The dialog dx wider than its form: the areas across it grow, the
    // buttons at its right edge move along.
    void widenBy(int dx);
    // Writes the five walls' grids and margins and the new power grids into
    // the project; false (file unchanged) on a failure.
    bool storeWalls();
    bool isWall(int wall) const { return wall >= 1 && wall <= kWallCount; }

    Ui::CDlgSplice *ui;
    std::array<WallBoxes, kWallCount> m_boxes{};
    QTimer *m_pNoticeTimer = nullptr;
    QList<QPair<QWidget *, int>> m_formWidths;   // widgets across the dialog, their form widths
    QList<QPair<QWidget *, int>> m_formLefts;    // widgets at its right edge, their form x
    int m_formTabWidth = 0;
    bool m_bAdvancedShown = false;
};
