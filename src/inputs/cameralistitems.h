#pragma once
// The data of camera-list items in the input tree, shared by the camera-list
// files, the add-camera dialog and the tree's camera slots. Column 0's user
// data is the kind tag; column 10's the channel's port; a camera keeps its
// eight values in the user data of columns 1 to 8. The channel item keeps
// the address of its active camera in column 1's user data.

#include <QString>
#include <QStringList>

class QTreeWidgetItem;

namespace CameraListItems {

inline const QString kFolderTag = QStringLiteral("folder");
inline const QString kCameraTag = QStringLiteral("camera");
inline const QString kBookmarkTag = QStringLiteral("bookmark");
inline const QString kSeparatorTag = QStringLiteral("separator");

constexpr int kPortColumn = 10;
constexpr int kActiveAddressColumn = 1;   // on the channel item

// The camera values, columns 1 to 8, in this order (also the file's
// attribute order).
enum CameraField { Name = 1, Ip, UserName, Password, Mask, Gateway, MultiAddr, MultiPort };
constexpr int kCameraFieldCount = 8;
// The attribute names of the file, in field order.
const QStringList &cameraAttributes();

QString kindOf(const QTreeWidgetItem *item);
int portOf(const QTreeWidgetItem *item);
QString cameraField(const QTreeWidgetItem *item, CameraField field);

// A new list item under parent (tagged, with the parent's port).
QTreeWidgetItem *createChild(QTreeWidgetItem *parent, const QString &kind);
// A camera item: icon, text = name, the eight values (in field order).
void setCamera(QTreeWidgetItem *item, const QStringList &values);
// The folder icon and the name.
void setFolder(QTreeWidgetItem *item, const QString &name);

} // namespace CameraListItems
