#!/usr/bin/env bash
# Draws the port-choice marks of the programmable send settings (ImageMagick):
# an empty round mark and the chosen one with a blue dot, 16 x 16.
# The images are committed; run this only to change them.
set -euo pipefail
cd "$(dirname "$0")/../resources/images"

convert -size 16x16 xc:none -fill white -stroke '#034373' -strokewidth 1.2 \
    -draw 'circle 7.5,7.5 7.5,1.5' -depth 8 communication_check.png
convert -size 16x16 xc:none -fill white -stroke '#034373' -strokewidth 1.2 \
    -draw 'circle 7.5,7.5 7.5,1.5' -stroke none -fill '#1c71b4' \
    -draw 'circle 7.5,7.5 7.5,4.5' -depth 8 communication_checkOn.png
