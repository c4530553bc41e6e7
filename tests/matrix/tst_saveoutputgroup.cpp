// The output-group store: records bound to the group tree's items, look-ups
// that never change it, the groups' members in tree order, and copies that
// stay independent of the stored record.

#include "app/csaveoutputgroupitemdata.h"
#include "matrix/csaveoutputgroup.h"

#include <QPointer>
#include <QTreeWidgetItem>
#include <QtTest>

#include <memory>

class TestSaveOutputGroup : public QObject
{
    Q_OBJECT
private slots:
    void unknownItemsFindNothing();
    void replaceKeepsOldRecord();
    void removeDeletesRecord();
    void findItemByRecord();
    void membersInTreeOrder();
    void copyIsIndependent();
    void storeFreesRecordsOnce();

private:
    // Returns a heap record that the caller must hand to the store or wrap in a smart pointer.
    // Only the name and the port list are set.
    static CSaveOutputGroupItemData *group(const QString &name, const QList<int> &members)
    {
        auto *data = new CSaveOutputGroupItemData;
        data->m_strName = name;
        data->m_listOutPort = members;
        return data;
    }
};

void TestSaveOutputGroup::unknownItemsFindNothing()
{
    CSaveOutputGroup store;
    QTreeWidgetItem grouped;
    QTreeWidgetItem stranger;
    // QPointer turns null when the store deletes the record. That is how the test sees that
    // looking up or removing a null or unknown item left the record alive.
    QPointer<CSaveOutputGroupItemData> data = group(QStringLiteral("A"), {1, 2});
    store.setItemData(&grouped, data);

    QVERIFY(!store.getItemData(nullptr));
    QVERIFY(!store.getItemData(&stranger));
    store.removeItemData(nullptr);
    store.removeItemData(&stranger);
    // Null and unknown items leave the single binding in place.
    QCOMPARE(store.m_mapItemData.size(), 1);
    QCOMPARE(store.getItemData(&grouped), data.data());
    QVERIFY(!data.isNull());

    // A null record binds nothing.
    store.setItemData(&stranger, nullptr);
    QCOMPARE(store.m_mapItemData.size(), 1);
}

void TestSaveOutputGroup::replaceKeepsOldRecord()
{
    CSaveOutputGroup store;
    QTreeWidgetItem item;
    // The unique_ptr keeps ownership of the first record. Replacing the binding must not free it,
    // or it would be deleted twice when this scope ends.
    std::unique_ptr<CSaveOutputGroupItemData> first(group(QStringLiteral("A"), {1}));
    store.setItemData(&item, first.get());
    auto *second = group(QStringLiteral("B"), {2});
    store.setItemData(&item, second);
    QCOMPARE(store.getItemData(&item), second);
    QCOMPARE(first->m_strName, QStringLiteral("A"));   // still alive, still the caller's
}

void TestSaveOutputGroup::removeDeletesRecord()
{
    CSaveOutputGroup store;
    QTreeWidgetItem item;
    QPointer<CSaveOutputGroupItemData> data = group(QStringLiteral("A"), {1});
    store.setItemData(&item, data);
    // The item also goes into the tree-order list, so the test can show that removal touches only
    // the map and leaves the list as it was.
    store.m_listGroupItem.append(&item);
    store.removeItemData(&item);
    QVERIFY(data.isNull());
    QVERIFY(!store.getItemData(&item));
    // The list is the caller's to change.
    QCOMPARE(store.m_listGroupItem.size(), 1);
}

void TestSaveOutputGroup::findItemByRecord()
{
    CSaveOutputGroup store;
    QTreeWidgetItem a;
    QTreeWidgetItem b;
    auto *dataA = group(QStringLiteral("A"), {1});
    auto *dataB = group(QStringLiteral("B"), {2});
    store.setItemData(&a, dataA);
    store.setItemData(&b, dataB);
    QCOMPARE(store.findItem(dataB), &b);
    QCOMPARE(store.findItem(dataA), &a);
    QVERIFY(!store.findItem(nullptr));
    // A record never given to the store finds no item, just as null finds none.
    std::unique_ptr<CSaveOutputGroupItemData> loose(group(QStringLiteral("C"), {3}));
    QVERIFY(!store.findItem(loose.get()));
}

void TestSaveOutputGroup::membersInTreeOrder()
{
    CSaveOutputGroup store;
    QTreeWidgetItem first;
    QTreeWidgetItem second;
    QTreeWidgetItem withoutRecord;
    // Map order (by address) and tree order may differ: the list decides.
    store.setItemData(&second, group(QStringLiteral("B"), {7, 3}));
    store.setItemData(&first, group(QStringLiteral("A"), {4, 3}));
    // The list holds an item with no record, which groupMembers skips, so two lists come back. A's
    // comes first because first precedes second in the list. firstGroupOf(3) finds port 3 in both
    // groups, and A, met first, wins. Port 9 is in neither group and gives an empty list.
    store.m_listGroupItem = {&first, &withoutRecord, &second};

    QCOMPARE(store.groupMembers(), QList<QList<int>>({{4, 3}, {7, 3}}));
    QCOMPARE(store.firstGroupOf(3), QList<int>({4, 3}));
    QCOMPARE(store.firstGroupOf(7), QList<int>({7, 3}));
    QVERIFY(store.firstGroupOf(9).isEmpty());
}

void TestSaveOutputGroup::copyIsIndependent()
{
    std::unique_ptr<CSaveOutputGroupItemData> original(group(QStringLiteral("Hall"), {5, 6}));
    original->m_colorCurrent = QColor(10, 20, 30);
    original->m_colorPreview = QColor(40, 50, 60);
    // The asserts expect copy() to return a record with no parent, so the unique_ptr alone owns
    // it.
    std::unique_ptr<CSaveOutputGroupItemData> copy(original->copy());
    QVERIFY(!copy->parent());
    QCOMPARE(copy->m_strName, QStringLiteral("Hall"));
    QCOMPARE(copy->m_listOutPort, QList<int>({5, 6}));
    QCOMPARE(copy->m_colorCurrent, QColor(10, 20, 30));
    QCOMPARE(copy->m_colorPreview, QColor(40, 50, 60));

    // Changing the original after the copy must leave the copy's list and name unchanged, which
    // shows the copy holds its own values.
    original->m_listOutPort.append(7);
    original->m_strName = QStringLiteral("Foyer");
    QCOMPARE(copy->m_listOutPort, QList<int>({5, 6}));
    QCOMPARE(copy->m_strName, QStringLiteral("Hall"));
}

void TestSaveOutputGroup::storeFreesRecordsOnce()
{
    QTreeWidgetItem a;
    QTreeWidgetItem b;
    // One record is bound to two items. The store's destructor must delete it exactly once, after
    // which the QPointer reads null.
    QPointer<CSaveOutputGroupItemData> shared = group(QStringLiteral("A"), {1});
    {
        CSaveOutputGroup store;
        store.setItemData(&a, shared);
        store.setItemData(&b, shared);   // bound twice: freed once (ASan checks)
    }
    QVERIFY(shared.isNull());
}

QTEST_MAIN(TestSaveOutputGroup)
#include "tst_saveoutputgroup.moc"
