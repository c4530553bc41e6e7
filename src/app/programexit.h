#pragma once
// Ending and restarting the running program. Start-up registers the
// instance's single-instance guard here, so that an exit or a change of user
// lets it go before the process ends or the next instance starts: the next
// start must not find it held.

class CInstanceGuard;

namespace ProgramExit {

// The guard of this instance (none: nothing to release).
void setInstanceGuard(CInstanceGuard *guard);
// Detaches the registered guard's blocks; nothing without one.
void releaseInstanceGuard();

// Ends the process at once with code: the project's connection is closed,
// the guard released and the frames' folder this start made removed first
// (UnguessableFolders); no further events are handled and no destructors
// run. Callers write what must be kept (Config.ini, the project) before.
[[noreturn]] void endNow(int code);

// Starts the program's own executable detached, without arguments, in the
// program folder. False when it could not be started.
bool startNewInstance();

} // namespace ProgramExit
