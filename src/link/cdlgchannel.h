#pragma once
// The channel dialog: four link channels, one per screen wall, each switched
// on and given a network address and port or a serial port and baud rate.
// Its OK registers a new, unconnected TCP client as "channel1" in the
// connection registry; the channel settings are not read.

#include <QDialog>
#include <QPoint>

namespace Ui {
class CDlgChannel;
}

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;

class CDlgChannel : public QDialog
{
    Q_OBJECT
public:
    // The registry name OK registers its client under.
    static constexpr char kChannelName[] = "channel1";

    explicit CDlgChannel(QWidget *parent = nullptr);
    ~CDlgChannel() override;

private slots:
    void on_chkSwitch_stateChanged(int state);
    void on_chkSwitch_2_stateChanged(int state);
    void on_chkSwitch_3_stateChanged(int state);
    void on_chkSwitch_4_stateChanged(int state);
    void on_rdoIPAdress_clicked();
    void on_rdoIPAdress_2_clicked();
    void on_rdoIPAdress_3_clicked();
    void on_rdoIPAdress_4_clicked();
    void on_rdoCOM_clicked();
    void on_rdoCOM_2_clicked();
    void on_rdoCOM_3_clicked();
    void on_rdoCOM_4_clicked();
    void on_btnOK_clicked();
    void on_btnCancel_clicked();
    void on_btnCloseDialog_clicked();
    void button_pressed();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    // The controls of one channel.
    struct Channel {
        QCheckBox *chkSwitch;
        QRadioButton *rdoIPAdress;
        QRadioButton *rdoCOM;
        QLineEdit *edtAddress;
        QLineEdit *edtPort;
        QComboBox *cmbCOM;
        QComboBox *cmbBaudRate;
    };
    Channel channel(int index) const;
    void switchChanged(int index, int state);
    void chooseAddress(int index);
    void chooseCom(int index);

    Ui::CDlgChannel *ui;
    QPoint dragPos;
    bool dragEnabled = false;
};
