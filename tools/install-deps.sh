#!/usr/bin/env bash
# Installs the Debian 12 packages the program and its tests need, when missing.
set -euo pipefail

PACKAGES=(
    build-essential cmake ninja-build pkg-config ccache mold
    qtbase5-dev qtbase5-dev-tools libqt5serialport5-dev libqt5sql5-sqlite
    qttools5-dev qttools5-dev-tools
    # Frameless windows ask the X server where the window manager put them.
    libqt5x11extras5-dev libxcb1-dev
    libavformat-dev libavcodec-dev libavutil-dev libavdevice-dev libavfilter-dev
    libswscale-dev libswresample-dev libpostproc-dev libsdl2-dev
    fonts-font-awesome fonts-wqy-microhei
    socat sqlite3 xvfb xauth lrzsz libbenchmark-dev openssl
    # xmllint checks the camera-list files the tests write.
    libxml2-utils
    # pdftotext and pdfimages read the help document the build writes.
    poppler-utils
    # xdg-open: the program opens the help document in the desktop's PDF
    # viewer through it.
    xdg-utils
    ffmpeg
    python3
    iproute2
    util-linux
    # The message-box placement test runs the dialogs on a display of its
    # own under a window manager of its own, and reads the windows' places
    # from the X server.
    x11-utils
    # The preview's loopback RTSP server and reference frames.
    python3-gi gir1.2-gst-rtsp-server-1.0 gstreamer1.0-plugins-base
    gstreamer1.0-plugins-good gstreamer1.0-plugins-ugly
)

missing=()
for p in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
