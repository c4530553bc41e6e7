#pragma once
// The common base of the port property dialogs: every widget they show,
// built in code, with the skinned frameless look, the title-bar placement
// and dragging by the body. Each dialog places the widgets it shows in a
// layout on the background panel and defines its confirm, sl_Ok.
//
// Device changes from these dialogs need the user level 2 or more; below it
// the dialogs open and show their values, and their choices send nothing.

#include "app/cframelessdialog.h"

#include <QString>

#include <functional>

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QWidget;

class CBaseDlgProperty : public CFramelessDialog
{
    Q_OBJECT
public:
    explicit CBaseDlgProperty(QWidget *parent = nullptr);
    ~CBaseDlgProperty() override;

    // Where the dialogs read the logged-in user's level; the main window's
    // getUserLevel() unless set (tests set their own).
    static void setUserLevelSource(std::function<int()> source);
    static int userLevel();
    static bool mayChangeDevice() { return userLevel() >= 2; }

    // The temperature as the dialogs show it: general format, six digits.
    static QString temperatureText(float temperature);

public slots:
    virtual void sl_Ok() = 0;
    void sl_Cancel();
    void sl_BtnOkPress();
    void sl_BtnCancelPress();

protected:
    // Frameless, translucent, the dialogs' text colour and Arial 9.
    void initFramelessStyle();
    void setDialogFont();
    // The dialog takes its natural size; the title bar, its label and the
    // close button are placed over the background panel.
    void layoutTitleBar();
    // Selects text in box when it is an entry (exact, case-sensitive); false
    // when it is not.
    static bool selectEntry(QComboBox *box, const QString &text);
    // The one-port layout on the background panel: room for the title bar,
    // then the rows port, name, resolution, switch type, card type,
    // temperature, MCU and FPGA version, and Yes and Cancel.
    void layoutPortRows(QWidget *switchTypeLabel, QWidget *switchTypeBox, QWidget *cardTypeBox);
    // Refills box with entries (no signal) and selects the card type's name.
    static void fillCardTypes(QComboBox *box, const QStringList &entries, int cardType);
    void showPortValues(const QString &temperature, const QString &mcu, const QString &fpga);

    QLabel *m_pLabelPort = nullptr;
    QLabel *m_pLabelName = nullptr;
    QLabel *m_pLabelType = nullptr;
    QLabel *m_pLabelResolution = nullptr;
    QLabel *m_pLabelTemperature = nullptr;
    QLabel *m_pLabelMCUVersion = nullptr;
    QLabel *m_pLabelFPGAVersion = nullptr;
    QComboBox *m_pComboPort = nullptr;
    QComboBox *m_pComboName = nullptr;
    QComboBox *m_pComboResolution = nullptr;
    QLabel *m_pLabelTemperatureValue = nullptr;
    QLabel *m_pLabelMCUValue = nullptr;
    QLabel *m_pLabelFPGAValue = nullptr;
    QPushButton *m_pBtnOk = nullptr;
    QPushButton *m_pBtnCancel = nullptr;
    QWidget *m_pWidgetBackground = nullptr;
    QFrame *m_pFrameTitle = nullptr;
    QLabel *m_pLabelTitle = nullptr;
    QPushButton *m_pBtnClose = nullptr;

private:
    static std::function<int()> &userLevelSource();
};
