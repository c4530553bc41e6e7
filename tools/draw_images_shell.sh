#!/usr/bin/env bash
# Draws the images of the shell widgets (ImageMagick). The images are
# committed; run this only to change them.
set -euo pipefail
cd "$(dirname "$0")/../resources"
C=/usr/bin/convert

# Wall button: a 3 x 2 grid of screens. Normal, hover and checked; the wall
# buttons have no disabled image.
mkdir -p newImages/videoSplice
wall() { # frame colour, screen colour, background, output
    $C -size 48x48 xc:"$3" -fill "$2" -stroke "$1" -strokewidth 2 \
       -draw 'rectangle 4,10 17,22' -draw 'rectangle 18,10 30,22' -draw 'rectangle 31,10 43,22' \
       -draw 'rectangle 4,23 17,35' -draw 'rectangle 18,23 30,35' -draw 'rectangle 31,23 43,35' \
       -fill "$1" -stroke none -draw 'rectangle 21,36 26,40' -draw 'rectangle 14,40 33,42' "$4"
}
wall '#cfd8e0' '#3d4a57' none newImages/videoSplice/screenWall.png
wall '#ffffff' '#4f8fc9' none newImages/videoSplice/screenWall_hover.png
wall '#ffffff' '#1e6fb8' '#2b3440' newImages/videoSplice/screenWall_checked.png

# The logo of the About box: a rounded blue tile with a white video-wall mark.
mkdir -p images/window
$C -size 128x128 xc:none \
   -fill '#1e6fb8' -stroke '#0d4f8c' -strokewidth 3 -draw 'roundrectangle 4,4 123,123 18,18' \
   -fill white -stroke none \
   -draw 'rectangle 22,30 58,56' -draw 'rectangle 64,30 104,56' \
   -draw 'rectangle 22,62 58,88' -draw 'rectangle 64,62 104,88' \
   -draw 'rectangle 58,96 70,102' -draw 'rectangle 40,102 88,106' \
   images/window/128x128OEM.png
