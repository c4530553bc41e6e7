/*
 * One atomic counter, starting at zero, holds the generation: advance() adds one, current() reads
 * it.
 */
#include "link/linkgeneration.h"

#include <atomic>

namespace {
namespace linkgeneration {

std::atomic<quint32> g_current{0};

} // namespace linkgeneration
} // namespace

quint32 LinkGeneration::current()
{
    return linkgeneration::g_current.load();
}

void LinkGeneration::advance()
{
    ++linkgeneration::g_current;
}
