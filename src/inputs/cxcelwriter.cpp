/*
 * Serialises one IP channel's camera list as indented xcel XML through QXmlStreamWriter. writeFile
 * writes the document head and passes the channel item to writeItem, which recurses over children
 * and picks each element by the item's kind tag. writeChannelFile wraps this in a CSafeSaveFile
 * and cancels the save when writeFile fails. A password that cannot be protected is written empty
 * and makes writeFile report failure.
 */
#include "inputs/cxcelwriter.h"

#include "app/configkeys.h"
#include "app/csafesavefile.h"
#include "inputs/ccamerapassword.h"
#include "inputs/cameralistitems.h"

#include <QDir>
#include <QFileInfo>
#include <QTreeWidgetItem>

using namespace CameraListItems;

namespace {
namespace cxcelwriter {
// Kind tag of the channel item itself, which writes no element, only its children.
const QString kIpChannelTag = QStringLiteral("ipchannel");
} // namespace cxcelwriter
}

CXcelWriter::CXcelWriter(QTreeWidgetItem *channelItem) : m_pChannelItem(channelItem)
{
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(4);
}

bool CXcelWriter::writeFile(QIODevice *device)
{
    xml.setDevice(device);
    // Reset for each file, so a failure in an earlier write does not carry over.
    m_bPasswordsProtected = true;
    xml.writeStartDocument();
    xml.writeDTD(QStringLiteral("<!DOCTYPE xcel>"));
    xml.writeStartElement(QStringLiteral("xcel"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1.0"));
    writeItem(m_pChannelItem);
    xml.writeEndDocument();
    // False on a stream error or when any password could not be protected.
    return !xml.hasError() && m_bPasswordsProtected;
}

void CXcelWriter::writeItem(QTreeWidgetItem *item)
{
    const QString kind = kindOf(item);
    if (kind == cxcelwriter::kIpChannelTag) {
        for (int i = 0; i < item->childCount(); ++i)
            writeItem(item->child(i));
    } else if (kind == kFolderTag) {
        xml.writeStartElement(kFolderTag);
        // The inverse of the expanded state, matching the reader, which folds unless the value is
        // "no".
        xml.writeAttribute(QStringLiteral("folded"), item->isExpanded() ? QStringLiteral("no") : QStringLiteral("yes"));
        xml.writeTextElement(QStringLiteral("title"), item->text(0));
        for (int i = 0; i < item->childCount(); ++i)
            writeItem(item->child(i));
        xml.writeEndElement();
    } else if (kind == kCameraTag) {
        xml.writeStartElement(kCameraTag);
        // A camera with empty text is written as a bare element, which the reader turns into a
        // camera with empty fields.
        if (!item->text(0).isEmpty()) {
            const QStringList &names = cameraAttributes();
            for (int i = 0; i < kCameraFieldCount; ++i) {
                QString value = cameraField(item, CameraField(Name + i));
                // Only the password passes through protect; on failure the value is cleared, so
                // the file gets an empty password rather than the plain one.
                if (Name + i == Password && !CameraPassword::protect(value, &value)) {
                    m_bPasswordsProtected = false;
                    value.clear();
                }
                xml.writeAttribute(names.at(i), value);
            }
        }
        xml.writeEndElement();
    } else if (kind == kBookmarkTag) {
        xml.writeStartElement(kBookmarkTag);
        if (!item->text(1).isEmpty())
            xml.writeAttribute(QStringLiteral("href"), item->text(1));
        xml.writeTextElement(QStringLiteral("title"), item->text(0));
        xml.writeEndElement();
    } else if (kind == kSeparatorTag) {
        // Items of any other kind write nothing, their children included.
        xml.writeEmptyElement(kSeparatorTag);
    }
}

QString CXcelWriter::filePath(int port)
{
    // A file name, not a text to translate.
    return programFolder() + QStringLiteral("camera/channel%1.xcel").arg(port);
}

CXcelWriter::Saved CXcelWriter::writeChannelFile(QTreeWidgetItem *channelItem, const QString &path)
{
    // The program does not make the camera folder: without it no list is kept.
    if (!QFileInfo(QFileInfo(path).absolutePath()).isDir())
        return Saved::NoFolder;
    CSafeSaveFile file(path);
    if (!file.open())
        return Saved::Failed;
    CXcelWriter writer(channelItem);
    // A failed write is cancelled before commit is asked for its result.
    if (!writer.writeFile(file.device()))
        file.cancel();
    return file.commit() ? Saved::Written : Saved::Failed;
}
