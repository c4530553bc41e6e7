#!/usr/bin/env bash
# Draws the main window's images (ribbon icons with their hover, checked and
# disabled variants, title-bar buttons, side-panel and pager images) with
# ImageMagick and the glyphs of Debian's fonts-font-awesome. The images are
# committed; run this only to change them.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)/resources"
C=/usr/bin/convert
FA=/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf
SANS=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf

glyph() { printf "\\u$1"; }

# icon <file> <size> <colour> <background> <glyph> [badge]
# A glyph centred on a square; an optional badge ("+", "-", "IR") in the corner.
icon() {
    local out=$1 size=$2 fill=$3 bg=$4 code=$5 badge=${6:-}
    local pt=$((size * 7 / 10))
    mkdir -p "$(dirname "$out")"
    local args=(-size "${size}x${size}" xc:none)
    if [ "$bg" != none ]; then
        args+=(-fill "$bg" -draw "roundrectangle 0,0 $((size-1)),$((size-1)) 8,8")
    fi
    args+=(-font "$FA" -pointsize "$pt" -fill "$fill" -gravity center -annotate +0+0 "$(glyph "$code")")
    if [ -n "$badge" ]; then
        args+=(-font "$SANS" -pointsize $((size / 3)) -gravity southeast -fill "$fill" -annotate +1+0 "$badge")
    fi
    $C "${args[@]}" "$out"
}

# ribbon <name without .png> <glyph> [badge] [variants...]
# Every ribbon image has a hover variant; the others are asked for by name.
ribbon() {
    local base=$1 code=$2 badge=$3
    shift 3
    icon "$ROOT/newImages/$base.png" 45 '#f0f0f0' none "$code" "$badge"
    icon "$ROOT/newImages/${base}_hover.png" 45 '#77d6f3' none "$code" "$badge"
    for v in "$@"; do
        case $v in
        checked) icon "$ROOT/newImages/${base}_checked.png" 45 '#ffffff' '#1174b6' "$code" "$badge" ;;
        disabled) icon "$ROOT/newImages/${base}_disabled.png" 45 '#7a7a7a' none "$code" "$badge" ;;
        esac
    done
}

ribbon deviceConnect/connectDevice f0c1 "" disabled
ribbon deviceConnect/disconnectDevice f127 "" disabled
ribbon deviceConnect/settings f013 ""
ribbon deviceConnect/openProject f07c ""
ribbon deviceConnect/exportProject f14d ""
ribbon deviceConnect/saveProject f0c7 ""
ribbon deviceConnect/exitSoft f011 ""

ribbon matrixSwitch/video f03d "" checked
ribbon matrixSwitch/serial+ f287 "+" checked
ribbon matrixSwitch/serial- f287 "-" checked
ribbon matrixSwitch/infrared+ f1eb "+" checked
ribbon matrixSwitch/infrared- f1eb "-" checked
ribbon matrixSwitch/serialInfrared f0ec "" checked
ribbon matrixSwitch/all f009 "" checked
ribbon matrixSwitch/previewSwitch f06e ""
ribbon matrixSwitch/matrixPlanPoll f01e ""
ribbon matrixSwitch/pre-switchSettings f1de ""
ribbon matrixSwitch/globalPartitionSettings f0e8 ""

ribbon videoSplice/splice f00a ""
ribbon videoSplice/screenMap f279 ""
ribbon videoSplice/screenResolution f108 ""
ribbon videoSplice/planPoll f021 ""
ribbon videoSplice/spliceCaption f031 ""
# screenWall.png and its variants are drawn by draw_images_shell.sh.

ribbon tools/edid f2db ""
ribbon tools/centerCtrl f11b ""
ribbon tools/commandMonitor f120 ""

ribbon systemSettings/userManage f0c0 ""
ribbon systemSettings/centerCtrlProperty f085 ""
ribbon systemSettings/firmwareUpdate f0ee ""
ribbon systemSettings/exportStatus f080 ""
ribbon systemSettings/ipSettings f0ac ""
ribbon systemSettings/charSettings f034 ""
ribbon systemSettings/titleSettings f1dc ""
ribbon systemSettings/changeUser f2bd ""

ribbon help/about f05a ""
ribbon help/help f059 ""

# Title-bar buttons, 20 x 18: normal, hover and pressed.
titlebutton() {
    local name=$1 code=$2 hoverbg=$3
    local dir="$ROOT/images/window"
    mkdir -p "$dir"
    $C -size 20x18 xc:none -font "$FA" -pointsize 12 -fill '#f0f0f0' -gravity center \
       -annotate +0+0 "$(glyph "$code")" "$dir/$name.png"
    $C -size 20x18 xc:"$hoverbg" -font "$FA" -pointsize 12 -fill white -gravity center \
       -annotate +0+0 "$(glyph "$code")" "$dir/$name-hover.png"
    $C -size 20x18 xc:'#1174b6' -font "$FA" -pointsize 12 -fill '#d0d0d0' -gravity center \
       -annotate +0+1 "$(glyph "$code")" "$dir/$name-press.png"
}
titlebutton window-min f2d1 '#444444'
titlebutton window-restore f2d2 '#444444'
titlebutton window-full f065 '#444444'
titlebutton window-close f00d '#d9534f'
# The window's logo in the title bar, and the program icon.
$C -size 20x20 xc:none -fill '#1174b6' -draw 'roundrectangle 0,0 19,19 4,4' \
   -font "$FA" -pointsize 13 -fill white -gravity center -annotate +0+0 "$(glyph f26c)" \
   "$ROOT/images/window/QuorvaneOEM.png"
$C -size 32x32 xc:none -fill '#1174b6' -draw 'roundrectangle 0,0 31,31 6,6' \
   -font "$FA" -pointsize 20 -fill white -gravity center -annotate +0+0 "$(glyph f26c)" \
   "$ROOT/olvenorOEM.ico"

# Input-tree panel: the one-pixel separator and the Refresh button's icon.
mkdir -p "$ROOT/images/buttons"
$C -size 200x1 xc:'#aaaba6' "$ROOT/images/spacing.png"
icon "$ROOT/images/buttons/iconRefresh.png" 18 '#f0f0f0' none f021
icon "$ROOT/images/buttons/iconRefresh_hover.png" 18 '#77d6f3' none f021
# The drawers' Save buttons.
icon "$ROOT/images/buttons/iconSave.png" 16 '#f0f0f0' none f0c7

# Separator between the groups of the Switch page.
$C -size 10x47 xc:none -fill '#6a6a6a' -draw 'rectangle 4,0 4,46' -fill '#2a2a2a' \
   -draw 'rectangle 5,0 5,46' "$ROOT/images/lineBetween.png"

# Side-panel button: fold (arrow right) and unfold (arrow left).
$C -size 12x24 xc:none -font "$FA" -pointsize 20 -fill white -gravity center \
   -annotate +0+0 "$(glyph f105)" "$ROOT/images/hideplan.png"
$C -size 12x24 xc:none -font "$FA" -pointsize 20 -fill white -gravity center \
   -annotate +0+0 "$(glyph f104)" "$ROOT/images/showplan.png"
# Preview area fold button.
$C -size 15x11 xc:none -font "$FA" -pointsize 12 -fill white -gravity center \
   -annotate +0+0 "$(glyph f107)" "$ROOT/images/hidevideo.png"

# Preview pager, 45 x 148: default, disabled, hover and pressed.
pager() {
    local name=$1 code=$2 bg=$3 fg=$4
    mkdir -p "$ROOT/images/videopreview"
    $C -size 45x148 xc:"$bg" -font "$FA" -pointsize 30 -fill "$fg" -gravity north \
       -annotate +0+30 "$(glyph "$code")" "$ROOT/images/videopreview/$name.png"
}
pager previewDefault f053 '#d6e6f4' '#1174b6'
pager previewDefault_hover f053 '#bcd6ee' '#0b5a8e'
pager previewDefault_pressed f053 '#8fb8de' '#063d61'
pager preview f053 '#e8e8e8' '#a0a0a0'
pager nextDefault f054 '#d6e6f4' '#1174b6'
pager nextDefault_hover f054 '#bcd6ee' '#0b5a8e'
pager nextDefault_pressed f054 '#8fb8de' '#063d61'
pager next f054 '#e8e8e8' '#a0a0a0'
