/*
 * Builds the widgets shared by the port property dialogs and the helpers their subclasses call to
 * style, place and fill them. The constructor creates every label, combo box and button, plus the
 * title frame, but lays none of them out. A subclass places them, for example with layoutPortRows,
 * and then calls layoutTitleBar, which sizes the dialog from the background panel's laid-out size.
 * Pressing Yes, Cancel or the close button ends any drag before a click reaches sl_Ok or
 * sl_Cancel. The user level comes from a replaceable static source and falls back to the main
 * window.
 */
#include "matrix/cbasedlgproperty.h"

#include "mainwindow/widget.h"
#include "protocol/cprotocolcodec.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

CBaseDlgProperty::CBaseDlgProperty(QWidget *parent) : CFramelessDialog(parent)
{
    // These field and value widgets are created without a parent. They get one only when a
    // subclass adds them to a layout, and the destructor relies on that.
    m_pLabelPort = new QLabel(tr("Port:"));
    m_pLabelName = new QLabel(tr("OutputName:"));
    m_pLabelType = new QLabel(tr("Type:"));
    m_pLabelResolution = new QLabel(tr("Resolution:"));
    m_pLabelTemperature = new QLabel(tr("Temperature:"));
    m_pLabelMCUVersion = new QLabel(tr("MCU Version:"));
    m_pLabelFPGAVersion = new QLabel(tr("FPGA Version:"));
    m_pComboPort = new QComboBox;
    m_pComboPort->setObjectName(QStringLiteral("m_pComboPort"));
    m_pComboName = new QComboBox;
    m_pComboName->setObjectName(QStringLiteral("m_pComboName"));
    m_pComboResolution = new QComboBox;
    m_pComboResolution->setObjectName(QStringLiteral("m_pComboResolution"));
    // The value labels read "0" until showPortValues replaces them.
    m_pLabelTemperatureValue = new QLabel(QStringLiteral("0"));
    m_pLabelTemperatureValue->setObjectName(QStringLiteral("m_pLabelTemperatureValue"));
    m_pLabelMCUValue = new QLabel(QStringLiteral("0"));
    m_pLabelMCUValue->setObjectName(QStringLiteral("m_pLabelMCUValue"));
    m_pLabelFPGAValue = new QLabel(QStringLiteral("0"));
    m_pLabelFPGAValue->setObjectName(QStringLiteral("m_pLabelFPGAValue"));

    // The background panel is a child of the dialog and the title frame a child of the panel, so
    // Qt deletes both with the dialog.
    m_pWidgetBackground = new QWidget(this);
    m_pWidgetBackground->setObjectName(QStringLiteral("m_pWidgetBackground"));
    m_pFrameTitle = new QFrame(m_pWidgetBackground);
    m_pFrameTitle->setObjectName(QStringLiteral("m_pFrameTitle"));
    // 31 is the title-bar height that layoutTitleBar reuses for the frame, the title label and the
    // close button.
    m_pFrameTitle->setFixedHeight(31);
    m_pLabelTitle = new QLabel(tr("Property"), m_pFrameTitle);
    m_pLabelTitle->setObjectName(QStringLiteral("m_pLabelTitle"));
    m_pBtnClose = new QPushButton(m_pFrameTitle);
    m_pBtnClose->setObjectName(QStringLiteral("m_pBtnClose"));
    m_pBtnClose->setFixedSize(34, 31);
    m_pBtnClose->setAutoDefault(false);

    m_pBtnOk = new QPushButton(tr("Yes"));
    m_pBtnOk->setObjectName(QStringLiteral("m_pBtnOk"));
    // Yes is the default button, so Enter triggers it. Cancel and the close button turn
    // auto-default off so they never take that role.
    m_pBtnOk->setDefault(true);
    m_pBtnOk->setFixedSize(75, 25);
    m_pBtnCancel = new QPushButton(tr("Cancel "));
    m_pBtnCancel->setObjectName(QStringLiteral("m_pBtnCancel"));
    m_pBtnCancel->setAutoDefault(false);
    m_pBtnCancel->setFixedSize(75, 25);

    // The close button closes like Cancel.
    applyDialogLook(m_pWidgetBackground, m_pFrameTitle, m_pBtnClose);
    // Appends to the style sheet applyDialogLook set instead of replacing it.
    m_pWidgetBackground->setStyleSheet(m_pWidgetBackground->styleSheet()
                                       + QStringLiteral("QWidget{color: rgb(3, 67, 115);}"));
    applyButtonLook({m_pBtnOk, m_pBtnCancel});
    connect(m_pBtnOk, &QPushButton::clicked, this, &CBaseDlgProperty::sl_Ok);
    connect(m_pBtnCancel, &QPushButton::clicked, this, &CBaseDlgProperty::sl_Cancel);
    // pressed arrives before clicked, so the drag has ended by the time a slot acts on the click.
    connect(m_pBtnOk, &QPushButton::pressed, this, &CBaseDlgProperty::sl_BtnOkPress);
    connect(m_pBtnCancel, &QPushButton::pressed, this, &CBaseDlgProperty::sl_BtnCancelPress);
    connect(m_pBtnClose, &QPushButton::pressed, this, &CBaseDlgProperty::sl_BtnCancelPress);
}

CBaseDlgProperty::~CBaseDlgProperty()
{
    // Those a dialog did not place in its layout have no parent.
    for (QWidget *w : {static_cast<QWidget *>(m_pLabelPort), static_cast<QWidget *>(m_pLabelName),
                       static_cast<QWidget *>(m_pLabelType), static_cast<QWidget *>(m_pLabelResolution),
                       static_cast<QWidget *>(m_pLabelTemperature),
                       static_cast<QWidget *>(m_pLabelMCUVersion),
                       static_cast<QWidget *>(m_pLabelFPGAVersion), static_cast<QWidget *>(m_pComboPort),
                       static_cast<QWidget *>(m_pComboName), static_cast<QWidget *>(m_pComboResolution),
                       static_cast<QWidget *>(m_pLabelTemperatureValue),
                       static_cast<QWidget *>(m_pLabelMCUValue), static_cast<QWidget *>(m_pLabelFPGAValue),
                       static_cast<QWidget *>(m_pBtnOk), static_cast<QWidget *>(m_pBtnCancel)}) {
        // A widget placed in a layout was reparented under the background panel, and Qt deletes it
        // with the panel. Deleting it here as well would free it twice.
        if (!w->parent())
            delete w;
    }
}

std::function<int()> &CBaseDlgProperty::userLevelSource()
{
    // This function-local static is a single source shared by the dialogs of every subclass. It
    // stays empty until setUserLevelSource is called.
    static std::function<int()> source;
    return source;
}

void CBaseDlgProperty::setUserLevelSource(std::function<int()> source)
{
    // Passing an empty function brings back the fallback in userLevel.
    userLevelSource() = std::move(source);
}

int CBaseDlgProperty::userLevel()
{
    const std::function<int()> &source = userLevelSource();
    // A set source wins. Otherwise the main window's level is used, and with no main window the
    // level is 0, so mayChangeDevice is false.
    if (source)
        return source();
    return g_pWidget ? g_pWidget->getUserLevel() : 0;
}

QString CBaseDlgProperty::temperatureText(float temperature)
{
    // The 'g' format with six significant digits drops trailing zeros: 36.5 shows as "36.5 ℃", 100
    // as "100 ℃", and 1234567 as "1.23457e+06 ℃".
    return QStringLiteral("%1 ℃").arg(QString::number(double(temperature), 'g', 6));
}

void CBaseDlgProperty::initFramelessStyle()
{
    // The dialog stays a window of its own: a modal run on a frameless child
    // widget would be drawn inside the main window and leave it usable.
    applyFramelessWindow(windowFlags());
    setStyleSheet(QStringLiteral("color: rgb(3, 67, 115);"));
    setDialogFont();
}

void CBaseDlgProperty::setDialogFont()
{
    const QFont arial(QStringLiteral("Arial"), 9);
    // The font is set on each widget directly, including those not yet in a layout and so not yet
    // under the dialog.
    setFont(arial);
    for (QWidget *w : {static_cast<QWidget *>(m_pLabelPort), static_cast<QWidget *>(m_pLabelName),
                       static_cast<QWidget *>(m_pLabelType), static_cast<QWidget *>(m_pLabelResolution),
                       static_cast<QWidget *>(m_pLabelTemperature),
                       static_cast<QWidget *>(m_pLabelMCUVersion),
                       static_cast<QWidget *>(m_pLabelFPGAVersion), static_cast<QWidget *>(m_pComboPort),
                       static_cast<QWidget *>(m_pComboName), static_cast<QWidget *>(m_pComboResolution),
                       static_cast<QWidget *>(m_pLabelTemperatureValue),
                       static_cast<QWidget *>(m_pLabelMCUValue), static_cast<QWidget *>(m_pLabelFPGAValue),
                       static_cast<QWidget *>(m_pBtnOk), static_cast<QWidget *>(m_pBtnCancel),
                       static_cast<QWidget *>(m_pLabelTitle)})
        w->setFont(arial);
}

void CBaseDlgProperty::layoutTitleBar()
{
    // adjustSize gives the panel its layout's preferred size. The dialog takes that size, and the
    // panel is then set to fill the dialog from its origin.
    m_pWidgetBackground->adjustSize();
    resize(m_pWidgetBackground->size());
    const int w = width();
    const int h = height();
    m_pWidgetBackground->setGeometry(0, 0, w, h);
    // The frame's top scales with height by integer division: a dialog 475 high puts it at y 14,
    // and one 300 high at y 8.
    m_pFrameTitle->setGeometry(0, h * 14 / 475, w, 31);
    m_pFrameTitle->raise();
    // For a width of 711, x is 710 - 14 - 32 = 664, so the 34-wide button ends 13 pixels short of
    // the right edge.
    m_pBtnClose->setGeometry((w - 1) - w * 14 / 711 - 32, 0, 34, 31);
    // At least 50 wide, and never clipping a longer translated title.
    m_pLabelTitle->setGeometry(15, 0, qMax(50, m_pLabelTitle->sizeHint().width()), 31);
}

bool CBaseDlgProperty::selectEntry(QComboBox *box, const QString &text)
{
    // findText returns -1 when the text is absent, and the current index is then left untouched.
    const int index = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0)
        return false;
    box->setCurrentIndex(index);
    return true;
}

void CBaseDlgProperty::layoutPortRows(QWidget *switchTypeLabel, QWidget *switchTypeBox,
                                      QWidget *cardTypeBox)
{
    const QFont arial(QStringLiteral("Arial"), 9);
    for (QWidget *w : {switchTypeLabel, switchTypeBox, cardTypeBox})
        w->setFont(arial);
    // The column is installed straight on the background panel. Its first row is an empty layout
    // whose margins, 15 above and 20 below, reserve the space the title frame is laid over.
    auto *column = new QVBoxLayout(m_pWidgetBackground);
    auto *titleRoom = new QHBoxLayout;
    titleRoom->setContentsMargins(0, 15, 0, 20);
    column->addLayout(titleRoom);
    auto *grid = new QGridLayout;
    grid->setContentsMargins(20, 10, 20, 20);
    grid->setSpacing(13);
    const std::pair<QWidget *, QWidget *> rows[] = {
        {m_pLabelPort, m_pComboPort},
        {m_pLabelName, m_pComboName},
        {m_pLabelResolution, m_pComboResolution},
        {switchTypeLabel, switchTypeBox},
        {m_pLabelType, cardTypeBox},
        {m_pLabelTemperature, m_pLabelTemperatureValue},
        {m_pLabelMCUVersion, m_pLabelMCUValue},
        {m_pLabelFPGAVersion, m_pLabelFPGAValue},
    };
    // Each label goes in column 0 and its value spans columns 1 and 2. After the eight rows, Yes
    // lands in row 8, column 1, and Cancel in row 8, column 2, below the values.
    int row = 0;
    for (const auto &entry : rows) {
        grid->addWidget(entry.first, row, 0);
        grid->addWidget(entry.second, row, 1, 1, 2);
        ++row;
    }
    grid->addWidget(m_pBtnOk, row, 1);
    grid->addWidget(m_pBtnCancel, row, 2);
    column->addLayout(grid);
}

void CBaseDlgProperty::fillCardTypes(QComboBox *box, const QStringList &entries, int cardType)
{
    // The blocker silences the box's signals through the clear, the refill and the selection,
    // until it goes out of scope at the function's end. If the name is not an entry, the selection
    // stays where addItems left it.
    const QSignalBlocker blocker(box);
    box->clear();
    box->addItems(entries);
    selectEntry(box, CProtocolCodec::cardTypeName(cardType));
}

void CBaseDlgProperty::showPortValues(const QString &temperature, const QString &mcu,
                                      const QString &fpga)
{
    m_pLabelTemperatureValue->setText(temperature);
    m_pLabelMCUValue->setText(mcu);
    m_pLabelFPGAValue->setText(fpga);
}

void CBaseDlgProperty::sl_Cancel()
{
    close();
}

void CBaseDlgProperty::sl_BtnOkPress()
{
    // Ends any drag of the dialog by its body as soon as the button goes down.
    stopDrag();
}

void CBaseDlgProperty::sl_BtnCancelPress()
{
    stopDrag();
}
