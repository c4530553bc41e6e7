#!/usr/bin/env bash
# Draws the images of the login and the rights dialog (ImageMagick, Font
# Awesome glyphs). The images are committed; run this only to change them.
set -euo pipefail
cd "$(dirname "$0")/../resources/images"
FA=$(ls /usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf \
        /usr/share/fonts-font-awesome/fonts/fontawesome-webfont.ttf 2>/dev/null | head -1)

# Login background: deep blue panel with a lighter band behind the fields.
mkdir -p login
convert -size 612x386 gradient:'#0c548c'-'#03284a' \
    \( -size 612x386 xc:none -fill 'rgba(255,255,255,0.08)' -draw 'rectangle 0,130 612,330' \) -composite \
    \( -size 612x386 xc:none -fill white -draw 'roundrectangle 0,0 611,385 8,8' \) \
    -alpha off -compose CopyOpacity -composite -depth 8 login/login_background.png

# Rights dialog tiles: a white arrow on a square, dark when not selected and
# blue when selected; down for inputs (54 x 59), up for outputs (56 x 61).
mkdir -p limit
tile() { # width height square-colour glyph output
    convert -size "$1x$2" xc:none -fill "$3" -draw "roundrectangle 0,0 $(($1 - 1)),$(($2 - 1)) 6,6" \
        \( -background none -fill white -font "$FA" -pointsize 30 -gravity center \
           -size "$1x$2" label:"$(printf "\\u$4")" \) -gravity center -composite -depth 8 "$5"
}
tile 54 59 '#3a3f47' f063 limit/08.png
tile 54 59 '#1c71b4' f063 limit/08-.png
tile 56 61 '#3a3f47' f062 limit/09.png
tile 56 61 '#1c71b4' f062 limit/09-.png
