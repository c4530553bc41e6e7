#!/usr/bin/python3
"""Another program on the file system of the one under test: for the given
seconds, rewrites a sparse 1 MiB file there through a shared mapping, page
by page (each round gives its pages back first), then prints the number of
rounds and exits 0. Where the file system has no page to give at a write,
the write ends it with SIGBUS.

    python3 sparserewriter.py <file> <seconds>
"""

import mmap
import os
import sys
import time

SIZE = 1 << 20
PAGE = mmap.PAGESIZE


def main():
    path, seconds = sys.argv[1], float(sys.argv[2])
    fd = os.open(path, os.O_RDWR | os.O_CREAT, 0o600)
    rounds = 0
    end = time.monotonic() + seconds
    try:
        while time.monotonic() < end:
            os.ftruncate(fd, 0)
            os.ftruncate(fd, SIZE)
            with mmap.mmap(fd, SIZE) as shared:
                for offset in range(0, SIZE, PAGE):
                    shared[offset] = 1
            rounds += 1
    finally:
        os.close(fd)
        os.unlink(path)
    print(rounds)
    return 0


if __name__ == "__main__":
    sys.exit(main())
