#!/usr/bin/env bash
# Draws the style-button images of the title settings dialog from Font
# Awesome glyphs (bold, italic, underline). The images are committed; run
# this only to change them.
set -euo pipefail
cd "$(dirname "$0")/../resources"
FA=$(ls /usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf \
        /usr/share/fonts-font-awesome/fonts/fontawesome-webfont.ttf 2>/dev/null | head -1)
mkdir -p images/font
glyph() { # code point, output
    convert -background none -fill '#034373' -font "$FA" -pointsize 18 -gravity center \
        -size 24x24 label:"$(printf "\\u$1")" "$2"
}
glyph f032 images/font/textbold.png
glyph f033 images/font/textitalic.png
glyph f0cd images/font/textunder.png
