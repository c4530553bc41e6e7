#pragma once
// One or two colours as red, green and blue, each channel a spin box and a
// slider, with a swatch per colour that opens the colour board. The caller
// builds it on its stack, calls initUi(groups, purpose), setColor (and
// setPreColor), exec() and, on 1, reads getColor (and getPreColor).
//   groups 1: only the current colour (340 x 200); 2: current and preview
//   colour (340 x 300). purpose 1: a text colour; 2: background colours.

#include "app/cframelessdialog.h"

#include <QColor>

class QGroupBox;
class QLabel;
class QPushButton;
class QSlider;
class QSpinBox;

class CDlgSetColor : public CFramelessDialog
{
    Q_OBJECT
public:
    explicit CDlgSetColor(QWidget *parent = nullptr);

    // Builds the widgets; does nothing when either argument is 0 or less.
    void initUi(int nGroups, int nPurpose);

    // Values outside 0 to 255 are held to it by the spin boxes.
    void setColor(int red, int green, int blue);
    void setPreColor(int red, int green, int blue);
    QColor getColor() const;
    QColor getPreColor() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void sl_changeCurColor();
    void sl_changePreColor();
    void sl_sure();
    void sl_cancel();
    void sl_DefaultColor();
    void sl_BtnCurColor();
    void sl_BtnPreColor();

private:
    // One colour: three channels and a swatch.
    struct Group {
        QLabel *labels[3] = {};
        QSpinBox *spins[3] = {};
        QSlider *sliders[3] = {};
        QPushButton *swatch = nullptr;
        QGroupBox *box = nullptr;
    };
    void buildGroup(Group &group, const QString &name, const QString &title);
    static void setGroupColor(Group &group, int red, int green, int blue);
    static QColor groupColor(const Group &group);
    void refreshSwatch(Group &group);
    void chooseOnBoard(Group &group);

    Group m_cur;
    Group m_pre;
    QPushButton *m_pBtnYes = nullptr;
    QPushButton *m_pBtnCancel = nullptr;
    QPushButton *m_pBtnDefault = nullptr;
    QPushButton *m_pBtnClose = nullptr;
    int m_nGroups = 0;
    int m_nPurpose = 0;
};
