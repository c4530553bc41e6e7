"""The check's cases: it reports exactly the lines that end in "flagged"."""

import os
import os as system_module
import subprocess
import subprocess as sp, json as js
from subprocess import PIPE, DEVNULL
import multiprocessing
import multiprocessing as mp
import multiprocessing.pool as process_pools
from multiprocessing import get_context as context_of
import pty
import asyncio
import concurrent.futures
from concurrent import futures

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
os.forkpty()  # flagged
pty.spawn(["true"])  # flagged
pty.fork()  # flagged
multiprocessing.Process(target=print)  # flagged
mp.Pool(2)  # flagged
multiprocessing.Manager()  # flagged
from multiprocessing import cpu_count, Process  # flagged
multiprocessing.get_context("spawn").Process(target=print)  # flagged
mp.get_context().Pool(2)  # flagged
context_of("fork").Manager()  # flagged
multiprocessing.get_context(
    "spawn").Process(target=print)  # flagged
spawning = multiprocessing.get_context("spawn")
spawning.Process(target=print)  # flagged
multiprocessing.pool.Pool(2)  # flagged
mp.pool.Pool(2)  # flagged
process_pools.Pool(2)  # flagged
from multiprocessing.pool import Pool  # flagged
from multiprocessing.pool import ThreadPool, Pool as ProcessPool  # flagged
from pty import openpty, spawn as spawn_it  # flagged
asyncio.create_subprocess_exec("true")  # flagged
concurrent.futures.ProcessPoolExecutor()  # flagged
futures.ProcessPoolExecutor()  # flagged

# What the helper starts ends with it; constants and other modules start nothing.
child = parentdeath.popen(["true"], stdout=subprocess.PIPE, stderr=sp.DEVNULL)
js.dumps(os.getpid())
pty.openpty()
multiprocessing.cpu_count()
multiprocessing.get_context("spawn").cpu_count()
spawning.Queue()
multiprocessing.pool.ThreadPool(2)
from multiprocessing.pool import ThreadPool
os.system_name = "a name, not a call"

# subprocess.run is not used here, nor os.system("true")
"""Nor is subprocess.Popen(["true"]) in a string,
or pty.spawn over its lines."""
said = "multiprocessing.Process(target=print) and " 'os.fork()'
