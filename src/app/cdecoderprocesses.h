#pragma once
// The decoder processes this program started, by process id. The preview
// registers each decoder it starts and removes it when it ends; ending "every
// decoder" ends these and no other process, whatever its name.
//
// A process id is remembered with the moment the system started that process,
// so an id that the system has meanwhile given to another process is left alone.

#include <QtGlobal>

class CDecoderProcesses
{
public:
    static void add(qint64 pid);
    static void remove(qint64 pid);
    static bool contains(qint64 pid);
    // Ends every registered process that still runs and empties the registry.
    static void killAll();
};
