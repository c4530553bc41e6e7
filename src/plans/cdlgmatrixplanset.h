#pragma once
// The matrix-plan preview mode.

#include <QDialog>

class QCheckBox;

class CDlgMatrixPlanSet : public QDialog
{
    Q_OBJECT
public:
    explicit CDlgMatrixPlanSet(QWidget *parent = nullptr);

    // Sets the check box and forgets any change made in the dialog.
    void setPreviewChecked(bool checked);
    bool isPreviewChecked() const;
    // Below user level 2 the mode cannot be changed.
    void applyUserLevel(int level);

private:
    QCheckBox *m_pCheckPreview;
    bool m_bChanged = false;
};
