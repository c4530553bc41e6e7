/*
 * Builds tree items from an xcel 1.0 XML stream with QXmlStreamReader, using one recursive method
 * per element kind. read checks the root element and its version, then readXcel walks the root's
 * children: folders and cameras go under the channel item, while bookmarks and separators at that
 * level become top-level items. Each item is made by createChildItem, which names it after the
 * current element, so the reader must still stand on that element when it is called. Errors are
 * raised on the stream and reported by errorString; items built before an error stay in the tree.
 */
#include "inputs/cxcelreader.h"

#include "inputs/ccamerapassword.h"
#include "inputs/cameralistitems.h"

#include <QTreeWidget>

using namespace CameraListItems;

namespace {
namespace cxcelreader {
// Number of dots in the row a separator shows.
constexpr int kSeparatorDots = 30;
} // namespace cxcelreader
}

CXcelReader::CXcelReader(QTreeWidget *treeWidget, QTreeWidgetItem *channelItem)
    : treeWidget(treeWidget), m_pChannelItem(channelItem)
{
}

bool CXcelReader::read(QIODevice *device)
{
    xml.setDevice(device);
    if (xml.readNextStartElement()) {
        // Both the root name and version "1.0" must match; anything else raises an error on the
        // stream, which read then reports as false.
        if (xml.name() == QLatin1String("xcel") && xml.attributes().value(QLatin1String("version")) == QLatin1String("1.0"))
            readXcel();
        else
            xml.raiseError(tr("The file is not an XCEL version 1.0 file."));
    }
    return !xml.error();
}

QString CXcelReader::errorString() const
{
    return tr("%1\nLine %2, column %3").arg(xml.errorString()).arg(xml.lineNumber()).arg(xml.columnNumber());
}

void CXcelReader::readXcel()
{
    while (xml.readNextStartElement()) {
        // Unknown elements are skipped whole, children included.
        if (xml.name() == kFolderTag)
            readFolder(m_pChannelItem);
        else if (xml.name() == kCameraTag)
            readCamera(m_pChannelItem);
        else if (xml.name() == kBookmarkTag)
            readBookmark(nullptr);   // outside the channel
        else if (xml.name() == kSeparatorTag)
            readSeparator(nullptr);
        else
            xml.skipCurrentElement();
    }
}

QTreeWidgetItem *CXcelReader::createChildItem(QTreeWidgetItem *item)
{
    // The kind is the current element's name, so this must run before the reader moves past the
    // element.
    const QString kind = xml.name().toString();
    if (item)
        return createChild(item, kind);
    // Without a parent the item goes into the tree at the top level with its kind in column 0's
    // UserRole.
    auto *top = new QTreeWidgetItem(treeWidget);
    top->setData(0, Qt::UserRole, kind);
    return top;
}

void CXcelReader::readTitle(QTreeWidgetItem *item)
{
    item->setText(0, xml.readElementText());
}

void CXcelReader::readFolder(QTreeWidgetItem *item)
{
    QTreeWidgetItem *folder = createChildItem(item);
    // Folded unless the attribute is exactly "no", so a missing attribute folds the folder.
    const bool folded = xml.attributes().value(QLatin1String("folded")) != QLatin1String("no");
    // The title is left empty here; a title child element sets the text later.
    setFolder(folder, QString());
    folder->setExpanded(!folded);
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("title"))
            readTitle(folder);
        else if (xml.name() == kFolderTag)
            readFolder(folder);
        else if (xml.name() == kBookmarkTag)
            readBookmark(folder);
        else if (xml.name() == kSeparatorTag)
            readSeparator(folder);
        else if (xml.name() == kCameraTag)
            readCamera(folder);
        else
            xml.skipCurrentElement();
    }
}

void CXcelReader::readCamera(QTreeWidgetItem *item)
{
    QTreeWidgetItem *camera = createChildItem(item);
    camera->setFlags(camera->flags() | Qt::ItemIsEditable);
    const QXmlStreamAttributes attributes = xml.attributes();
    QStringList values;
    for (const QString &name : cameraAttributes())
        values << attributes.value(name).toString();
    // Values follow cameraAttributes' order starting at Name, so Password - Name is the password's
    // position; the stored form is turned back by CameraPassword::reveal before the item gets it.
    values[Password - Name] = CameraPassword::reveal(values.at(Password - Name));
    setCamera(camera, values);
    camera->setText(1, values.at(Ip - Name));
    // Whatever a camera element contains is skipped; all its data is in the attributes.
    xml.skipCurrentElement();
}

void CXcelReader::readBookmark(QTreeWidgetItem *item)
{
    QTreeWidgetItem *bookmark = createChildItem(item);
    bookmark->setFlags(bookmark->flags() | Qt::ItemIsEditable);
    // Placeholder title, kept when the bookmark has no title element.
    bookmark->setText(0, tr("Unknown title"));
    bookmark->setText(1, xml.attributes().value(QLatin1String("href")).toString());
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("title"))
            readTitle(bookmark);
        else
            xml.skipCurrentElement();
    }
}

void CXcelReader::readSeparator(QTreeWidgetItem *item)
{
    QTreeWidgetItem *separator = createChildItem(item);
    // A separator inside a folder takes the folder's flags, one at the top level keeps its own;
    // either way it loses ItemIsSelectable.
    const Qt::ItemFlags flags = item ? item->flags() : separator->flags();
    separator->setFlags(flags & ~Qt::ItemIsSelectable);
    separator->setText(0, QString(cxcelreader::kSeparatorDots, QChar(0xB7)));
    xml.skipCurrentElement();
}
