#!/usr/bin/env bash
# Draws the preview tiles' loading animation (ImageMagick): twelve frames of
# a light-blue arc turning round a dim ring on black, 70 x 70 (the tiles
# scale it to 35 x 35). The image is committed; run this only to change it.
set -euo pipefail
cd "$(dirname "$0")/../resources/images"
mkdir -p videopreview
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
for i in $(seq 0 11); do
    # A pie of 100 degrees from 30 * i degrees (clockwise from 3 o'clock);
    # the black disc drawn last leaves a ring of it.
    pie=$(awk -v a="$((i * 30))" 'BEGIN { r = 30; d = 3.14159265 / 180; b = a + 100;
        printf "M 35,35 L %.2f,%.2f A 30,30 0 0,1 %.2f,%.2f Z", 35 + r * cos(a * d), 35 + r * sin(a * d),
               35 + r * cos(b * d), 35 + r * sin(b * d) }')
    convert -size 70x70 xc:black \
        -fill '#3a4a5a' -draw 'circle 35,35 35,5' \
        -fill '#8fd3ff' -draw "path '$pie'" \
        -fill black -draw 'circle 35,35 35,12' \
        "$tmp/frame$(printf %02d "$i").gif"
done
convert -delay 8 -loop 0 -dispose background "$tmp"/frame*.gif videopreview/LoadVideo.gif
