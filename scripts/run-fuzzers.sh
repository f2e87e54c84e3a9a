#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a bounded time each, starting
# from the seeds in tests/fuzz/seeds/<target>/ plus a corpus kept in the
# build folder. Fails when a target finds a crash, a leak or a timeout.
#   scripts/run-fuzzers.sh BUILD_DIR SECONDS
set -euo pipefail
build=${1:?build folder}
seconds=${2:-30}
root=$(cd "$(dirname "$0")/.." && pwd)
status=0
for fuzzer in "$build"/fuzz/*_fuzz; do
  [ -x "$fuzzer" ] || continue
  name=$(basename "$fuzzer")
  corpus="$build/fuzz/corpus/$name"
  mkdir -p "$corpus"
  seeds=()
  [ -d "$root/tests/fuzz/seeds/$name" ] && seeds+=("$root/tests/fuzz/seeds/$name")
  [ -d "$build/fuzz/seeds/$name" ] && seeds+=("$build/fuzz/seeds/$name")
  # Inputs long enough for thousands of directory records (tried from the
  # start, not grown slowly), and for the whole scene declaration and
  # nesting far past its limit.
  options=()
  case $name in
    storage_fuzz) options+=(-max_len=65536 -len_control=0) ;;
    declaration_fuzz) options+=(-max_len=81920) ;;
  esac
  echo "-- $name for ${seconds}s"
  if ! "$fuzzer" "$corpus" "${seeds[@]}" "${options[@]}" -max_total_time="$seconds" -rss_limit_mb=1024 -malloc_limit_mb=256 \
      -timeout=10 -print_final_stats=0 -artifact_prefix="$build/fuzz/" 2>"$build/fuzz/$name.log"; then
    tail -40 "$build/fuzz/$name.log" >&2
    echo "FAILED: $name" >&2
    status=1
  else
    grep -E "^(Done|#[0-9]+.*DONE)" "$build/fuzz/$name.log" | tail -1 || true
  fi
done
exit $status
