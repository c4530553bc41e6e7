#!/usr/bin/env bash
# Draws the images of the matrix and port settings dialogs (ImageMagick): the
# rounded background of the text and colour dialogs and the pan-tilt-zoom
# buttons of the IP card dialog (normal, hover, pressed). The images are
# committed; run this only to change them.
set -euo pipefail
cd "$(dirname "$0")/../resources"
C=/usr/bin/convert

# Background of the text and colour dialogs: a pale blue panel.
$C -size 400x320 gradient:'#f4fafd'-'#dcecf6' PNG32:images/dialogbackground.png

# Pan-tilt-zoom buttons, 40 x 40: a round key with an arrow, a plus, a minus or
# a square. File numbers: 01 down, 02 right, 03 left, 04 up, 05 stop, 06 zoom
# out, 07 zoom in; "-" normal, "" hover, "--" pressed.
mkdir -p images/CloudControl
ptz() { # number, drawing
    local n=$1 draw=$2 state fill ink
    for state in normal hover pressed; do
        case $state in
            normal)  fill='#e4f1fa'; ink='#1e5f8f'; suffix='-' ;;
            hover)   fill='#bfdcf0'; ink='#0d4f8c'; suffix='' ;;
            pressed) fill='#7fb3d9'; ink='#ffffff'; suffix='--' ;;
        esac
        $C -size 40x40 xc:none -fill "$fill" -stroke '#5b8db5' -strokewidth 1.5 \
           -draw 'circle 20,20 20,2' -fill "$ink" -stroke "$ink" -strokewidth 1 \
           -draw "$draw" "PNG32:images/CloudControl/${n}${suffix}.png"
    done
}
ptz 01 'polygon 12,15 28,15 20,27'
ptz 02 'polygon 15,12 15,28 27,20'
ptz 03 'polygon 25,12 25,28 13,20'
ptz 04 'polygon 12,25 28,25 20,13'
ptz 05 'rectangle 14,14 26,26'
ptz 06 'rectangle 11,18 29,22'
ptz 07 'rectangle 11,18 29,22 rectangle 18,11 22,29'
