#!/usr/bin/env bash
# Checks that the subsystems under src/ include each other in one order, so no two of them can
# depend on each other. Every `#include "subsystem/layer/..."` line is read; the build fails, naming
# the file and the line, on an include
#   - of a subsystem placed above the including one (that is the arrow that would close a loop),
#   - of a layer above the including file's own (kernels < model < widgets < the programs),
#   - of a subsystem the order does not name (a new folder must be given its place here).
# Usage: check-include-order.sh [SRC_DIR]   (default: the repository's src/)
set -euo pipefail

src=${1:-"$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/src"}
shown=${1:-src}
if [[ ! -d "$src" ]]; then
    echo "check-include-order: no such folder: $src" >&2
    exit 2
fi

# Bottom to top. Subsystems on one line are at the same height and may not include each other.
# Keep README.md ("Where things are") in step with this list.
order=(
    "platform"   # files, pictures, settings, dialogs, command tables: below everything
    "raster"     # the pixel buffer and the drawing primitives effects and generators share
    "effects"    # the pixel effects and their table
    "generators" # gradients, patterns, borders, textures, and their dialogs
    "workspace"  # the cover's document: page, objects, undo
    "text"       # the Object Editor's text lines, their drawing and the Text Editor
    "project"    # project files
    "output"     # composition: page renderer, sheets, PDF, checks, printing
    "page"       # the cover page's window: page widget, rulers, handles, object popup
    "editor"     # the Object Editor: its document and its window
    "app cli tools"
)

declare -A height=()
for i in "${!order[@]}"; do
    for name in ${order[$i]}; do
        height[$name]=$i
    done
done
heights=""
for name in "${!height[@]}"; do
    heights+="$name=${height[$name]} "
done

cd "$src"
files=$(find . -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.inc' \) | sed 's#^\./##' | sort)
if [[ -z "$files" ]]; then
    echo "check-include-order: no sources under $src" >&2
    exit 2
fi

# shellcheck disable=SC2086
awk -v heights="$heights" -v src="$shown" '
    BEGIN {
        n = split(heights, pairs, " ")
        for (i = 1; i <= n; ++i) {
            split(pairs[i], kv, "=")
            height[kv[1]] = kv[2]
        }
        layer["kernels"] = 1; layer["model"] = 2; layer["widgets"] = 3
        bad = 0
    }
    function layerOf(path,    parts, k) {
        k = split(path, parts, "/")
        return (k >= 3 && (parts[2] in layer)) ? layer[parts[2]] : 4
    }
    FNR == 1 {
        split(FILENAME, parts, "/")
        from = parts[1]
        fromLayer = layerOf(FILENAME)
        if (!(from in height)) {
            printf "%s/%s: subsystem \"%s\" has no place in the include order\n", src, FILENAME, from
            bad = 1
        }
    }
    /^[ \t]*#[ \t]*include[ \t]*"[a-z_]+\// {
        line = $0
        sub(/^[^"]*"/, "", line)
        sub(/".*$/, "", line)
        split(line, target, "/")
        to = target[1]
        where = sprintf("%s/%s:%d", src, FILENAME, FNR)
        if (!(to in height)) {
            printf "%s: includes \"%s\": subsystem \"%s\" has no place in the include order\n", where, line, to
            bad = 1
        } else if (to != from && (from in height) && height[to] >= height[from]) {
            printf "%s: includes \"%s\": %s may not include %s (%s)\n", where, line, from, to,
                   height[to] == height[from] ? "they stand side by side" : to " lies above it"
            bad = 1
        } else if (layerOf(line) > fromLayer) {
            printf "%s: includes \"%s\": a %s file may not include a higher layer\n", where, line,
                   fromLayer == 1 ? "kernels" : (fromLayer == 2 ? "model" : "widgets")
            bad = 1
        }
    }
    END { exit bad }
' $files && echo "Include order: $(echo "$files" | wc -l) files, no include against the order."
