/*
 * Sets a bar's value directly when it reaches a range end, on the first call, or 16 ms after the
 * last direct paint; otherwise it sets the value with updates switched off.
 */
#include "app/progressbarpace.h"

#include <QProgressBar>

namespace {
namespace progressbarpace {

constexpr qint64 kFrameMs = 16;

} // namespace progressbarpace
} // namespace

void CProgressBarPace::setValue(QProgressBar *bar, int value)
{
    if (!bar)
        return;
    const bool atEnd = value <= bar->minimum() || value >= bar->maximum();
    if (atEnd || !m_lastPaint.isValid() || m_lastPaint.elapsed() >= progressbarpace::kFrameMs) {
        bar->setValue(value);
        m_lastPaint.start();
        return;
    }
    bar->setUpdatesEnabled(false);
    bar->setValue(value);
    bar->setUpdatesEnabled(true);   // schedules the paint
}
