#pragma once
// The output ports that drive no screen yet, under one top item, each as
// "<port>-<card type>", in port order. A port is dragged onto a screen of a
// mapping table or double-clicked to go to the selected screen; its context
// menu switches the signal type of a splice output card and the port's audio.

#include <QTreeWidget>

class CDlgScreenGroupSetting;

class CTreeWidgetScreenGroupOutputSignal : public QTreeWidget
{
    Q_OBJECT
public:
    // The drag data: a 32-bit port and the item's text, in data-stream form.
    static const char kMimeFormat[];

    explicit CTreeWidgetScreenGroupOutputSignal(QWidget *parent = nullptr);

    void setOwner(CDlgScreenGroupSetting *dialog) { m_pDialog = dialog; }

    // "<port>-<card type name>", "Unknow" for a port without record.
    static QString portText(int port);
    // The top item, made when missing.
    QTreeWidgetItem *topItem();
    // The top item's children become ports, in the order given.
    void setPorts(const QList<int> &ports);
    // The ports listed, in list order.
    QList<int> listedPorts() const;
    // Inserts a freed port before the first listed port above it.
    void addOutputItem(int nOutputNumber);

signals:
    void si_AddOutputNumberItem(int nOutputNumber);
    void si_RemoveItem();

public slots:
    void sl_AddOutputNumberItem(int nOutputNumber);
    // A setting user's double click hands the port to the selected screen.
    void sl_ItemDoubleClicked(QTreeWidgetItem *Item, int nColumn);
    // Takes the port last double-clicked out of the list.
    void sl_RemoveItem();
    void sl_switchToHDMI();
    void sl_switchToDVI();
    void sl_switchToVGA();
    void sl_switchToYUV();
    void sl_switchToCVYC();
    void sl_switchToAllCV();
    void sl_audioOn();
    void sl_audioOff();

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    QMimeData *mimeData(const QList<QTreeWidgetItem *> items) const override;
    QStringList mimeTypes() const override;

private:
    // The port of the current item, 0 for none or the top item.
    int currentPort() const;
    // "$<port>PJ<type>Out!" for the current port.
    void switchCardType(const char *type);
    void setAudio(bool on);

    CDlgScreenGroupSetting *m_pDialog = nullptr;
    int m_nRememberedPort = 0;   // the port last double-clicked, 0 none
};
