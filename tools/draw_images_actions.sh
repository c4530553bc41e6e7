#!/usr/bin/env bash
# Draws the images of the main window's ribbon actions with ImageMagick and
# the glyphs of Debian's fonts-font-awesome: the maximise title button (its
# normal, hover and pressed forms, like the other title buttons) and the
# preview area's unfold image. The images are committed; run this only to
# change them.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)/resources"
C=/usr/bin/convert
FA=/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf

glyph() { printf "\\u$1"; }

dir="$ROOT/images/window"
mkdir -p "$dir"
# Maximise: an empty window frame (fa-square-o).
$C -size 20x18 xc:none -font "$FA" -pointsize 12 -fill '#f0f0f0' -gravity center \
   -annotate +0+0 "$(glyph f096)" "$dir/window-max.png"
$C -size 20x18 xc:'#444444' -font "$FA" -pointsize 12 -fill white -gravity center \
   -annotate +0+0 "$(glyph f096)" "$dir/window-max-hover.png"
$C -size 20x18 xc:'#1174b6' -font "$FA" -pointsize 12 -fill '#d0d0d0' -gravity center \
   -annotate +0+1 "$(glyph f096)" "$dir/window-max-press.png"

# Preview area unfold button: the arrow of the fold button turned up.
$C -size 15x11 xc:none -font "$FA" -pointsize 12 -fill white -gravity center \
   -annotate +0+0 "$(glyph f106)" "$ROOT/images/showvideo.png"
