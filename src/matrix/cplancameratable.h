#pragma once
// The camera addresses a matrix plan keeps for the device's IP input cards
// (table CPlanIPInputCard): one dotted address per plan and input port.

#include <QList>
#include <QMap>
#include <QString>

#include <array>

class CPlanCameraTable
{
public:
    // The first stored address of each of the channels for planName (by
    // input port); channels without a row are left out. Empty when the
    // file does not open or the table cannot be read.
    static QMap<int, QString> addresses(const QString &projectFile, const QString &planName,
                                        const QList<int> &channels);

    // The first four dot-separated parts of address as the octets of a
    // camera address; false when there are fewer than four parts or one of
    // the four is not a decimal number from 0 to 255.
    static bool parseAddress(const QString &address, std::array<uint, 4> &octets);
};
