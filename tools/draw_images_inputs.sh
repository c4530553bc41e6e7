#!/usr/bin/env bash
# Draws the input tree's signal-type icons (64 x 16): a label with the kind of
# the input card, in colour when the input has a signal ("_On") and grey
# without, plus "Custom" for cards without a label of their own. The images
# are committed; run this only to change them.
set -euo pipefail
OUT="$(cd "$(dirname "$0")/.." && pwd)/resources/newImages/signalType"
C=/usr/bin/convert
FONT=/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf
mkdir -p "$OUT"

# label <file> <fill> <border> <text colour> <text>
label() {
    local out=$1 fill=$2 border=$3 ink=$4 text=$5
    $C -size 64x16 xc:none \
        -fill "$fill" -stroke "$border" -strokewidth 1 -draw "roundrectangle 0.5,0.5 62.5,14.5 4,4" \
        -stroke none -font "$FONT" -pointsize 10 -fill "$ink" -gravity center -annotate +0+0 "$text" \
        "PNG32:$out"
}

# signal <base name> <colour with signal>
signal() {
    local base=$1 colour=$2
    label "$OUT/$base.png" '#d9d9d6' '#9a9a96' '#6e6e6a' "$base"
    label "$OUT/${base}_On.png" "$colour" '#1e3d57' '#ffffff' "$base"
}

signal VGA '#2f7fc1'
signal HDMI '#1b9e77'
signal DVI-D '#7570b3'
signal DVI-I '#5e57a8'
signal SDI '#d95f02'
signal HDBaseT '#c0392b'
signal YUV '#a6761d'
signal YC '#8c6d1f'
signal CV '#666666'
signal Fiber '#e7298a'
signal RJ45 '#16a085'
signal IP '#2c3e8f'
label "$OUT/Custom.png" '#efefe9' '#9a9a96' '#3a3a38' 'INPUT'
