/*
 * The main window of the switcher program: it builds the frameless dialog from its form, creates
 * the settings dialogs of the other parts once as its children, and links them to the window.
 * Links are made by name: each own signal si_X goes to slot sl_X, and codec notifier signals go to
 * window signals of the same signature. Link notifier signals call members directly. A connect
 * click starts the link and a CConnectAnswerWatch that drops it unless
 * g_pAppStatus->deviceAnswered gets set in time. The rest switches between the matrix view and the
 * wall view, tracks a display mode per wall (1 to kWallCount), keeps the wall names in the config
 * file and feeds the scrolling caption, pager, status labels and keys.
 */
#include "mainwindow/widget.h"

#include "ui_widget.h"

#include "app/cappstatus.h"
#include "app/configkeys.h"
#include "app/eventwait.h"
#include "app/globals.h"
#include "inputs/cdlginputsignalset.h"
#include "inputs/cdlgipcardsetting.h"
#include "inputs/ctreewidgetsignal.h"
#include "link/cdlgchannel.h"
#include "link/cdlgcommandmonitor.h"
#include "link/cdlgcommunicate.h"
#include "link/clinknotifier.h"
#include "link/cserialclient.h"
#include "link/ctcpclient.h"
#include "link/ctcpedidserver.h"
#include "maintenance/cdlgipsetting.h"
#include "mainwindow/caboutdialog.h"
#include "mainwindow/cconnectanswerwatch.h"
#include "mainwindow/cdlglablescollsetting.h"
#include "mainwindow/clabelscoll.h"
#include "mainwindow/cdlgfullscreentip.h"
#include "mainwindow/cplandrawers.h"
#include "mainwindow/cribbonbuttons.h"
#include "matrix/cdlgglobalgroupsetting.h"
#include "matrix/cmainview.h"
#include "plans/cdlgmatrixplanset.h"
#include "plans/cdlgpoll.h"
#include "plans/ctreewidgetjointplan.h"
#include "preview/cvideopreviewwidget.h"
#include "programmable/cdlgcentercontrolsetting.h"
#include "programmable/cdlgprogrammable.h"
#include "programmable/centercontrolfiles.h"
#include "protocol/ccodecnotifier.h"
#include "splice/cdlgscreengroupsetting.h"
#include "splice/cdlgsplice.h"
#include "splice/cdlgsplicecaptionsetting.h"
#include "splice/cdlgsplicesetresolution.h"
#include "users/cdlginputpwd.h"
#include "users/cdlgusermanagement.h"
#include "wall/carrangeview.h"
#include "wall/wallneighbours.h"
#include "preview/cvideopreviewitem.h"

#include <QKeyEvent>
#include <QMetaMethod>
#include <QPointer>
#include <QSignalBlocker>
#include <QTextCharFormat>
#include <QTimer>

#include <cmath>

// Starts as null.
Widget *g_pWidget = nullptr;

namespace {
namespace widget {

// Config.ini keys of the five wall names, walls 1 to 5.
const std::array<const char *, Widget::kWallCount> kWallNameKeys = {
    "MenuJointScreen/Left", "MenuJointScreen/Center", "MenuJointScreen/Right",
    "MenuJointScreen/Other", "MenuJointScreen/Fifth"};

// The untranslated default names, marked under the "Widget" context so that tr() in
// createOwnedDialogs finds their translations; index wall - 1 as with kWallNameKeys.
const std::array<const char *, Widget::kWallCount> kDefaultWallNames = {
    QT_TRANSLATE_NOOP("Widget", "Screen Wall1"), QT_TRANSLATE_NOOP("Widget", "Screen Wall2"),
    QT_TRANSLATE_NOOP("Widget", "Screen Wall3"), QT_TRANSLATE_NOOP("Widget", "Screen Wall4"),
    QT_TRANSLATE_NOOP("Widget", "Screen Wall5")};

// Wall numbers are 1-based, so the arrays are indexed by wall - 1: wall 1 is index 0, and 0 or
// kWallCount + 1 are rejected.
bool isWall(int wall)
{
    return wall >= 1 && wall <= Widget::kWallCount;
}

// Where the dialog's last connect wrote the model query; null without a link.
QIODevice *queriedLink(const CDlgCommunicate &dlg)
{
    // The net link gives the TCP client's socket and the serial link the serial port, each only
    // when that client exists; any other link value gives null.
    switch (dlg.activeLink) {
    case CDlgCommunicate::NetLink:
        return dlg.tcpClient ? dlg.tcpClient->socket : nullptr;
    case CDlgCommunicate::SerialLink:
        return dlg.serialClient ? dlg.serialClient->serialPort : nullptr;
    default:
        return nullptr;
    }
}

} // namespace widget
} // namespace

// setupUi runs first because every later step reaches widgets through ui. The drawers are built
// before the dialogs, and the dialogs before the signal wiring, whose slots and lambdas use them.
Widget::Widget(QWidget *parent) : QDialog(parent), ui(new Ui::Widget)
{
    ui->setupUi(this);

    // Frameless and translucent, so the window draws its own title bar from label_windowTitle and
    // label_windowIcon.
    setWindowFlags(windowFlags() | Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint);
    setAttribute(Qt::WA_TranslucentBackground);
    ui->label_windowIcon->setPixmap(QPixmap(QStringLiteral(":/images/window/QuorvaneOEM.png")));
    setWindowIcon(QIcon(QStringLiteral(":/olvenorOEM.ico")));

    // Created without a parent, so it is a top-level window of its own and not one of this
    // window's children.
    m_pFullScreenTip = new CDlgFullScreenTip;
    // Listens only once the EDID tool is started.
    m_pTcpEDIDServer = new CTcpEDIDServer(this);

    // Only connected here; nothing in this constructor starts the timer.
    m_pRefreshTimer = new QTimer(this);
    connect(m_pRefreshTimer, &QTimer::timeout, this, &Widget::sl_btnRefreshTimerOut);

    m_pRibbonButtons = new CRibbonButtons(ui->tabWidget, this);
    m_pPlanDrawers = new CPlanDrawers(ui->pageMatrix, ui->pageJoint, this);
    initMatrixDrawer();
    initJointDrawer();
    initDrawerToggleButton();
    createOwnedDialogs();

    // The start state matches showMatrixView: current view 0, the first stacked page, the matrix
    // view shown and the wall view hidden.
    m_bFullScreen = false;
    if (g_pAppStatus)
        g_pAppStatus->currentView = 0;
    ui->stackedWidget->setCurrentIndex(0);
    ui->mainView->show();
    ui->JointView->hide();
    ui->languageComboBox->setCurrentIndex(1);

    // The pager buttons page the preview, and the signal tree's item count sets how many preview
    // items there are.
    CVideoPreviewWidget *preview = ui->videoPreviewWidget;
    connect(ui->lastButton, &QPushButton::clicked, preview, &CVideoPreviewWidget::sl_lastPage);
    connect(ui->nextButton, &QPushButton::clicked, preview, &CVideoPreviewWidget::sl_nextPage);
    connect(ui->signalTreeWidget, &CTreeWidgetSignal::sigTotalItem, preview,
            &CVideoPreviewWidget::sl_initItemCount);
    connect(ui->screenWall1Button, &QAbstractButton::clicked, this, &Widget::sl_ScreenWall1);
    connect(ui->screenWall2Button, &QAbstractButton::clicked, this, &Widget::sl_ScreenWall2);
    connect(ui->screenWall3Button, &QAbstractButton::clicked, this, &Widget::sl_ScreenWall3);
    connect(ui->screenWall4Button, &QAbstractButton::clicked, this, &Widget::sl_ScreenWall4);
    connect(ui->screenWall5Button, &QAbstractButton::clicked, this, &Widget::sl_ScreenWall5);
    connect(ui->tabWidget, &QTabWidget::tabBarClicked, this, &Widget::sl_TabBarClicked);
    connect(ui->commandMonitorButton, &QAbstractButton::clicked, this, &Widget::sl_CommandMonitor);
    // Center control: the settings button shows the projects (modal, without
    // waiting); the start button runs the simulator on the checked project,
    // or, with none checked, leads to the projects on the system-setting page.
    const auto showCenterControl = [this] {
        m_pDlgCenterControlSetting->setModal(true);
        m_pDlgCenterControlSetting->show();
    };
    connect(ui->centerControlSettingButton, &QAbstractButton::clicked, this, showCenterControl);
    // The project is read at each click, so a project checked after start-up is used.
    connect(ui->centerControlButton, &QAbstractButton::clicked, this, [this, showCenterControl] {
        const QString project = m_pDlgCenterControlSetting->getSelectedProjectName();
        if (!project.isEmpty()) {
            CenterControl::startSimulator(project, this);
            return;
        }
        ui->tabWidget->setCurrentWidget(ui->tabSystemSetting);
        showCenterControl();
    });

    // sendTotalItems comes after the sigTotalItem connection above, so the preview receives the
    // count at once.
    initPreviewPanel();
    ui->signalTreeWidget->sendTotalItems();
    ui->label_windowTitle->setText(unconnectedTitle());
    installWallNeighbours();

    // The preview area stays hidden until updateLinkCardType sees card type 2.
    setVideoPreviewAreaVisible(false);
    ui->programableButton->hide();
    // The input-tree panel paints as a sub-window; changing its flags hides it.
    ui->treeWidget->setWindowFlags(Qt::SubWindow);
    ui->treeWidget->show();

    connect(ui->m_pLblScoll, &CLabelScoll::MouseDoubleClicked, this, &Widget::sl_ChangeLabelScoll);
    connectOwnSignals();
    connectNotifiers();
    connectRibbonActions();
    connectSpliceDialogs();

    initToolBarIcons();
    // Not connected yet; setConnectedButtons later keeps connect and disconnect disabled the
    // opposite way round.
    ui->disconnectCPUButton->setButtonDisabled(true);

    for (QWidget *label : {static_cast<QWidget *>(ui->labLinkCardType),
                           static_cast<QWidget *>(ui->labLinkMessage),
                           static_cast<QWidget *>(ui->lblCurrentUser),
                           static_cast<QWidget *>(ui->lblPlanPreviewState),
                           static_cast<QWidget *>(ui->label_windowIcon),
                           static_cast<QWidget *>(ui->m_pLblScoll)})
        label->hide();

    // Renaming a wall is a right of its own below administrator.
    for (int wall = 1; wall <= kWallCount; ++wall)
        findChild<QWidget *>(QStringLiteral("screenWall%1Button").arg(wall))->installEventFilter(this);
}

// Only the form is deleted here; the dialogs, drawers, timer and watches have the window as parent
// and are deleted with it.
Widget::~Widget()
{
    delete ui;
}

// The settings dialogs of the other parts, each created once with the
// window as parent, then the settings, the wall names and the walls.
void Widget::createOwnedDialogs()
{
    // The connection dialog owns the clients and starts the reply-analysis thread.
    m_pDlgCommunicate = new CDlgCommunicate(this);
    // Each pointer is kept for the window's lifetime; the slots below call into these dialogs
    // without null checks.
    m_pDlgSplice = new CDlgSplice(this);
    m_pDlgScreenGroupSetting = new CDlgScreenGroupSetting(this);
    m_pDlgChannel = new CDlgChannel(this);
    m_pDlgProgrammable = new CDlgProgrammable(this);
    m_pDlgUserManagement = new CDlgUserManagement(this);
    m_pAboutDialog = new CAboutDialog(this);
    m_pDlgPoll = new CDlgPoll(this);
    m_pDlgCenterControlSetting = new CDlgCenterControlSetting(this);
    m_pDlgInputPWD = new CDlgInputPWD(this);
    m_pDlgMatrixPlanSet = new CDlgMatrixPlanSet(this);

    // One settings object serves both the app status flags and the five wall names below.
    const auto ini = openConfig();
    m_pDlgGlobalGroupSetting = new CDlgGlobalGroupSetting(this);
    m_pDlgSpliceSetResolution = new CDlgSpliceSetResolution(this);
    m_pDlgInputSignalSet = new CDlgInputSignalSet(this);
    m_pDlgCommandMonitor = new CDlgCommandMonitor(this);
    m_pDlgIpCardSetting = new CDlgIpCardSetting(this);
    m_pDlgSpliceCaptionSetting = new CDlgSpliceCaptionSetting(this);
    m_pDlgIPSetting = new CDlgIPSetting(this);

    // Both flags default to false when the key is missing; without g_pAppStatus they are not read
    // at all.
    if (g_pAppStatus) {
        g_pAppStatus->planPreviewMode = ini->value(ConfigKey::MatrixPlanMode, false).toBool();
        g_pAppStatus->globalGroupUse = ini->value(ConfigKey::MatrixPlanGroupGlobalUse, false).toBool();
    }
    // For example, wall 3 reads the key "MenuJointScreen/Right", falls back to tr("Screen Wall3"),
    // and sets that text on the button named screenWall3Button. The form must have such a button
    // for every wall number.
    for (int wall = 1; wall <= kWallCount; ++wall) {
        const QString name = ini->value(QLatin1String(widget::kWallNameKeys[size_t(wall - 1)]),
                                        tr(widget::kDefaultWallNames[size_t(wall - 1)]))
                                 .toString();
        findChild<QAbstractButton *>(QStringLiteral("screenWall%1Button").arg(wall))->setText(name);
    }
    // Runs after planPreviewMode is read above, so the label shows the configured state.
    updatePlanPreviewLabel();
    initScreenParametersFromDB();
}

QString Widget::unconnectedTitle() const
{
    // Each piece is translated on its own; the constructor shows this title until the link layer
    // sets another through setWindowTitleText.
    return tr("Mireltra Switchers ") + tr("V1.0.22(05)") + tr(" ") + tr("(Unconnect)");
}

// Every signal si_X of the window goes to its slot sl_X, automatic type, in
// the order the signals are declared. The refresh-timer signal stays
// unconnected: the refresh lock does not run as a timer.
void Widget::connectOwnSignals()
{
    // Starting at methodOffset limits the scan to Widget's own methods, leaving out QDialog's. For
    // example, "si_showVideoPreviewArea(bool)" becomes "sl_showVideoPreviewArea(bool)" and is
    // connected only if a slot of exactly that signature exists; otherwise a warning is logged and
    // the signal stays unconnected.
    const QMetaObject *meta = metaObject();
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod signal = meta->method(i);
        if (signal.methodType() != QMetaMethod::Signal)
            continue;
        const QByteArray name = signal.name();
        if (!name.startsWith("si_") || name == "si_updateBtnRefreshTimer")
            continue;
        // The custom argument type must be registered before this signal is connected, so that a
        // queued delivery from another thread can copy the argument.
        if (name == "si_updateDlgIpCardSettingLongDistanceProtocol")
            qRegisterMetaType<IPCardProtocol>("IPCardProtocol");
        QByteArray slotSignature = signal.methodSignature();
        slotSignature.replace(0, 3, "sl_");
        const int slotIndex = meta->indexOfSlot(slotSignature.constData());
        if (slotIndex < 0) {
            qWarning("Widget: no slot %s", slotSignature.constData());
            continue;
        }
        // With the automatic type, a signal emitted on the window's thread calls its slot at once,
        // and one emitted elsewhere is queued.
        connect(this, signal, this, meta->method(slotIndex));
    }
}

// The protocol and link layers announce through their notifiers; each
// notifier signal goes to the window's signal or member of the same name.
void Widget::connectNotifiers()
{
    const QMetaObject *meta = metaObject();
    // A signal-to-signal link: when the codec notifier emits, the window's own signal of the same
    // signature is emitted and, through connectOwnSignals, reaches its sl_ slot. Notifier signals
    // with no matching window signal are skipped without a warning.
    const QMetaObject *codecMeta = CCodecNotifier::instance()->metaObject();
    for (int i = codecMeta->methodOffset(); i < codecMeta->methodCount(); ++i) {
        const QMetaMethod from = codecMeta->method(i);
        if (from.methodType() != QMetaMethod::Signal)
            continue;
        const int own = meta->indexOfSignal(from.methodSignature().constData());
        if (own >= 0)
            connect(CCodecNotifier::instance(), from, this, meta->method(own));
    }

    // These link notifier signals go straight to members, not through window signals. A requested
    // device connection runs the same flow as a click on the connect button.
    CLinkNotifier *link = CLinkNotifier::instance();
    connect(link, &CLinkNotifier::si_showReceivedData, this, &Widget::showReceivedData);
    connect(link, &CLinkNotifier::si_setWindowTitleText, this, &Widget::setWindowTitleText);
    connect(link, &CLinkNotifier::si_setConnectedButtons, this, &Widget::setConnectedButtons);
    connect(link, &CLinkNotifier::si_updateLinkCardType, this, &Widget::updateLinkCardType);
    connect(link, &CLinkNotifier::si_setLinkMessage, this, &Widget::setLinkMessage);
    connect(link, &CLinkNotifier::si_connectDeviceRequested, this,
            &Widget::on_connectCPUButton_clicked);
}

// ---- Hand-over and accessors ------------------------------------------------

void Widget::setInstanceSeq(int seq)
{
    m_nInstanceSeq = seq;
}

int Widget::getInstanceSeq() const
{
    return m_nInstanceSeq;
}

void Widget::initJointPlanTree()
{
    getJointPlanTree()->rebuildItems();
}

void Widget::initVideoPreview()
{
    ui->videoPreviewWidget->initUi();
}

CTreeWidgetSignal *Widget::getSignalTree() const
{
    return ui->signalTreeWidget;
}

CVideoPreviewWidget *Widget::getVideoPreviewWidget() const
{
    return ui->videoPreviewWidget;
}

CMainView *Widget::getMainView() const
{
    return ui->mainView;
}

CArrangeView *Widget::getJointView() const
{
    return ui->JointView;
}

QGroupBox *Widget::getVideoPreviewGroupBox() const
{
    return ui->groupBox;
}

QTabWidget *Widget::getTabWidget() const
{
    return ui->tabWidget;
}

// ---- Title bar and link state -------------------------------------------------

void Widget::setWindowTitleText(const QString &text)
{
    ui->label_windowTitle->setText(text);
}

// The two buttons are always set opposite: connected disables connect and enables disconnect.
void Widget::setConnectedButtons(bool connected)
{
    ui->connectCPUButton->setButtonDisabled(connected);
    ui->disconnectCPUButton->setButtonDisabled(!connected);
}

void Widget::setLinkMessage(const QString &text)
{
    // An empty text keeps the message already shown.
    if (!text.isEmpty())
        ui->labLinkMessage->setText(text);
}

// Any n of 0 or more only triggers a refresh; the type shown is read from g_nLinkCardType. For
// example, while connected with type 2, the label ends "preview card", the IP setting's preview
// card is enabled and the preview area is shown. A type above 2 shows only the prefix and changes
// nothing else.
void Widget::updateLinkCardType(int n)
{
    if (n < 0)
        return;
    // After a disconnect the link layer resets the type to 0: no card, no text.
    if (!g_bConnected && g_nLinkCardType == 0) {
        ui->labLinkCardType->clear();
        return;
    }
    QString text = tr("  current connected card type:");
    switch (g_nLinkCardType.load()) {
    case 0:
        text += tr("unknown   ");
        m_pDlgIPSetting->setPreviewCardEnabled(false);
        break;
    case 1:
        text += tr("control card   ");
        m_pDlgIPSetting->setPreviewCardEnabled(false);
        setVideoPreviewAreaVisible(false);
        break;
    case 2:
        text += tr("preview card   ");
        m_pDlgIPSetting->setPreviewCardEnabled(true);
        setVideoPreviewAreaVisible(true);
        break;
    default:
        break;
    }
    ui->labLinkCardType->setText(text);
}

// ---- Link flows ------------------------------------------------------------------

void Widget::on_connectCPUButton_clicked()
{
    // The link is set up first so that queriedLink below sees the link of this attempt. The
    // answered flag is then cleared for sl_connectDeviceTimeOut to test.
    m_pDlgCommunicate->connectDevice();
    if (g_pAppStatus)
        g_pAppStatus->deviceAnswered = false;
    // Each click has its own time-out, counted from its query's leaving; a
    // query that an earlier click still held went with its connection. Every
    // earlier watch still alive hears of it, not only the last one: one still
    // judging (its time up) would otherwise drop this link.
    const QList<CConnectAnswerWatch *> earlier =
        findChildren<CConnectAnswerWatch *>(QString(), Qt::FindDirectChildrenOnly);
    // Only direct children are searched, which are the watches this method creates with the window
    // as parent.
    for (CConnectAnswerWatch *earlierWatch : earlier)
        earlierWatch->supersede();
    // The watch is parented to the window and given the time-out, the device the query went out on
    // (null if there is none) and the dialog's reply-analysis thread.
    auto *watch = new CConnectAnswerWatch(kConnectAnswerTimeoutMs, widget::queriedLink(*m_pDlgCommunicate),
                                          m_pDlgCommunicate->analysisThread, this);
    connect(watch, &CConnectAnswerWatch::si_noAnswer, this, &Widget::sl_connectDeviceTimeOut);
    watch->start();
}

void Widget::sl_connectDeviceTimeOut()
{
    // An answer keeps the link. Without one, the buttons return to the unconnected state, the link
    // is dropped and the flag is cleared for the next attempt.
    if (g_pAppStatus && g_pAppStatus->deviceAnswered)
        return;
    setConnectedButtons(false);
    m_pDlgCommunicate->disconnectDevice();
    if (g_pAppStatus)
        g_pAppStatus->deviceAnswered = false;
}

void Widget::on_disconnectCPUButton_clicked()
{
    m_pDlgCommunicate->disconnectDevice();
    if (g_pAppStatus)
        g_pAppStatus->deviceAnswered = false;
}

void Widget::on_communicationButton_clicked()
{
    // The port list and stored settings are reloaded at each opening, so the dialog shows the
    // ports present now. show() keeps it modal without waiting for it.
    m_pDlgCommunicate->initComPortList();
    m_pDlgCommunicate->loadSettings();
    m_pDlgCommunicate->setModal(true);
    m_pDlgCommunicate->show();
}

void Widget::sl_CommandMonitor()
{
    // exec() blocks here until the monitor is closed.
    m_pDlgCommandMonitor->exec();
}

void Widget::delayMsec(int ms)
{
    waitKeepingEvents(ms);
}

void Widget::showSentCommand(const QString &text)
{
    if (!text.isEmpty())
        m_pDlgCommandMonitor->showSendCommand(text);
}

void Widget::showReceivedData(const QByteArray &data)
{
    if (!data.isEmpty())
        m_pDlgCommandMonitor->appendReceiveData(data);
}

// ---- Views ---------------------------------------------------------------------------

void Widget::sl_TabBarClicked(int nIndex)
{
    // Only tabs 1 and 2 switch views, and each pairs with a stacked page: 1 shows the matrix on
    // page 0, 2 shows the wall on page 1. A click on any other tab leaves both views as they are.
    if (nIndex == 1) {
        showMatrixView();
        ui->stackedWidget->setCurrentIndex(0);
    } else if (nIndex == 2) {
        showWallView();
        ui->stackedWidget->setCurrentIndex(1);
    }
}

void Widget::showMatrixView()
{
    if (g_pAppStatus)
        g_pAppStatus->currentView = 0;
    ui->mainView->show();
    ui->JointView->hide();
}

void Widget::showWallView()
{
    if (g_pAppStatus)
        g_pAppStatus->currentView = 1;
    ui->mainView->hide();
    ui->JointView->show();
    // The scale is applied after the view is shown.
    ui->JointView->applyScale();
}

void Widget::sl_MatrixManager()
{
    // Does nothing when the matrix view is already visible, and never changes the stacked page.
    if (ui->mainView->isVisible())
        return;
    ui->mainView->show();
    ui->JointView->hide();
    if (g_pAppStatus)
        g_pAppStatus->currentView = 0;
}

void Widget::on_scaleSlider_valueChanged(int value)
{
    // A hidden matrix view means the wall view is in front, so the slider zooms whichever view is
    // shown.
    if (ui->mainView->isHidden())
        ui->JointView->setZoomSliderValue(value);
    else
        ui->mainView->setZoomValue(value);
}

void Widget::setScaleSliderValue(double value)
{
    // std::trunc drops the fraction toward zero: 2.9 gives 2 and -1.5 gives -1.
    ui->scaleSlider->setValue(int(std::trunc(value)));
}

void Widget::setVideoPreviewAreaVisible(bool visible)
{
    ui->groupBox->setVisible(visible);
    ui->groupBoxShowHideVideo->setVisible(visible);
    // The preview tiles are resized only when the area appears.
    if (visible)
        ui->videoPreviewWidget->adjustItemSize();
}

void Widget::setWallMargins(const int *margins)
{
    ui->JointView->setScreenMargins(margins);
}

// The slider shows the zoom of the scene now shown; its echo must not
// rescale that scene.
void Widget::switchWallDisplayMode(bool openWindowMode)
{
    // The blocker lasts only for the slider update. Switching to open-window mode then sets every
    // wall's mode to 1.
    const int zoom = ui->JointView->switchDisplayMode(openWindowMode);
    {
        const QSignalBlocker quiet(ui->scaleSlider);
        setScaleSliderValue(zoom);
    }
    if (openWindowMode)
        m_wallDisplayModes.fill(1);
}

void Widget::sl_OpenScreen()
{
    ui->JointView->openAllScreens();
}

void Widget::sl_CloseScreen()
{
    ui->JointView->closeAllScreens();
}

// ---- Walls -------------------------------------------------------------------------------

int Widget::wallDisplayMode(int wall) const
{
    // Any number outside 1..kWallCount gives 0, which is neither mode 1 nor mode 2.
    return widget::isWall(wall) ? m_wallDisplayModes[size_t(wall - 1)] : 0;
}

void Widget::setWallDisplayMode(int wall, int mode)
{
    // Only modes 1 and 2 are stored; any other wall or mode leaves the table unchanged.
    if (widget::isWall(wall) && (mode == 1 || mode == 2))
        m_wallDisplayModes[size_t(wall - 1)] = mode;
}

QString Widget::getScreenWallName(int wall) const
{
    if (!widget::isWall(wall))
        return tr("Unknown");
    // A wall's name is the text of its button, as set in createOwnedDialogs.
    return findChild<QAbstractButton *>(QStringLiteral("screenWall%1Button").arg(wall))->text();
}

void Widget::writeWallNames()
{
    // Every wall name is written and then synced. A failed write is only logged, and the names on
    // the buttons stay as they are.
    const auto ini = openConfig();
    for (int wall = 1; wall <= kWallCount; ++wall)
        ini->setValue(QLatin1String(widget::kWallNameKeys[size_t(wall - 1)]), getScreenWallName(wall));
    ini->sync();
    if (ini->status() != QSettings::NoError)
        qWarning("wall names not written to %s", qPrintable(ini->fileName()));
}

void Widget::on_screenWall1Button_clicked()
{
    // Each wall button is also connected to sl_ScreenWallN in the constructor, so a click runs
    // both this and selectWall.
    checkExclusiveButton(ui->screenWall1Button->objectName());
}

void Widget::on_screenWall2Button_clicked()
{
    checkExclusiveButton(ui->screenWall2Button->objectName());
}

void Widget::on_screenWall3Button_clicked()
{
    checkExclusiveButton(ui->screenWall3Button->objectName());
}

void Widget::on_screenWall4Button_clicked()
{
    checkExclusiveButton(ui->screenWall4Button->objectName());
}

void Widget::on_screenWall5Button_clicked()
{
    checkExclusiveButton(ui->screenWall5Button->objectName());
}

void Widget::sl_ScreenWall1()
{
    selectWall(1);
}

void Widget::sl_ScreenWall2()
{
    selectWall(2);
}

void Widget::sl_ScreenWall3()
{
    selectWall(3);
}

void Widget::sl_ScreenWall4()
{
    selectWall(4);
}

void Widget::sl_ScreenWall5()
{
    selectWall(5);
}

// A wall in screen-power mode is shown without becoming the current wall of
// the window commands; the splice drawer stays on the previous wall then.
void Widget::selectWall(int wall)
{
    // m_nCurrentWall changes in every mode, but g_pAppStatus->currentWall changes only outside
    // mode 2.
    m_nCurrentWall = wall;
    // Brings the wall view to the front when it is hidden, without changing the tab or the stacked
    // page.
    if (!ui->JointView->isVisible()) {
        ui->JointView->show();
        ui->mainView->hide();
        if (g_pAppStatus)
            g_pAppStatus->currentView = 1;
    }
    // Mode 2 scenes follow the normal ones: wall 3 in mode 2 shows scene 3 +
    // CArrangeView::kWallCount.
    if (wallDisplayMode(wall) == 2) {
        ui->JointView->changeSceneByNumber(wall + CArrangeView::kWallCount);
    } else {
        ui->JointView->changeSceneByNumber(wall);
        if (g_pAppStatus)
            g_pAppStatus->currentWall = wall;
        selectWallPlanDrawer(wall);
    }
    if (g_pAppStatus)
        g_pAppStatus->currentView = 1;
}

// ---- Status labels and pager -------------------------------------------------------

void Widget::updatePlanPreviewLabel()
{
    // Without an app status the label reads closed.
    const bool open = g_pAppStatus && g_pAppStatus->planPreviewMode;
    ui->lblPlanPreviewState->setText(open ? tr("  preview plan open") : tr("  preview plan close"));
}

void Widget::setLastPageButtonText(int page)
{
    // Pages count from 0 but are shown from 1, so page 0 reads "1". A negative page shows a blank.
    ui->lastButton->setText(page < 0 ? QStringLiteral(" ") : QString::number(page + 1));
}

void Widget::setNextPageButtonText(int page)
{
    // For example, with 3 pages, page 3 does not exist and the button shows a blank.
    const bool exists = page >= 0 && page < ui->videoPreviewWidget->pageCount();
    ui->nextButton->setText(exists ? QString::number(page + 1) : QStringLiteral(" "));
}

void Widget::setLastPageButtonEnabled(bool enabled)
{
    ui->lastButton->setEnabled(enabled);
}

void Widget::setNextPageButtonEnabled(bool enabled)
{
    ui->nextButton->setEnabled(enabled);
}

// ---- Keys and resizing -------------------------------------------------------------------

// Keys never go to the dialog's own handling: Esc and Enter must not close
// the main window.
void Widget::keyPressEvent(QKeyEvent *event)
{
    // Every key goes to handleShortcutKey first. F11 toggles full screen, and Escape only leaves
    // it.
    handleShortcutKey(event);
    switch (event->key()) {
    case Qt::Key_F11:
        if (m_bFullScreen)
            exitFullScreen();
        else
            enterFullScreen();
        break;
    case Qt::Key_Escape:
        if (m_bFullScreen)
            exitFullScreen();
        break;
    case Qt::Key_Space:
    case Qt::Key_Right:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Up:
        // Only while the poll runs: Space sends 3, Right or Down sends 1, and Left or Up sends 2
        // through the poll dialog's signal.
        if (m_pDlgPoll->isRunning()) {
            const int key = event->key();
            const int code = key == Qt::Key_Space ? 3
                             : (key == Qt::Key_Right || key == Qt::Key_Down) ? 1 : 2;
            emit m_pDlgPoll->si_sliderRegularRoundTour(code);
        }
        break;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

void Widget::resizeEvent(QResizeEvent *event)
{
    ui->videoPreviewWidget->adjustItemSize();
    // Keeps the plan toggle button at the left edge, halfway down the plan panel: a panel 600 high
    // puts it at y 300.
    if (m_pBtnShowHidePlan)
        m_pBtnShowHidePlan->move(0, ui->planWidget->height() / 2);
    QDialog::resizeEvent(event);
}

// ---- Reply slots ---------------------------------------------------------------------------
// The frame's own labels; the slots of the other replies are in
// widget_replies.cpp, refresh and export in widget_connect.cpp.

void Widget::sl_showVideoPreviewArea(bool show)
{
    setVideoPreviewAreaVisible(show);
}

void Widget::sl_updateLinkCardType(int nType)
{
    updateLinkCardType(nType);
}

void Widget::sl_setMonitorSendCommand(QString strText)
{
    showSentCommand(strText);
}

void Widget::sl_setLblCurrentUser(QString strUserName)
{
    // The name is kept for later use, not only shown in the label.
    m_strCurrentUserName = strUserName;
    ui->lblCurrentUser->setText(tr("  Current User:") + strUserName);
}

void Widget::sl_OpenPlan() {}

// ---- Scrolling caption -----------------------------------------------------

void Widget::sl_ChangeLabelScoll(QString strTitle, QTextCharFormat *pFmt, int nHorOrVer, QColor fontColor,
                                 QColor backgroundColor, int nSpeed, bool bShowTime)
{
    // Nothing happens without a format or when the title may not be changed.
    if (!pFmt || !mayChangeTitle())
        return;
    editTitle(strTitle, *pFmt, nHorOrVer, fontColor, backgroundColor, nSpeed, bShowTime);
}

void Widget::on_TitleSetting_clicked()
{
    CLabelScoll *label = ui->m_pLblScoll;
    // A caption with no format cannot be edited.
    if (!label->getTextFormat())
        return;
    editTitle(label->getText(), *label->getTextFormat(), label->getHorOrVer(), label->getTextColor(),
              label->getBackgroundColor(), label->getSpeed(), label->isShowTime());
}

void Widget::editTitle(const QString &text, const QTextCharFormat &format, int mode, const QColor &textColor,
                       const QColor &backgroundColor, int speed, bool showTime)
{
    // A local modal dialog. Only on acceptance are all its values copied to the caption, so
    // cancelling leaves the caption unchanged.
    CDlgLableScollSetting dialog;
    dialog.setValues(mode, textColor, backgroundColor, speed, showTime);
    dialog.setTextAndFormat(format, text);
    if (dialog.exec() != QDialog::Accepted)
        return;
    CLabelScoll *label = ui->m_pLblScoll;
    label->setText(dialog.getText());
    label->setShowTime(dialog.isShowTime());
    label->setTextFormat(*dialog.getFormat());
    label->setTextColor(dialog.getTextColor());
    label->setBackgroundColor(dialog.getBackgroundColor());
    label->setHorOrVer(dialog.getDirection());
    label->setSpeed(dialog.getSpeed());
}

void Widget::installWallNeighbours()
{
    // The wall reads the user's level, the input tree's current input and the
    // preview tiles through these sources; a main window already gone gives
    // level 0, no input and no tiles.
    const QPointer<Widget> self(this);
    // The QPointer turns null when the window is destroyed, so a call to these stored functions
    // after that time falls back to the empty values.
    WallNeighbours::setUserLevelSource([self] { return self ? self->getUserLevel() : 0; });
    WallNeighbours::setCurrentInputSource(
        [self] { return self ? self->ui->signalTreeWidget->getCurrentPort() : 0; });
    WallNeighbours::setPreviewTileSource([self] {
        QList<WallNeighbours::PreviewTile> tiles;
        if (self) {
            // One tile per preview item, in the order items() returns them, pairing the item's
            // input port with its player; the list is built anew at each call.
            for (const CVideoPreviewItem *item : self->ui->videoPreviewWidget->items())
                tiles.append({item->inputPort(), item->player()});
        }
        return tiles;
    });
}
