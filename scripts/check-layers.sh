#!/usr/bin/env bash
# Fails when a source file includes a header of a layer above its own.
# The order is read from the "layers" block of docs/ARCHITECTURE.md: one
# folder a line, bottom first. Folders outside the order (tools, tests,
# bench) may include anything; blendlib includes only itself.
set -euo pipefail
cd "$(dirname "$0")/.."

layers=$(awk '/^```layers$/ {on = 1; next} /^```$/ {on = 0} on && NF {print $1}' docs/ARCHITECTURE.md)
if [[ -z $layers ]]; then
    echo "check-layers: no layers block in docs/ARCHITECTURE.md" >&2
    exit 2
fi
for folder in $layers blendlib; do
    [[ -d $folder ]] || { echo "check-layers: no folder $folder" >&2; exit 2; }
done

# file:line:#include "folder/..." for every framework file, judged by rank.
# shellcheck disable=SC2086
grep -rnE '^\s*#\s*include "[a-z_]+/' $layers blendlib --include='*.h' --include='*.cpp' --include='*.c' |
    awk -v order="$layers" '
        BEGIN { n = split(order, names, "\n"); for (i = 1; i <= n; i++) rank[names[i]] = i }
        {
            split($0, parts, ":")
            file = parts[1]; line = parts[2]
            split(file, path, "/"); own = path[1]
            match($0, /#[ \t]*include "[a-z_]+\//)
            target = substr($0, RSTART, RLENGTH); sub(/.*"/, "", target); sub(/\/$/, "", target)
            if (target == own) next
            if (own == "blendlib" || !(target in rank)) {
                print file ":" line ": " own "/ may not include " target "/"; bad = 1
            } else if (rank[target] > rank[own]) {
                print file ":" line ": " own "/ may not include " target "/ (a layer above it)"; bad = 1
            }
        }
        END { exit bad }'
echo "check-layers: $(echo $layers): every include goes down"
