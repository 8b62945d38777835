#!/usr/bin/env bash
# Whole-process comparison: zelvo-cli fx against ImageMagick and GraphicsMagick on a
# 12-megapixel 24-bit bitmap, side by side in one run, plus a plain cp of the file as the floor.
# Needs a Release build of zelvo-cli and, for the comparison, the packages imagemagick and
# graphicsmagick (measurement only; the project does not depend on them).
#
#   bash bench/compare-cli.sh [path/to/zelvo-cli] [runs]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cli=${1:-$root/build-release/zelvo-cli}
runs=${2:-5}
# ImageMagick's own binary: a "convert" earlier in PATH may be a wrapper script whose start-up
# would be counted against ImageMagick.
im_convert=${IM_CONVERT:-$( [ -x /usr/bin/convert-im6.q16 ] && echo /usr/bin/convert-im6.q16 || echo convert)}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A 4000 x 3000 photo-like picture (gradients and noise), as a 24-bit BMP.
python3 - "$work/in.bmp" <<'PY'
import struct, sys, random
w, h = 4000, 3000
stride = (w * 3 + 3) // 4 * 4
random.seed(7)
noise = bytes(random.getrandbits(8) & 15 for _ in range(stride))
rows = []
for y in range(h):
    g = y * 255 // h
    row = bytearray(stride)
    for x in range(0, w * 3, 3):
        row[x] = (x // 3 * 255 // w) ^ noise[x]
        row[x + 1] = g ^ noise[x + 1]
        row[x + 2] = (x // 12 + y // 4) & 255
    rows.append(bytes(row))
size = 54 + stride * h
header = b"BM" + struct.pack("<IHHI", size, 0, 0, 54)
info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, stride * h, 3780, 3780, 0, 0)
with open(sys.argv[1], "wb") as f:
    f.write(header + info + b"".join(rows))
PY

best() { # best wall time in ms of running "$@" $runs times
    local best_ms=999999 start end ms
    for _ in $(seq "$runs"); do
        start=$(date +%s%N)
        "$@" >/dev/null 2>&1
        end=$(date +%s%N)
        ms=$(( (end - start) / 1000000 ))
        (( ms < best_ms )) && best_ms=$ms
    done
    echo "$best_ms"
}

printf '%-34s %8s\n' "command (best of $runs)" "ms"
cp_ms=$(best cp "$work/in.bmp" "$work/cp.bmp")
printf '%-34s %8d\n' "cp" "$cp_ms"
declare -A zelvo=(
    [invert]="--effect 32" [greyscale]="--effect 36" [blur]="--effect 9"
    [floyd-steinberg]="--effect 17" [flip]="--flip-y"
)
declare -A magick=(
    [invert]="-negate" [greyscale]="-colorspace Gray -type TrueColor" [blur]="-blur 1x1"
    [floyd-steinberg]="-colorspace Gray -dither FloydSteinberg -monochrome -type TrueColor" [flip]="-flip"
)
for name in invert greyscale blur floyd-steinberg flip; do
    # shellcheck disable=SC2086
    z=$(best "$cli" fx ${zelvo[$name]} "$work/in.bmp" "$work/z.bmp")
    im=-1; gm=-1
    if command -v "$im_convert" >/dev/null && "$im_convert" -version 2>/dev/null | grep -q ImageMagick; then
        # shellcheck disable=SC2086
        im=$(best "$im_convert" "$work/in.bmp" ${magick[$name]} "BMP3:$work/im.bmp")
    fi
    if command -v gm >/dev/null; then
        # shellcheck disable=SC2086
        gm=$(best gm convert "$work/in.bmp" ${magick[$name]} "BMP3:$work/gm.bmp")
    fi
    printf '%-34s %8d   imagemagick %6d   graphicsmagick %6d   x cp %5.1f\n' \
        "zelvo-cli fx $name" "$z" "$im" "$gm" "$(echo "scale=1; $z / ($cp_ms + 0.0001)" | bc)"
done
# Peak memory of one run, against the 48 MB pixel buffer.
/usr/bin/time -f "zelvo-cli fx blur peak RSS: %M KiB" "$cli" fx --effect 9 "$work/in.bmp" "$work/z.bmp"
/usr/bin/time -f "zelvo-cli fx invert peak RSS: %M KiB" "$cli" fx --effect 32 "$work/in.bmp" "$work/z.bmp"
