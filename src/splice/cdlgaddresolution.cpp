/*
 * Builds the custom-resolution dialog entirely in code. addValue puts each label in one grid row
 * and its spin box in the row below, both owned by the group box that holds the grid. Only the two
 * active-pixel boxes and the refresh box stay editable. Both buttons only close the dialog, and
 * initStandardModes fills two parallel lists from the standard timing table.
 */
#include "splice/cdlgaddresolution.h"

#include "splice/cdlgaddresolutionsetting_modes.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

CDlgAddResolution::CDlgAddResolution(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(tr("Add resolution"));
    // The group box owns the grid, so addValue finds the group box again through the grid's
    // parentWidget.
    auto *after = new QGroupBox(tr("AfterParameter"), this);
    auto *grid = new QGridLayout(after);
    // Each label stands above its value: horizontal left, vertical right.
    QSpinBox *horPixel = addValue(grid, 0, 0, tr("Active horizontal pixel:"));
    QSpinBox *verPixel = addValue(grid, 0, 1, tr("Active vertical pixel:"));
    // Rows go in steps of two, label then box; these eight values are shown but disabled.
    const QList<QSpinBox *> shown = {
        addValue(grid, 2, 0, tr("Horizontal Level:")),
        addValue(grid, 2, 1, tr("Vertical Level:")),
        addValue(grid, 4, 0, tr("Horizontal sync width:")),
        addValue(grid, 4, 1, tr("Vertical sync height:")),
        addValue(grid, 6, 0, tr("Horizontal total:")),
        addValue(grid, 6, 1, tr("Vertical total:")),
        addValue(grid, 8, 0, tr("Horizontal sync polarity:")),
        addValue(grid, 8, 1, tr("Vertocal sync polarity:")),
    };
    for (QSpinBox *box : shown)
        box->setEnabled(false);
    grid->addWidget(new QLabel(tr("Horizontal scan rate:"), after), 10, 0);
    grid->addWidget(new QLabel(tr("pixel clock:"), after), 10, 1);
    // These are fixed texts and are not computed from any box.
    grid->addWidget(new QLabel(QStringLiteral("37.5k"), after), 11, 0);
    grid->addWidget(new QLabel(QStringLiteral("31.5Mhz"), after), 11, 1);

    auto *refreshGroup = new QGroupBox(tr("Refresh frequency setting"), this);
    auto *refreshLayout = new QVBoxLayout(refreshGroup);
    refreshLayout->addWidget(new QLabel(tr("Refresh frequency:"), refreshGroup));
    auto *refresh = new QSpinBox(refreshGroup);
    refresh->setFixedWidth(100);
    refreshLayout->addWidget(refresh);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *yes = new QPushButton(tr("Yes"), this);
    auto *cancel = new QPushButton(tr("Cancel"), this);
    buttons->addWidget(yes);
    buttons->addWidget(cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(after);
    layout->addWidget(refreshGroup);
    layout->addLayout(buttons);

    connect(yes, &QPushButton::clicked, this, &CDlgAddResolution::sl_btnOkClicked);
    connect(cancel, &QPushButton::clicked, this, &CDlgAddResolution::sl_btnCancelClicked);
    // qOverload picks the int form of valueChanged, which Qt 5 also offers with a text argument.
    connect(horPixel, qOverload<int>(&QSpinBox::valueChanged), this, &CDlgAddResolution::sl_horPixelChanged);
    connect(verPixel, qOverload<int>(&QSpinBox::valueChanged), this, &CDlgAddResolution::sl_verPixelChanged);
}

QSpinBox *CDlgAddResolution::addValue(QGridLayout *grid, int row, int column, const QString &label)
{
    QWidget *group = grid->parentWidget();
    grid->addWidget(new QLabel(label, group), row, column);
    auto *box = new QSpinBox(group);
    grid->addWidget(box, row + 1, column);
    return box;
}

void CDlgAddResolution::initStandardModes()
{
    // Clearing first keeps a second call from appending duplicates; entry i of both lists
    // describes the same mode.
    m_modeNames.clear();
    m_timingRecords.clear();
    // Every table row is taken, including the one that is never searched, so both lists hold 14
    // entries.
    for (int i = 0; i < StandardModes::timingCount(); ++i) {
        const StandardTiming &mode = StandardModes::timings()[i];
        m_modeNames << StandardModes::text(mode);
        m_timingRecords << StandardModes::timingRecord(mode);
    }
}

void CDlgAddResolution::sl_btnOkClicked()
{
    // Nothing from the boxes is read or sent; the dialog only closes.
    close();
}

void CDlgAddResolution::sl_btnCancelClicked()
{
    close();
}

// The timing is not derived here; the frameless timing dialog does that.
void CDlgAddResolution::sl_horPixelChanged(int) {}

void CDlgAddResolution::sl_verPixelChanged(int) {}
