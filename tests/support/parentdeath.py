"""Processes that end with the process that started them.

Every helper a test starts ends with the test (tests/support/helperprocess.h).
A helper script that starts a process of its own starts it through popen()
here: the new process asks the kernel for SIGKILL when the script goes, so it
ends with the script however the script ends, and so with the test.
"""

import ctypes
import os
import signal
import subprocess

_PR_SET_PDEATHSIG = 1
_libc = ctypes.CDLL(None, use_errno=True)


def _end_with(starter):
    def arm():
        # A starter that went before the signal was armed is no longer the parent.
        if _libc.prctl(_PR_SET_PDEATHSIG, int(signal.SIGKILL), 0, 0, 0) != 0 or os.getppid() != starter:
            os._exit(127)
    return arm


def popen(args, **kwargs):
    """subprocess.Popen for a process that ends with this one."""
    return subprocess.Popen(args, preexec_fn=_end_with(os.getpid()), **kwargs)
