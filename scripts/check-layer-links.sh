#!/usr/bin/env bash
# Fails when a layer's static library needs a symbol that only a library of
# a higher layer defines: a call that goes up without an include (a
# function declared locally, a type reached by its mangled name).
# Usage: scripts/check-layer-links.sh BUILD_DIR
set -euo pipefail
build=${1:?usage: check-layer-links.sh BUILD_DIR}
cd "$(dirname "$0")/.."
layers=$(awk '/^```layers$/ {on = 1; next} /^```$/ {on = 0} on && NF {print $1}' docs/ARCHITECTURE.md)

rank=0
for layer in $layers; do
    rank=$((rank + 1))
    lib=$(find "$build" -maxdepth 2 -name "libkalmira_$layer.a" -print -quit)
    [[ -n $lib ]] || { echo "check-layer-links: no libkalmira_$layer.a under $build" >&2; exit 2; }
    # rank layer D|U symbol
    nm -g --defined-only "$lib" 2>/dev/null | awk -v r=$rank -v l="$layer" 'NF == 3 {print r, l, "D", $3}'
    nm -g --undefined-only "$lib" 2>/dev/null | awk -v r=$rank -v l="$layer" 'NF >= 2 {print r, l, "U", $NF}'
done | awk '
    $3 == "D" { if (!($4 in lowest) || $1 < lowest[$4]) { lowest[$4] = $1; owner[$4] = $2 }; next }
    { need[NR] = $0 }
    END {
        for (i in need) {
            split(need[i], f, " ")
            if ((f[4] in lowest) && lowest[f[4]] > f[1] && !seen[f[2] " " owner[f[4]] " " f[4]]++) {
                print f[2] " needs " f[4] " of " owner[f[4]] " (a layer above it)"; bad = 1
            }
        }
        exit bad
    }' | c++filt
status=${PIPESTATUS[1]}
if ((status == 0)); then echo "check-layer-links: every layer links only the layers below it"; fi
exit "$status"
