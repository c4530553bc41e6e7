#pragma once
// The rules every registry of the data model follows for its maps of records:
// - a key that names nothing (a null item, a port or wall of 0 or less, an
//   empty name) finds nothing and binds nothing;
// - binding a null record changes nothing; binding returns the record it
//   replaces, which stays alive (its caller takes it back);
// - unbinding with deletion deletes the record it unbinds;
// - a registry that owns its records frees each one still bound once, even
//   when it is bound under two keys, and none that another holder keeps
//   (the scanned records the views bind, cusableportmgr.h).

#include <QList>
#include <QSet>
#include <QString>
#include <QtAlgorithms>

namespace RecordBinding {

template <typename T>
bool namesSomething(T *item)
{
    return item != nullptr;
}

inline bool namesSomething(int number)
{
    return number > 0;
}

inline bool namesSomething(const QString &name)
{
    return !name.isEmpty();
}

// The record bound to key, or null.
template <typename Map>
typename Map::mapped_type find(const Map &map, const typename Map::key_type &key)
{
    if (!namesSomething(key))
        return nullptr;
    return map.value(key, nullptr);
}

// Binds record to key and returns the record bound before (not deleted).
template <typename Map>
typename Map::mapped_type bind(Map &map, const typename Map::key_type &key,
                               typename Map::mapped_type record)
{
    if (!namesSomething(key) || !record)
        return nullptr;
    const typename Map::mapped_type previous = map.value(key, nullptr);
    map.insert(key, record);
    return previous;
}

// Unbinds key and deletes the record that was bound to it.
template <typename Map>
void unbindAndDelete(Map &map, const typename Map::key_type &key)
{
    if (namesSomething(key))
        delete map.take(key);
}

// Deletes every record of the list once, however often it is listed.
template <typename T>
void deleteEachOnce(const QList<T *> &records)
{
    const QSet<T *> distinct(records.cbegin(), records.cend());
    qDeleteAll(distinct);
}

// The same, except the records that are also in kept (another holder's).
template <typename T>
void deleteEachOnceExcept(const QList<T *> &records, const QList<T *> &kept)
{
    QSet<T *> distinct(records.cbegin(), records.cend());
    for (T *record : kept)
        distinct.remove(record);
    qDeleteAll(distinct);
}

// The same, except the records for which heldElsewhere answers true.
template <typename T, typename HeldElsewhere>
void deleteEachOnceUnless(const QList<T *> &records, HeldElsewhere heldElsewhere)
{
    QSet<T *> distinct(records.cbegin(), records.cend());
    for (auto it = distinct.begin(); it != distinct.end();) {
        if (heldElsewhere(*it))
            it = distinct.erase(it);
        else
            ++it;
    }
    qDeleteAll(distinct);
}

// Unbinds key and deletes the record that was bound to it, unless
// heldElsewhere answers true for it.
template <typename Map, typename HeldElsewhere>
void unbindAndDeleteUnless(Map &map, const typename Map::key_type &key, HeldElsewhere heldElsewhere)
{
    if (!namesSomething(key))
        return;
    const typename Map::mapped_type record = map.take(key);
    if (record && !heldElsewhere(record))
        delete record;
}

} // namespace RecordBinding
