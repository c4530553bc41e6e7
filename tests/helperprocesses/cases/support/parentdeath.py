"""The sanctioned starter of the scripts' processes is not reported."""

import subprocess


def popen(args, **kwargs):
    return subprocess.Popen(args, **kwargs)
