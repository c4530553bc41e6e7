/*
 * Gathers port reports in two lists and writes them with COutMatrixTable::updatePortValues. The
 * write happens when the single-shot timer fires, when flush is called, or on destruction. Every
 * queue call first checks the project file: reports already gathered for another file are written
 * there before the new file is taken.
 */
#include "matrix/coutmatrixportvalues.h"

#include "app/globals.h"

#include <QDebug>

COutMatrixPortValues::COutMatrixPortValues(QObject *parent) : QObject(parent)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(kGatherMs);
    connect(&m_timer, &QTimer::timeout, this, &COutMatrixPortValues::flush);
}

COutMatrixPortValues::~COutMatrixPortValues()
{
    flush();
}

bool COutMatrixPortValues::hasPending() const
{
    return !m_resolutions.isEmpty() || !m_temperatures.isEmpty();
}

void COutMatrixPortValues::prepareFor(const QString &projectFile)
{
    if (projectFile != m_strProjectFile && hasPending())
        flush();
    m_strProjectFile = projectFile;
    // Started once per batch, not restarted: a steady stream of reports is
    // still written every kGatherMs.
    if (!m_timer.isActive())
        m_timer.start();
}

void COutMatrixPortValues::queueResolution(int port, const QString &resolution)
{
    if (port < 1)
        return;
    // Ports below 1 and reversed ranges are dropped before they can start the timer.
    prepareFor(g_strProjectFile);
    m_resolutions.append({port, resolution});
}

void COutMatrixPortValues::queueTemperature(int firstPort, int lastPort, float temperature)
{
    if (firstPort < 1 || lastPort < firstPort)
        return;
    prepareFor(g_strProjectFile);
    m_temperatures.append({firstPort, lastPort, temperature});
}

bool COutMatrixPortValues::flush()
{
    m_timer.stop();
    if (!hasPending())
        return true;
    // Both lists go in a single call. On failure the lists are still cleared below, so those
    // reports are not retried.
    const bool ok = COutMatrixTable::updatePortValues(m_strProjectFile, m_resolutions, m_temperatures);
    if (!ok)
        qWarning() << "Output port values not written to" << m_strProjectFile;
    m_resolutions.clear();
    m_temperatures.clear();
    return ok;
}
