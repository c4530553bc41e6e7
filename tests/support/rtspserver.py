#!/usr/bin/python3
"""A loopback RTSP server for the preview tests: "/stream1" to "/stream4",
each a live H.264 test picture (colour bars) over RTP.

    rtspserver.py [--port N] [--size WxH] [--rate R] [--pattern NAME]

Listens on 127.0.0.1 only. --port 0 lets the system choose; the chosen port
is printed as "PORT <n>" once the server accepts connections.
"""

import argparse
import sys

import gi

gi.require_version("Gst", "1.0")
gi.require_version("GstRtspServer", "1.0")
from gi.repository import GLib, Gst, GstRtspServer  # noqa: E402


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--port", type=int, default=6868)
    parser.add_argument("--size", default="640x360")
    parser.add_argument("--rate", type=int, default=25)
    parser.add_argument("--pattern", default="smpte")
    parser.add_argument("--bitrate", type=int, default=0, help="kbit/s, 0: encoder default")
    args = parser.parse_args()
    width, height = (int(v) for v in args.size.lower().split("x"))

    Gst.init(None)
    server = GstRtspServer.RTSPServer()
    server.set_address("127.0.0.1")
    server.set_service(str(args.port))
    mounts = server.get_mount_points()
    bitrate = " bitrate=%d" % args.bitrate if args.bitrate > 0 else ""
    launch = (
        "( videotestsrc is-live=true pattern=%s "
        "! video/x-raw,width=%d,height=%d,framerate=%d/1,format=I420 "
        "! x264enc tune=zerolatency speed-preset=ultrafast key-int-max=%d%s "
        "! rtph264pay name=pay0 pt=96 config-interval=1 )"
        % (args.pattern, width, height, args.rate, args.rate, bitrate)
    )
    for n in range(1, 5):
        factory = GstRtspServer.RTSPMediaFactory()
        factory.set_launch(launch)
        factory.set_shared(True)
        mounts.add_factory("/stream%d" % n, factory)

    if server.attach(None) == 0:
        print("cannot listen on 127.0.0.1:%d" % args.port, file=sys.stderr)
        return 1
    print("PORT %d" % server.get_bound_port(), flush=True)
    GLib.MainLoop().run()
    return 0


if __name__ == "__main__":
    sys.exit(main())
