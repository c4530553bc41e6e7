#pragma once
// Closes some of the matrix outputs: lists them (port and name) and, on Yes,
// sends the close commands of the current send mode: the video close per
// output, or input 0 switched over the outputs or over their current inputs
// on the serial and infrared channels. Built on the opener's stack with the
// outputs and their distinct current inputs (0 for an output without input)
// for one exec(); the title names the kind of port the send mode closes.

#include "app/cframelessdialog.h"

#include <QList>
#include <QString>

class QFrame;
class QLabel;
class QPushButton;
class QTableWidget;
class QWidget;

class CDlgCloseOutput : public CFramelessDialog
{
    Q_OBJECT
public:
    // A bare dialog: no lists, no widgets.
    explicit CDlgCloseOutput(QWidget *parent = nullptr);
    CDlgCloseOutput(QList<int> outputPorts, QList<int> inputPorts, QWidget *parent = nullptr);

    // The title for a send mode (1 to 7); empty for any other mode.
    static QString titleForSendMode(int mode);

public slots:
    void sl_Ok();
    void sl_Cancel();
    void sl_BtnOkPress();
    void sl_BtnCancelPress();

private:
    void initUi(const QList<int> &outputPorts, const QList<int> &inputPorts);
    void layoutTitleBar();
    void sendClose();

    QList<int> m_listOutputPorts;   // ascending
    QList<int> m_listInputPorts;    // ascending, 0 for an output without input
    QPushButton *m_pBtnOk = nullptr;
    QPushButton *m_pBtnCancel = nullptr;
    QWidget *m_pWidgetBackground = nullptr;
    QFrame *m_pFrameTitle = nullptr;
    QLabel *m_pLabelTitle = nullptr;
    QPushButton *m_pBtnClose = nullptr;
    QTableWidget *m_pTable = nullptr;
    int m_nSendMode = 0;            // the send mode the dialog was built for
};
