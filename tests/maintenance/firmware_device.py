#!/usr/bin/env python3
"""A device that takes a firmware upgrade, on the far end of a pseudo-terminal.

Every chunk it receives is logged as "<seconds> <hex>" to the log file. It
answers spaces with "Enter Update!>>>>"; after "update" and CR it sends two
"C" and then, in mode "rx", hands the line to lrzsz's rx (which sends the
third "C", takes the 1024-byte CRC blocks and acknowledges EOT), or, in mode
"hold", sends a third "C" and keeps listening without answering, or, in mode
"nakcan", sends a third "C" and answers the first 1029 bytes after "update"
with NAK and CAN (a timed upgrade must ignore both).

Outside a transfer to rx it also serves the program's device link: the model
query "/*Type;" gets a model reply and every heartbeat a heartbeat reply.
"""
import os
import select
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import parentdeath  # noqa: E402


LINK_REPLIES = [(b"/*Type;", b"<ZLK-1600>\r\n"), (b"/:HeartBeat;", b"<HeartBeat>\r\n")]
LONGEST_QUERY = max(len(q) for q, _ in LINK_REPLIES)


def answer_link(fd, pending):
    """Answers every link query in pending; returns what may begin the next one."""
    while True:
        hits = [(pending.find(q), q, r) for q, r in LINK_REPLIES if q in pending]
        if not hits:
            return pending[-(LONGEST_QUERY - 1):]
        at, query, reply = min(hits)
        os.write(fd, reply)
        pending = pending[at + len(query):]


def main():
    port, mode, log_path, out_path = sys.argv[1:5]
    fd = os.open(port, os.O_RDWR | os.O_NOCTTY)
    log = open(log_path, "w", buffering=1)
    start = time.monotonic()
    seen = b""
    rx = None
    done = False
    after_update = -1   # bytes received since "update" (mode nakcan)
    link = b""          # received bytes that may hold a link query

    def record(data):
        log.write("%.4f %s\n" % (time.monotonic() - start, data.hex()))

    while True:
        fds = [fd] + ([rx.stdout.fileno()] if rx else [])
        ready, _, _ = select.select(fds, [], [], 0.5)
        if rx and rx.stdout.fileno() in ready:
            data = os.read(rx.stdout.fileno(), 4096)
            if data:
                os.write(fd, data)
            else:
                rx.wait()
                log.write("rx-exit %d\n" % rx.returncode)
                rx = None
                done = True
        if fd not in ready:
            continue
        try:
            data = os.read(fd, 4096)
        except OSError:
            break
        if not data:
            break
        record(data)
        if rx:
            rx.stdin.write(data)
            rx.stdin.flush()
            continue
        link = answer_link(fd, link + data)
        if after_update >= 0:
            after_update += len(data)
            if after_update >= 1029:
                os.write(fd, b"\x15\x18")
                after_update = -1
        if done:
            continue
        seen += data
        if b"update\r" in seen:
            seen = b""
            os.write(fd, b"CC")
            if mode == "rx":
                # rx takes a plain file name only: it runs in the file's folder.
                rx = parentdeath.popen(["rx", "-c", "-b", os.path.basename(out_path)],
                                       cwd=os.path.dirname(out_path) or ".",
                                       stdin=subprocess.PIPE,
                                       stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                       bufsize=0)
            else:
                os.write(fd, b"C")
                done = True
                if mode == "nakcan":
                    after_update = 0
        elif seen.endswith(b" ") and b"update" not in seen:
            os.write(fd, b"Enter Update!>>>>")


if __name__ == "__main__":
    main()
