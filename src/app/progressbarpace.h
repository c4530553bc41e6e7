#pragma once
// A progress bar fed value by value from a long loop on the GUI thread. A
// bar repaints itself at once on each visible step, which for a loop over
// hundreds of rows costs more than the rows: here it is drawn at once at the
// ends of its range and at most once per screen frame, in between with the
// next paint of the event loop. Its value is always the latest one given.

#include <QElapsedTimer>

class QProgressBar;

class CProgressBarPace
{
public:
    void setValue(QProgressBar *bar, int value);

private:
    QElapsedTimer m_lastPaint;
};
