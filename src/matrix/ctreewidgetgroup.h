#pragma once
// The output groups (the matrix drawer's "GroupLinkage"): one top-level item
// per group, the keys of the group store. A click on a group selects its
// outputs in the matrix view and gives them the group's colours; the context
// menu, Delete and F2 (user level 2 and above) delete and rename groups, and
// the menu switches the global use of groups. The tree also reads and writes
// the project's group tables.

#include <QColor>
#include <QList>
#include <QStringList>
#include <QTreeWidget>

struct CGroupTableRow;

class CTreeWidgetGroup : public QTreeWidget
{
    Q_OBJECT
public:
    explicit CTreeWidgetGroup(QWidget *parent = nullptr);

    // The colours of an output that belongs to no group.
    static const QColor kDefaultCurrentColor;
    static const QColor kDefaultPreviewColor;

    // A new group at the end of the tree and the store; its outputs and the
    // modified flags are the caller's.
    void addGroup(const QString &name, const QList<int> &ports, const QColor &current,
                  const QColor &preview);
    // Gives the group's outputs the default colours and removes the group.
    void deleteGroup(QTreeWidgetItem *item);
    // Removes every group; the outputs keep their colours.
    void clearGroups();
    // Every output back to the default colours, then each group's colours
    // over its outputs in tree order (a later group wins).
    void applyGroupColorsToMatrix();
    // Replaces the groups by those saved with the current matrix plan.
    void loadGroupsOfCurrentPlan();

    // The project's group tables (current project file).
    bool loadFromDB();
    bool saveAllToDB();
    bool deleteAllFromDB();
    // Empties the tables and writes every group, as one transaction: the
    // project save's step for the groups.
    bool rewriteAllInDB();
    // The stored groups of these names, and their records in the store, take
    // the two colours.
    void updateGroupColorsInDB(const QStringList &names, const QColor &current, const QColor &preview);

    // The store's groups as table rows, in tree order.
    static QList<CGroupTableRow> groupRows();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

protected slots:
    void sl_DelGroup();
    void sl_ReName();
    void sl_DelAllGroup();
    void sl_GlobalUseGroup(bool flag);

private:
    // The group's item, registered in the store with its record but not yet
    // in the tree; null without a store.
    QTreeWidgetItem *makeGroup(const QString &name, const QList<int> &ports, const QColor &current,
                               const QColor &preview);

    void initTree();
    // Takes the item out of the store and deletes it.
    void removeGroupItem(QTreeWidgetItem *item);
    // Selects the group's cells and colours them; asks about missing outputs.
    void showGroupInMatrix(QTreeWidgetItem *item);
    static int userLevel();
    static void setGroupsModified();
};
