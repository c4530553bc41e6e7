/*
 * Reads and writes the tagged user data of camera-list tree items: the kind in column 0, the port
 * in kPortColumn, and a camera's fields in columns Name to MultiPort. createChild copies the
 * parent's port down, so every item under a channel reports that channel's port through portOf.
 */
#include "inputs/cameralistitems.h"

#include <QIcon>
#include <QTreeWidgetItem>

namespace CameraListItems {

namespace {
namespace cameralistitems {
const QString kFolderIcon = QStringLiteral(":/images/input/folder.png");
const QString kCameraIcon = QStringLiteral(":/images/input/camera.png");
} // namespace cameralistitems
} // namespace

const QStringList &cameraAttributes()
{
    static const QStringList names = {
        QStringLiteral("name"),     QStringLiteral("ip"),      QStringLiteral("username"),
        QStringLiteral("password"), QStringLiteral("mask"),    QStringLiteral("gateway"),
        QStringLiteral("multiAddr"), QStringLiteral("multiPort"),
    };
    return names;
}

QString kindOf(const QTreeWidgetItem *item)
{
    return item ? item->data(0, Qt::UserRole).toString() : QString();
}

int portOf(const QTreeWidgetItem *item)
{
    // A null item gives port 0, just as kindOf gives an empty kind for one.
    return item ? item->data(kPortColumn, Qt::UserRole).toInt() : 0;
}

QString cameraField(const QTreeWidgetItem *item, CameraField field)
{
    return item->data(field, Qt::UserRole).toString();
}

QTreeWidgetItem *createChild(QTreeWidgetItem *parent, const QString &kind)
{
    auto *item = new QTreeWidgetItem(parent);
    item->setData(0, Qt::UserRole, kind);
    item->setData(kPortColumn, Qt::UserRole, portOf(parent));
    return item;
}

void setCamera(QTreeWidgetItem *item, const QStringList &values)
{
    item->setIcon(0, QIcon(cameralistitems::kCameraIcon));
    item->setText(0, values.value(0));
    // values.value(i) gives an empty string past the list's end, so a short list leaves the
    // remaining fields empty. For example, three values fill Name, Ip and UserName only.
    for (int i = 0; i < kCameraFieldCount; ++i)
        item->setData(Name + i, Qt::UserRole, values.value(i));
}

void setFolder(QTreeWidgetItem *item, const QString &name)
{
    item->setIcon(0, QIcon(cameralistitems::kFolderIcon));
    item->setText(0, name);
}

} // namespace CameraListItems
