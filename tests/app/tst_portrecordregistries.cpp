// The input registry (records under input-tree items) and the output registry
// (records under matrix cells) share one contract; every case runs on both.

#include "app/cdatainput.h"
#include "app/cdatamatrixoutput.h"
#include "app/cdatamatrixoutputmgr.h"
#include "app/ctreewidgetsignalmgr.h"

#include <QPointer>
#include <QTreeWidgetItem>
#include <QtTest>

#include <memory>
#include <vector>

// The output registry uses matrix cells only as keys; the cells themselves
// belong to the matrix view, which this library does not link.
class CItemMatrix
{
};

namespace {

// Adapter that maps the shared case vocabulary (get, set, remove, byPort, keyByPort, setPort,
// items, count) onto CTreeWidgetSignalMgr's input-specific names. Each case template is written
// once against these names and instantiated for both registries.
struct InputRegistry
{
    using Registry = CTreeWidgetSignalMgr;
    using Key = QTreeWidgetItem;
    using Record = CDataInput;
    static Record *get(Registry &r, Key *k) { return r.getInput(k); }
    // The cases depend on what set hands back: the record it replaced, or null when the binding is
    // rejected.
    static Record *set(Registry &r, Key *k, Record *v) { return r.setInput(k, v); }
    static void remove(Registry &r, Key *k) { r.removeInput(k); }
    static Record *byPort(Registry &r, int port) { return r.getInputByPort(port); }
    static Key *keyByPort(Registry &r, int port) { return r.getItemByPort(port); }
    // Input records keep their port in port and output records in outputPort, so each adapter
    // writes its own field.
    static void setPort(Record *v, int port) { v->port = port; }
    // Returned by reference so a case can overwrite the registry's item list directly, duplicates
    // included, without going through the registry's own calls.
    static QList<Key *> &items(Registry &r) { return r.items; }
    // Counts bindings in the key-to-record map, which is separate from the item list that
    // removeItem edits.
    static int count(Registry &r) { return r.inputByItem.size(); }
};

// Same adapter for CDataMatrixOutputMgr, keyed by the empty CItemMatrix cells declared above.
struct OutputRegistry
{
    using Registry = CDataMatrixOutputMgr;
    using Key = CItemMatrix;
    using Record = CDataMatrixOutput;
    static Record *get(Registry &r, Key *k) { return r.getOutput(k); }
    static Record *set(Registry &r, Key *k, Record *v) { return r.setOutput(k, v); }
    static void remove(Registry &r, Key *k) { r.removeOutput(k); }
    static Record *byPort(Registry &r, int port) { return r.getOutputByPort(port); }
    static Key *keyByPort(Registry &r, int port) { return r.getItemByPort(port); }
    static void setPort(Record *v, int port) { v->outputPort = port; }
    static QList<Key *> &items(Registry &r) { return r.items; }
    static int count(Registry &r) { return r.outputByItem.size(); }
};

// Keys and a registry; the registry's destructor frees what is still bound.
template <typename T>
struct Fixture
{
    // Members are destroyed in reverse order, so the keys are freed first and the registry's
    // destructor runs last to free the records still bound.
    typename T::Registry registry;
    // Each key is heap-held by the fixture, so its address stays fixed and distinct for the whole
    // case even when the vector grows.
    std::vector<std::unique_ptr<typename T::Key>> keys;

    typename T::Key *key()
    {
        keys.push_back(std::make_unique<typename T::Key>());
        return keys.back().get();
    }
    // Allocates the record with new and passes it to the registry, which owns it from then on. The
    // raw pointer is returned only so the case can inspect the record or watch it with QPointer.
    typename T::Record *bind(typename T::Key *k, int port)
    {
        auto *record = new typename T::Record;
        T::setPort(record, port);
        T::set(registry, k, record);
        return record;
    }
};

template <typename T>
void nullAndAbsentKeys()
{
    Fixture<T> f;
    typename T::Key *bound = f.key();
    typename T::Key *unbound = f.key();
    f.bind(bound, 3);

    // A null key and a key that was never bound both read back as no record.
    QVERIFY(!T::get(f.registry, nullptr));
    QVERIFY(!T::get(f.registry, unbound));

    // Binding to a null key must be refused with a null return, which leaves the record with the
    // test; that is why it is deleted by hand below.
    auto *orphan = new typename T::Record;
    QVERIFY(!T::set(f.registry, nullptr, orphan));
    // A null record is refused as well, so the count stays at the single binding and the unbound
    // key still reads nothing.
    QVERIFY(!T::set(f.registry, unbound, nullptr));
    QCOMPARE(T::count(f.registry), 1);
    QVERIFY(!T::get(f.registry, unbound));
    delete orphan;

    // Removing what is not there changes nothing.
    T::remove(f.registry, nullptr);
    T::remove(f.registry, unbound);
    QCOMPARE(T::count(f.registry), 1);
    // The one real binding survives all of the rejected and no-op calls above.
    QVERIFY(T::get(f.registry, bound));
}

template <typename T>
void replacedRecordStaysAlive()
{
    Fixture<T> f;
    typename T::Key *k = f.key();
    // QPointer works here because the record is a QObject; it turns null the moment the record is
    // deleted, which is how the next checks detect whether a deletion happened.
    QPointer<typename T::Record> first = f.bind(k, 1);
    auto *second = new typename T::Record;

    // Rebinding a key returns the previous record and makes the caller its owner, so the test
    // deletes first itself while second stays bound for the registry to free.
    QCOMPARE(T::set(f.registry, k, second), first.data());
    QVERIFY(first);                             // handed back, not deleted
    QCOMPARE(T::get(f.registry, k), second);
    delete first.data();
}

template <typename T>
void removeDeletesOnlyOnRemoveRecord()
{
    Fixture<T> f;
    typename T::Key *a = f.key();
    typename T::Key *b = f.key();
    QPointer<typename T::Record> recordA = f.bind(a, 1);
    QPointer<typename T::Record> recordB = f.bind(b, 2);
    // Key a is listed twice so that one removeItem call must drop every occurrence: {a, b, a}
    // becomes {b}.
    T::items(f.registry) = {a, b, a};

    // Taking an item out of the list deletes nothing and leaves the binding.
    f.registry.removeItem(a);
    // A null item is a no-op on the list.
    f.registry.removeItem(nullptr);
    QCOMPARE(T::items(f.registry), (QList<typename T::Key *>{b}));
    QVERIFY(recordA);
    QCOMPARE(T::get(f.registry, a), recordA.data());

    // Only removing the binding deletes the record; b's record is untouched.
    T::remove(f.registry, a);
    QVERIFY(!recordA);
    QVERIFY(!T::get(f.registry, a));
    QVERIFY(recordB);
}

template <typename T>
void lookupByPort()
{
    Fixture<T> f;
    typename T::Key *a = f.key();
    typename T::Key *b = f.key();
    typename T::Record *recordA = f.bind(a, 5);
    typename T::Record *recordB = f.bind(b, 9);

    QCOMPARE(T::byPort(f.registry, 5), recordA);
    QCOMPARE(T::byPort(f.registry, 9), recordB);
    QCOMPARE(T::keyByPort(f.registry, 9), b);
    // Port 7 has no record, so both lookups return null.
    QVERIFY(!T::byPort(f.registry, 7));
    QVERIFY(!T::keyByPort(f.registry, 7));

    // The port setters find the record by port and write into that record only.
    f.registry.setTemperatureByPort(9, 41.5f);
    f.registry.setResolutionByPort(9, QStringLiteral("1920x1080@60"));
    QCOMPARE(recordB->temperature, 41.5f);
    QCOMPARE(recordB->resolution, QStringLiteral("1920x1080@60"));

    // A port no record has: nothing changes anywhere.
    const QString resolutionA = recordA->resolution;
    f.registry.setTemperatureByPort(7, 99.0f);
    f.registry.setResolutionByPort(7, QStringLiteral("800x600"));
    // Record A is never written, so it still holds the 0.0 temperature of a newly made record.
    QCOMPARE(recordA->temperature, 0.0f);
    QCOMPARE(recordB->temperature, 41.5f);
    QCOMPARE(recordA->resolution, resolutionA);
    QCOMPARE(recordB->resolution, QStringLiteral("1920x1080@60"));
}

template <typename T>
void duplicatePortFindsLowestKey()
{
    Fixture<T> f;
    typename T::Key *a = f.key();
    typename T::Key *b = f.key();
    // std::less imposes a total order even on unrelated pointers, so low and high are well
    // defined.
    typename T::Key *low = std::less<typename T::Key *>()(a, b) ? a : b;
    typename T::Key *high = low == a ? b : a;
    // The higher key is bound first, so insertion order cannot explain the result. With keys at
    // 0x10 and 0x20 both on port 4, the lookup must return the 0x10 key even though 0x20 was bound
    // earlier.
    f.bind(high, 4);
    typename T::Record *lowRecord = f.bind(low, 4);
    QCOMPARE(T::keyByPort(f.registry, 4), low);
    QCOMPARE(T::byPort(f.registry, 4), lowRecord);
}

} // namespace

// Each registryCase row runs one case on the input registry and then on the output registry; the
// two name tests cover the input registry alone.
class TestPortRecordRegistries : public QObject
{
    Q_OBJECT
private slots:
    void registryCase_data();
    void registryCase();
    void unknownInputNameIsErrorText();
    void inputNameByPort();
};

using Case = void (*)();
// Registers the function-pointer type so it can be stored in a QTest data column.
Q_DECLARE_METATYPE(Case)

void TestPortRecordRegistries::registryCase_data()
{
    QTest::addColumn<Case>("inputs");
    QTest::addColumn<Case>("outputs");
    QTest::newRow("null and absent keys")
        << Case(&nullAndAbsentKeys<InputRegistry>) << Case(&nullAndAbsentKeys<OutputRegistry>);
    QTest::newRow("replaced record stays alive")
        << Case(&replacedRecordStaysAlive<InputRegistry>) << Case(&replacedRecordStaysAlive<OutputRegistry>);
    QTest::newRow("removeItem keeps, remove deletes")
        << Case(&removeDeletesOnlyOnRemoveRecord<InputRegistry>)
        << Case(&removeDeletesOnlyOnRemoveRecord<OutputRegistry>);
    QTest::newRow("lookup and setters by port")
        << Case(&lookupByPort<InputRegistry>) << Case(&lookupByPort<OutputRegistry>);
    QTest::newRow("duplicate port: lowest key address first")
        << Case(&duplicatePortFindsLowestKey<InputRegistry>)
        << Case(&duplicatePortFindsLowestKey<OutputRegistry>);
}

// QVERIFY and QCOMPARE inside a case return only from that case function, not from registryCase.
// The failure check keeps the output half from running after the input half has already failed.
void TestPortRecordRegistries::registryCase()
{
    QFETCH(Case, inputs);
    QFETCH(Case, outputs);
    inputs();
    if (QTest::currentTestFailed())
        return;
    outputs();
}

void TestPortRecordRegistries::unknownInputNameIsErrorText()
{
    CTreeWidgetSignalMgr registry;
    // With no record on the port, the name lookup returns fixed error text rather than an empty
    // string.
    QCOMPARE(registry.getNameByPort(12), QStringLiteral("Error, uninitialized"));
}

void TestPortRecordRegistries::inputNameByPort()
{
    CTreeWidgetSignalMgr registry;
    QTreeWidgetItem item;
    auto *input = new CDataInput;
    input->port = 12;
    input->name = QStringLiteral("Camera hall");
    // The registry takes the heap record and frees it when it is destroyed, as the fixture also
    // relies on.
    registry.setInput(&item, input);
    QCOMPARE(registry.getNameByPort(12), QStringLiteral("Camera hall"));
}

QTEST_MAIN(TestPortRecordRegistries)
#include "tst_portrecordregistries.moc"
