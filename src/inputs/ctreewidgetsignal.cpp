#include "inputs/ctreewidgetsignal.h"

#include "app/cdatainput.h"
#include "app/ctreewidgetsignalmgr.h"
#include "app/globals.h"

const QString CTreeWidgetSignal::kMimeOneInput =
    QStringLiteral("int-QString/CTreeWidgetSignal-port-name");
const QString CTreeWidgetSignal::kMimeTwoInputs =
    QStringLiteral("int-QString-int-QString/CTreeWidgetSignal-port1-name1-port2-name2");

CTreeWidgetSignal::CTreeWidgetSignal(QWidget *parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setColumnCount(1);
}

int CTreeWidgetSignal::portOf(const QTreeWidgetItem *item)
{
    return item ? item->data(0, Qt::UserRole).toInt() : 0;
}

void CTreeWidgetSignal::createInputItems(const QList<int> &ports)
{
    for (int port : ports) {
        QString name = g_pTreeWidgetSignalMgr ? g_pTreeWidgetSignalMgr->getNameByPort(port) : QString();
        if (name.isEmpty())
            name = QStringLiteral("Input%1").arg(port);
        auto *item = new QTreeWidgetItem(this, QStringList(name));
        item->setData(0, Qt::UserRole, port);
    }
}

void CTreeWidgetSignal::removeAllInputItems()
{
    for (int i = topLevelItemCount() - 1; i >= 0; --i) {
        QTreeWidgetItem *item = takeTopLevelItem(i);
        if (g_pTreeWidgetSignalMgr)
            g_pTreeWidgetSignalMgr->removeItem(item);
        delete item;
    }
}

void CTreeWidgetSignal::sendTotalItems()
{
    QVector<int> ports;
    for (int i = 0; i < topLevelItemCount(); ++i)
        ports.append(portOf(topLevelItem(i)));
    emit sigTotalItem(ports);
}

void CTreeWidgetSignal::setInputLimit(const QStringList &inputs)
{
    if (inputs.isEmpty())
        return;
    m_inputLimit = inputs;
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = topLevelItem(i);
        item->setHidden(!inputs.contains(QString::number(portOf(item))));
    }
}

int CTreeWidgetSignal::getCurrentPort() const
{
    return portOf(currentItem());
}

int CTreeWidgetSignal::getFirstInputPort() const
{
    return topLevelItemCount() > 0 ? portOf(topLevelItem(0)) : 0;
}

QString CTreeWidgetSignal::getInputNameByPort(int port) const
{
    if (port < 1)
        return QString();
    for (int i = 0; i < topLevelItemCount(); ++i) {
        if (portOf(topLevelItem(i)) == port)
            return topLevelItem(i)->text(0);
    }
    return QString();
}

QString CTreeWidgetSignal::getSignalTypeIcon(int cardType, bool hasSignal)
{
    struct SignalIcon {
        int cardType;
        const char *base;
    };
    static const SignalIcon kIcons[] = {
        {4, "VGA"},     {20, "VGA"},     {5, "HDMI"},   {18, "HDMI"}, {6, "DVI-D"},   {14, "DVI-D"},
        {7, "SDI"},     {29, "SDI"},     {8, "HDBaseT"}, {27, "HDBaseT"}, {9, "YUV"}, {21, "YUV"},
        {10, "YC"},     {22, "YC"},      {11, "CV"},    {24, "CV"},   {12, "Fiber"},  {26, "Fiber"},
        {19, "DVI-I"},  {28, "RJ45"},    {30, "IP"},
    };
    for (const SignalIcon &icon : kIcons) {
        if (icon.cardType == cardType) {
            return QStringLiteral(":/newImages/signalType/%1%2.png")
                .arg(QLatin1String(icon.base), hasSignal ? QStringLiteral("_On") : QString());
        }
    }
    return QStringLiteral(":/newImages/signalType/Custom.png");
}
