#pragma once
// Waits that keep the event loop running: timers, sockets and repaints go on
// while the caller waits. Measured on a monotonic clock; no busy spin.

// Returns after ms milliseconds (at once for ms <= 0).
void waitKeepingEvents(int ms);
