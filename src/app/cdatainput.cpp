/*
 * Makes input records with display defaults and keeps a process-wide atomic count of the live ones
 * for the leak check.
 */
#include "app/cdatainput.h"

#include <atomic>

namespace {
namespace cdatainput {

std::atomic<int> g_live{0};

} // namespace cdatainput
} // namespace

CDataInput::CDataInput(QObject *parent)
    : QObject(parent),
      name(tr("NoName")),
      mcuVersion(QStringLiteral("Ver0.0")),
      fpgaVersion(QStringLiteral("Ver0.0")),
      resolution(tr("noinput")),
      textColor(Qt::black)
{
    ++cdatainput::g_live;
}

CDataInput::~CDataInput()
{
    --cdatainput::g_live;
}

int CDataInput::liveCount()
{
    return cdatainput::g_live.load();
}

bool CDataInput::hasSignal() const
{
    // Both spellings count as no signal: the device's literal and the translated default that a
    // new record starts with.
    return resolution != QLatin1String("noinput") && resolution != tr("noinput");
}
