#!/usr/bin/env bash
# Fails when a source file includes a header of a layer above its own.
# The order is read from the "layers" block of docs/ARCHITECTURE.md: one
# folder a line, bottom first. tools, tests and bench sit on top and may
# include anything; blendlib includes only itself. Any other top-level
# folder holding sources must be named in the block.
set -euo pipefail
cd "$(dirname "$0")/.."

layers=$(awk '/^```layers$/ {on = 1; next} /^```$/ {on = 0} on && NF {print $1}' docs/ARCHITECTURE.md)
if [[ -z $layers ]]; then
    echo "check-layers: no layers block in docs/ARCHITECTURE.md" >&2
    exit 2
fi
status=0
for folder in */; do
    folder=${folder%/}
    case " $(echo $layers) blendlib tools tests bench build build-asan build-fuzz " in *" $folder "*) continue ;; esac
    if [[ -n $(find "$folder" -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.c' -o -name '*.hpp' \) -print -quit) ]]; then
        echo "check-layers: $folder/ holds sources but is no layer of docs/ARCHITECTURE.md"
        status=1
    fi
done

# Every include line of every file in the layers, judged by the folder of
# the header it names ("../x/y.h" resolved against the including file).
# shellcheck disable=SC2086
find $layers blendlib -type f -print0 | xargs -0 grep -nHE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' |
    awk -v order="$layers" '
        BEGIN { n = split(order, names, "\n"); for (i = 1; i <= n; i++) rank[names[i]] = i }
        {
            split($0, parts, ":"); file = parts[1]; line = parts[2]
            name = $0; sub(/^[^<"]*[<"]/, "", name); sub(/[>"].*$/, "", name)
            if (name ~ /^\.\.?\//) {
                dir = file; sub(/\/[^\/]*$/, "", dir); name = dir "/" name
                while (name ~ /(^|\/)[^\/]+\/\.\.\//) sub(/[^\/]+\/\.\.\//, "", name)
                gsub(/\/\.\//, "/", name)
            }
            if (name !~ /\//) next
            target = name; sub(/\/.*/, "", target)
            own = file; sub(/\/.*/, "", own)
            if (target == own) next
            if (own == "blendlib") {
                if (target in rank) { print file ":" line ": blendlib/ may not include " target "/"; bad = 1 }
            } else if (target in rank && rank[target] > rank[own]) {
                print file ":" line ": " own "/ may not include " target "/ (a layer above it)"; bad = 1
            } else if (target == "tools" || target == "tests" || target == "bench" || target == "blendlib") {
                print file ":" line ": " own "/ may not include " target "/"; bad = 1
            }
        }
        END { exit bad }' || status=1
if ((status == 0)); then echo "check-layers: $(echo $layers): every include goes down"; fi
exit $status
