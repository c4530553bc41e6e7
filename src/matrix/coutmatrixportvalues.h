#pragma once
// Writes the resolutions and temperatures the device reports for output ports
// into the project's output table. A report arrives for every port after a
// connect or a refresh, so the reports are gathered for a moment and written
// in one transaction: the table follows the device without a disk commit per
// report holding up the window. Reports go to the project that was current
// when they arrived.

#include "matrix/coutmatrixtable.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <QVector>

class COutMatrixPortValues : public QObject
{
    Q_OBJECT
public:
    // How long reports are gathered before they are written.
    static constexpr int kGatherMs = 100;

    explicit COutMatrixPortValues(QObject *parent = nullptr);
    // Writes what is still gathered.
    ~COutMatrixPortValues() override;

    void queueResolution(int port, const QString &resolution);
    void queueTemperature(int firstPort, int lastPort, float temperature);
    bool hasPending() const;

public slots:
    // Writes the gathered reports now; false when the write failed (the
    // reports are dropped: the records keep the values for the next save).
    bool flush();

private:
    // Reports for another project than the gathered ones' are written first.
    void prepareFor(const QString &projectFile);

    QTimer m_timer;
    QString m_strProjectFile;
    QVector<COutMatrixTable::ResolutionReport> m_resolutions;
    QVector<COutMatrixTable::TemperatureReport> m_temperatures;
};
