#pragma once
// The rights of one user: the fifteen function rights as check boxes, the
// inputs the user may see and the outputs he may switch as tiles, built from
// the input and output registries as they are when the dialog is made.
//
// The caller hands in the stored lists, runs the dialog and reads the public
// result after exec(): `limitsAccepted` tells whether OK closed it (both OK
// and Cancel end the run with close()). On OK the three lists are rebuilt
// from the boxes and tiles; otherwise the function list is the one handed
// in and the port lists are the ones handed in, as changed by the port
// select-all buttons.

#include "app/cframelessdialog.h"

#include <QList>
#include <QStringList>

class CWdtInput;
class CWdtOutput;
class QCheckBox;

namespace Ui {
class CDlgUserLimitSet;
}

class CDlgUserLimitSet : public CFramelessDialog
{
    Q_OBJECT
public:
    explicit CDlgUserLimitSet(QWidget *parent = nullptr);
    ~CDlgUserLimitSet() override;

    // The stored lists (split at ","), in this order, before exec().
    void setLimitList(const QStringList &list);
    void setInputLimitList(const QStringList &list);
    void setOutputLimitList(const QStringList &list);

    // The check box of a right code (0 to 14), null outside.
    QCheckBox *checkBox(int code) const;
    QList<CWdtInput *> inputTileList() const { return inputTiles; }
    QList<CWdtOutput *> outputTileList() const { return outputTiles; }

    bool limitsAccepted = false;
    QStringList limitList;
    QStringList inputLimitList;
    QStringList outputLimitList;

private slots:
    void sl_OK();
    void sl_Close();
    void sl_SelectAll();
    // Keep a list in step with a tile's si_changeStyle (unused by the dialog).
    void sl_CheckBox(bool flag);
    void sl_CheckBoxOut(bool flag);
    void sl_SelectAllInputSignal();
    void sl_SelectAllOutputSignal();

private:
    void createCheckBoxes();
    void createInputTiles();
    void createOutputTiles();

    Ui::CDlgUserLimitSet *ui;
    bool allLimitsSelected = false;
    bool allInputsSelected = false;
    bool allOutputsSelected = false;
    QList<QCheckBox *> m_boxes;   // by right code
    QList<CWdtInput *> inputTiles;
    QList<CWdtOutput *> outputTiles;
};
