#pragma once
// One output group: its name, the two colours its member outputs take and the
// member output ports. Kept by the output-group store and, as independent
// copies, by every matrix plan that stores the group.

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>

class CSaveOutputGroupItemData : public QObject
{
    Q_OBJECT
public:
    explicit CSaveOutputGroupItemData(QObject *parent = nullptr);

    // A new record without parent holding copies of the four fields; later
    // changes of either record leave the other as it is.
    CSaveOutputGroupItemData *copy() const;

    QList<int> m_listOutPort;   // members' output ports, in the order given
    QColor m_colorCurrent;      // current colour of each member output
    QColor m_colorPreview;      // preview colour of each member output
    QString m_strName;          // equal to the text of the group's tree item
};
