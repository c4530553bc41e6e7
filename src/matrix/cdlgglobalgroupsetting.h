#pragma once
// Whether output groups act across the whole matrix.

#include <QDialog>

class QCheckBox;

class CDlgGlobalGroupSetting : public QDialog
{
    Q_OBJECT
public:
    explicit CDlgGlobalGroupSetting(QWidget *parent = nullptr);

    // Sets the check box and forgets any change made in the dialog.
    void setGlobalUse(bool use);
    bool isGlobalUse() const;
    // Below user level 2 the mode cannot be changed.
    void applyUserLevel(int level);

private:
    QCheckBox *m_pCheckGlobal;
    bool m_bChanged = false;
};
