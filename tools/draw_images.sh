#!/usr/bin/env bash
# Draws the program's own dialog images into resources/images (ImageMagick).
# The images are committed; run this only to change them.
set -euo pipefail
cd "$(dirname "$0")/../resources/images"
C=/usr/bin/convert
# dialog background: light panel with a thin blue border
$C -size 600x400 xc:'#eef5fb' -fill none -stroke '#6f9fc8' -strokewidth 2 \
   -draw 'roundrectangle 1,1 598,398 8,8' communication_Background1.png
# title bar: blue gradient, dark enough for the white captions (at least 4.5:1
# on its lightest row)
$C -size 600x31 gradient:'#3d71a0'-'#1f5385' communication_Title.png
# close button, normal and hover
$C -size 34x31 xc:none -stroke white -strokewidth 2 -draw 'line 12,10 22,20' -draw 'line 22,10 12,20' communication_close.png
$C -size 34x31 xc:'#d9534f' -stroke white -strokewidth 2 -draw 'line 12,10 22,20' -draw 'line 22,10 12,20' communication_closeHover.png
# push buttons, normal and pressed
$C -size 75x23 gradient:'#fdfdfd'-'#d6e6f4' -fill none -stroke '#6f9fc8' -draw 'roundrectangle 0,0 74,22 4,4' communication_button.png
$C -size 75x23 gradient:'#bcd6ee'-'#8fb8de' -fill none -stroke '#3b78b3' -draw 'roundrectangle 0,0 74,22 4,4' communication_buttonPress.png
