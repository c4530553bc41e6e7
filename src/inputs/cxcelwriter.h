#pragma once
// Writes the camera list of one IP channel as an "xcel" 1.0 file (UTF-8,
// indented by 4 spaces): the channel item's folders, cameras, bookmarks and
// separators in tree order. Camera passwords are written in their protected
// form only (CameraPassword).

#include <QXmlStreamWriter>

class QIODevice;
class QTreeWidgetItem;

class CXcelWriter
{
public:
    explicit CXcelWriter(QTreeWidgetItem *channelItem);

    // The whole file. False when the device took not every byte or a
    // password could not be protected (then nothing should replace the old
    // file).
    bool writeFile(QIODevice *device);

    // The channel's file: program folder + "camera/channel<port>.xcel".
    static QString filePath(int port);
    enum class Saved {
        Written,    // the file holds the channel's list
        NoFolder,   // the camera folder is missing: no list is kept
        Failed,     // not written; the previous file stays as it was
    };
    // Writes the channel's file whole.
    static Saved writeChannelFile(QTreeWidgetItem *channelItem, const QString &path);

private:
    void writeItem(QTreeWidgetItem *item);

    QXmlStreamWriter xml;
    QTreeWidgetItem *m_pChannelItem;
    bool m_bPasswordsProtected = true;
};
