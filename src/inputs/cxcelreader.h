#pragma once
// Reads the camera list of one IP channel (an "xcel" 1.0 file) into the input
// tree: folders and cameras under the channel's item; bookmarks and
// separators at the top of the file become top-level items of the tree.
// Every item created carries the kind tag of its element in column 0's user
// data and its parent's channel port in column 10's.

#include <QCoreApplication>
#include <QXmlStreamReader>

class QIODevice;
class QTreeWidget;
class QTreeWidgetItem;

class CXcelReader
{
    Q_DECLARE_TR_FUNCTIONS(CXcelReader)
public:
    CXcelReader(QTreeWidget *treeWidget, QTreeWidgetItem *channelItem);

    // True when the file was read without error; items read before an
    // error stay in the tree.
    bool read(QIODevice *device);
    // "%1\nLine %2, column %3" with the reader's error text and position.
    QString errorString() const;

private:
    void readXcel();
    void readFolder(QTreeWidgetItem *item);
    void readCamera(QTreeWidgetItem *item);
    void readBookmark(QTreeWidgetItem *item);
    void readSeparator(QTreeWidgetItem *item);
    void readTitle(QTreeWidgetItem *item);
    QTreeWidgetItem *createChildItem(QTreeWidgetItem *item);

    QXmlStreamReader xml;
    QTreeWidget *treeWidget;
    QTreeWidgetItem *m_pChannelItem;
};
