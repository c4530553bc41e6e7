"""The check's cases: it reports exactly the lines that end in "flagged"."""

import os
import os as system_module
import subprocess
import subprocess as sp, json as js
from subprocess import PIPE, DEVNULL

import parentdeath

from subprocess import Popen  # flagged
from subprocess import PIPE, run as run_it  # flagged
from subprocess import *  # flagged
from subprocess import (PIPE,
                        check_output,  # flagged
                        DEVNULL)
from os import getpid, execv  # flagged

subprocess.Popen(["true"])  # flagged
subprocess.run(["true"])  # flagged
subprocess.call(["true"])  # flagged
subprocess.check_call(["true"])  # flagged
subprocess.check_output(["true"])  # flagged
subprocess.getoutput("true")  # flagged
sp.Popen(["true"])  # flagged
system_module.fork()  # flagged
os.system("true")  # flagged
os.popen("true")  # flagged
os.fork()  # flagged
os.spawnlp(os.P_WAIT, "true", "true")  # flagged
os.execvp("true", ["true"])  # flagged
os.posix_spawn("/bin/true", ["true"], {})  # flagged

# What the helper starts ends with it; constants and other modules start nothing.
child = parentdeath.popen(["true"], stdout=subprocess.PIPE, stderr=sp.DEVNULL)
js.dumps(os.getpid())
