#!/usr/bin/env python3
"""A stand-in for the device's multicast video stream, for the receiver tests.

Cuts an H.264 Annex B file into the device's datagrams: a 12-byte RTP-style
header (marker byte 0xE0 on the last datagram of a NAL unit, 0x60 before it,
big-endian sequence number) and payload. Each NAL unit's first datagram starts
with the 4-byte start code 00 00 00 01 (3-byte start codes are widened); the
following datagrams carry the raw rest. A key frame always takes at least two
datagrams, and no datagram is 36 bytes long unless it ends a unit that began
in an earlier one (the receiver skips other 36-byte datagrams).

Driven by lines on standard input:
  header   send the stream header (both parameter sets in one datagram)
  next     send the next picture, then print "next more" or, after the
           last one, "next done"
  stream   send the rest of the file, paced per picture, then print "sent N"
  flood    send the file over and over, with only a breath between pictures,
           until "quit"
  quit     stop
Prints "ready" once it listens, and "heard TEXT" for every request datagram
(shorter than 12 bytes) that reaches the group.
"""

import argparse
import socket
import struct
import sys
import threading
import time

START_CODE = b"\x00\x00\x00\x01"
HEADER_SIZE = 12
SKIPPED_SIZE = 36
NAL_SLICE, NAL_IDR, NAL_SPS, NAL_PPS = 1, 5, 7, 8

out_lock = threading.Lock()


def say(text):
    with out_lock:
        sys.stdout.write(text + "\n")
        sys.stdout.flush()


def nal_units(data):
    """The NAL units of an Annex B byte stream, without start codes."""
    starts = []
    i = 0
    while True:
        i = data.find(b"\x00\x00\x01", i)
        if i < 0:
            break
        starts.append(i + 3)
        i += 3
    units = []
    for n, begin in enumerate(starts):
        end = starts[n + 1] - 3 if n + 1 < len(starts) else len(data)
        unit = data[begin:end].rstrip(b"\x00")   # leading zeros of the next start code
        if unit:
            units.append(unit)
    return units


def nal_type(unit):
    return unit[0] & 0x1F


def cut(unit, payload_size):
    """Payloads of the datagrams that carry one NAL unit."""
    body = START_CODE + unit
    while True:
        size = payload_size
        if nal_type(unit) == NAL_IDR and len(body) <= size:
            size = len(body) - 1            # a key frame ends with a last fragment
        pieces = [body[i:i + size] for i in range(0, len(body), size)]
        clash = any(HEADER_SIZE + len(p) == SKIPPED_SIZE and (n == 0 or n + 1 < len(pieces))
                    for n, p in enumerate(pieces))
        if not clash:
            return pieces
        body += b"\x00"                     # a trailing zero byte is allowed after a unit


class Sender:
    def __init__(self, args):
        self.group = args.group
        self.port = args.port
        self.interval = args.interval_ms / 1000.0
        self.first_seq = args.first_seq
        self.sock = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        self.sock.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        self.sock.bind(("0.0.0.0", self.port))
        membership = struct.pack("4s4s", socket.inet_aton(self.group), socket.inet_aton("0.0.0.0"))
        self.sock.setsockopt(socket.IPPROTO_IP, socket.IP_ADD_MEMBERSHIP, membership)
        self.sock.setsockopt(socket.IPPROTO_IP, socket.IP_MULTICAST_TTL, 0)

        with open(args.file, "rb") as f:
            units = nal_units(f.read())
        sps = next(u for u in units if nal_type(u) == NAL_SPS)
        pps = next(u for u in units if nal_type(u) == NAL_PPS)
        self.header = START_CODE + sps + START_CODE + pps
        if args.no_header:
            units = [u for u in units if nal_type(u) != NAL_SPS]
        # (sequence offset, payload, last of its unit, pause after it); a
        # datagram lost on the way keeps its number and is never sent.
        self.plan = []
        whole = set()   # plan entries that carry a unit of their own
        keyframes = 0
        for unit in units:
            pieces = cut(unit, args.payload)
            if nal_type(unit) == NAL_IDR:
                keyframes += 1
                if keyframes == args.late_header:
                    # The header before this key frame overtakes the datagram ahead of it.
                    sps = len(self.plan) - 2
                    if sps - 1 not in whole:
                        sys.exit("--late-header: the datagram ahead of the header is not a whole unit")
                    self.plan[sps - 1], self.plan[sps] = self.plan[sps], self.plan[sps - 1]
            if len(pieces) == 1:
                whole.add(len(self.plan))
            for n, piece in enumerate(pieces):
                lost = nal_type(unit) == NAL_IDR and keyframes == args.drop_key and n == 1
                paced = n + 1 == len(pieces) and nal_type(unit) in (NAL_SLICE, NAL_IDR)
                self.plan.append((len(self.plan), None if lost else piece, n + 1 == len(pieces), paced))
        self.at = 0
        self.sent = 0
        self.stop = threading.Event()

    def send(self, seq, payload, last):
        head = struct.pack(">BBHII", 0x80, 0xE0 if last else 0x60, seq & 0xFFFF, 0, 0x12345678)
        self.sock.sendto(head + payload, (self.group, self.port))

    def send_header(self):
        self.send(self.first_seq - 1, self.header, True)

    def next_picture(self):
        """Sends up to the end of the next picture; false once the plan is done."""
        while self.at < len(self.plan):
            offset, payload, last, pause = self.plan[self.at]
            self.at += 1
            if payload is not None:
                self.send(self.first_seq + offset, payload, last)
                self.sent += 1
            if pause:
                break
        return self.at < len(self.plan)

    def stream(self, pause=None):
        """Sends the rest of the plan, pausing after every picture (the pacing
        interval unless told); the next pass numbers on from where it ended."""
        pause = self.interval if pause is None else pause
        while not self.stop.is_set() and self.next_picture():
            time.sleep(pause)
        self.first_seq += len(self.plan)
        self.at = 0
        return self.sent

    def flood(self):
        # The flood loops back to this socket too. The breath after each
        # picture lets the listening thread drain it, so that the requests
        # that reach the group are heard; the flood still far outruns a
        # receiver's buffer.
        while not self.stop.is_set():
            self.stream(pause=0.0002)

    def listen(self):
        while True:
            data = self.sock.recv(65536)
            if len(data) < HEADER_SIZE:
                say("heard " + data.decode("ascii", "replace"))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("file")
    parser.add_argument("group")
    parser.add_argument("port", type=int)
    parser.add_argument("--payload", type=int, default=1024)
    parser.add_argument("--interval-ms", type=float, default=4.0)
    parser.add_argument("--first-seq", type=int, default=0)
    parser.add_argument("--drop-key", type=int, default=0,
                        help="drop the second datagram of this key frame (1 = first)")
    parser.add_argument("--late-header", type=int, default=0,
                        help="send the header before this key frame ahead of the datagram before it")
    parser.add_argument("--no-header", action="store_true",
                        help="leave every sequence parameter set out of the stream")
    args = parser.parse_args()

    sender = Sender(args)
    threading.Thread(target=sender.listen, daemon=True).start()
    flooding = None
    say("ready")
    for line in sys.stdin:
        command = line.strip()
        if command == "header":
            sender.send_header()
            say("sent header")
        elif command == "next":
            say("next more" if sender.next_picture() else "next done")
        elif command == "stream":
            say("sent %d" % sender.stream())
        elif command == "flood" and flooding is None:
            flooding = threading.Thread(target=sender.flood, daemon=True)
            flooding.start()
            say("flooding")
        elif command == "quit":
            break
    sender.stop.set()
    if flooding is not None:
        flooding.join()


if __name__ == "__main__":
    main()
