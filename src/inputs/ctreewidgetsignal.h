#pragma once
// The input tree: one top-level item per input port of the device, each bound
// in the input registry (g_pTreeWidgetSignalMgr) to the port's CDataInput.
// It is the drag source of every switching action, applies the logged-in
// user's input rights and the filter that hides inputs without signal, and
// keeps its inputs in the project's table CInputItem
// (ctreewidgetsignal_table.cpp).
//
// Item columns above 0 hold data only: column 0's user data is the item's
// kind tag ("ipchannel" for the input of an IP card), column 10's the port
// of an IP channel.

#include <QStringList>
#include <QTreeWidget>
#include <QVector>

#include <functional>

class CDataInput;
class CDlgOpenPjtProgress;
class CDlgSavePjtProgress;

class CTreeWidgetSignal : public QTreeWidget
{
    Q_OBJECT
public:
    // Drag data of one input: int32 port, then the name.
    static const QString kMimeOneInput;
    // Drag data of two inputs: int32 port 1, name 1, int32 port 2, name 2.
    static const QString kMimeTwoInputs;
    static const QString kIpChannelTag;          // "ipchannel"
    static constexpr int kPortColumn = 10;       // port of an IP channel (user data)
    static constexpr int kIpCardType = 16;
    static constexpr int kDefaultInputCount = 16;
    // Dragging and double-click switching need this user level.
    static constexpr int kDragLevel = 2;
    // Renaming, colours, card and camera commands need this user level.
    static constexpr int kEditLevel = 2;

    explicit CTreeWidgetSignal(QWidget *parent = nullptr);
    // Takes its items out of the input registry and deletes their records.
    ~CTreeWidgetSignal() override;

    // Where the tree reads the logged-in user's level (by default the main
    // window's getUserLevel; 0 without a main window).
    static void setUserLevelSource(std::function<int()> source);
    static int userLevel();
    static bool mayEdit() { return userLevel() >= kEditLevel; }

    // Resource path of the icon of a card type, with or without signal.
    static QString getSignalTypeIcon(int cardType, bool hasSignal);
    // That icon, read once per path.
    static QIcon signalTypeIcon(int cardType, bool hasSignal);

    // One item per port of the list that the last port scan registered
    // (CUsablePortMgr), bound to that scan's record; sets the inputs flag and
    // sends the ports (sendTotalItems).
    void createInputItems(const QList<int> &ports);
    // Placeholder inputs 1..count; sets the inputs flag.
    void createDefaultInputItems(int count);

    // Look-ups over the registered items.
    int getCurrentPort() const;
    int getFirstInputPort() const;
    QString getInputNameByPort(int port) const;
    QStringList getInputNames() const;
    QStringList getInputPorts() const;

    // Shows only the inputs whose port (decimal) the list holds; an empty
    // list changes nothing.
    void setInputLimit(const QStringList &inputs);
    QStringList inputLimit() const { return m_listAllowedPorts; }

    // The address of the active camera of IP input port (column 1's user
    // data of its item), empty when none was activated or the port is no IP
    // input; and its setter (false when the port is no IP input). Matrix
    // plans store and recall it.
    static QString getIpChannelAddress(int port);
    static bool setIpChannelAddress(int port, const QString &address);
    // The IP inputs' ports, in tree order.
    static QList<int> getIpChannelPorts();

    // Emits sigTotalItem with the ports of the registered inputs.
    void sendTotalItems();

    // The project's input table. The functions that write return whether
    // the file was written.
    // Empties CInputItem.
    bool deleteAllFromDB();
    // Replaces the rows of CInputItem by one row per registered input, in
    // one transaction, reporting to the dialog; without a dialog nothing is
    // done. On a failure the file keeps its rows, the operator is told and
    // false is returned.
    bool saveAllToDB(CDlgSavePjtProgress *dialog);
    // One item and record per row; true when a row was read.
    bool loadFromDB();
    // loadFromDB, then initItemsFromInputs when it read a row.
    bool initFromDB();
    // Icons, texts, IP-channel data and hiding of the loaded items.
    void initItemsFromInputs();
    // Empties the tree and the registry; the first sets the inputs flag.
    void removeAllInputItems();
    void removeAllInputItemsWithProgress(CDlgOpenPjtProgress *dialog);

public slots:
    // Hides (true) or shows again (false) the inputs without signal, within
    // the user's input rights, and remembers the choice in Config.ini.
    void sl_ForbiddenAllNoVideo(bool hide);

    // The context menu's commands (ctreewidgetsignal_menu.cpp). Below user
    // level 2 only Property and the filter act; the others change nothing.
    // Gives every selected input the name the operator enters ("[port]"
    // + name); also on F2.
    void sl_ReName();
    void sl_Property();
    void sl_SignalAdjust();
    void sl_SetTextColor();
    void sl_InputSignalSetTextInfo();
    // The signal-clip dialog of the current input; no entry opens it.
    void sl_SignalTailor();
    void sl_IpCardSetting();
    void sl_HDMISetting();
    void sl_HDBasetSetting();
    // The selected inputs' factory settings, in selection order, without a
    // question ("$AllDefaultIn!" when every input is selected).
    void sl_DefaultIn();

    // Camera lists of IP channels (ctreewidgetsignal_camera.cpp).
    // A folder under the current item, named by the operator.
    void sl_addGroup();
    // The add-camera dialog for the current item.
    void sl_addCamera();
    // Makes the current camera its channel's active camera: checks its
    // address (four numbers 0-255, else a warning and nothing is sent or
    // kept), keeps it on the channel item and sends "SetIP<port>." and
    // "<#RemoteSIPR...>".
    void sl_activeCamera();
    // Takes the current folder or camera, with all under it, out of the tree.
    void sl_deleteCamera();

signals:
    void sigTotalItem(QVector<int> &vInputs);

protected:
    QMimeData *mimeData(const QList<QTreeWidgetItem *> items) const override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    // The IP-channel data of an IP card's item; its camera list is read
    // under it.
    void markIpChannel(QTreeWidgetItem *item, int port);
    // Reads the camera list of the channel under its item (a missing or
    // unreadable file leaves the channel without list).
    void readCameraList(QTreeWidgetItem *item, int port);
    // Deletes the top-level items without input (bookmarks and separators
    // of camera-list files) before a rebuild reads the files again.
    void removeStrayListItems();
    // The double click's switch of the current input to the matrix's
    // selected output cells (the matrix scene does it).
    void switchCurrentInputToSelection();
    // Deletes every registered item and its record, telling how many are gone.
    void takeAllInputItems(const std::function<void(int removed)> &removedSoFar);

    QStringList m_listAllowedPorts;
};
