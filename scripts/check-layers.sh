#!/usr/bin/env bash
# Fails when a source file includes a header of a higher layer. The core's
# layers, lowest first: model, settings, entry (the computation), files (which
# runs the computation to roll last year's return forward), print, letters,
# tools (the batch work, the calculator, help and outside programs). Above the
# core come the windows: widgets, entry/views, print/views, letters/editor,
# tools/views, shell. varno-cli stands on the core alone.
set -euo pipefail
cd "$(dirname "$0")/.."
layers=(model settings entry files print letters tools widgets entry/views print/views letters/editor tools/views shell)

# The layer of a path under src/: the longest layer name it starts with.
layer_of() {
  local path=$1 best=-1 i
  for i in "${!layers[@]}"; do
    if [[ $path == "${layers[$i]}/"* ]] && ((best < 0 || ${#layers[$i]} > ${#layers[$best]})); then
      best=$i
    fi
  done
  echo "$best"
}

failures=0
while IFS= read -r file; do
  from=${file#src/}
  if [[ $from == cli/* ]]; then
    own=6
  else
    own=$(layer_of "$from")
  fi
  ((own >= 0)) || continue
  while IFS= read -r included; do
    target=$(layer_of "$included")
    if ((target > own)); then
      echo "$file includes $included, from a higher layer" >&2
      failures=1
    fi
  done < <(sed -n 's/^#include "\([^"]*\)".*/\1/p' "$file")
done < <(git ls-files -- 'src/*.cpp' 'src/*.h')
exit "$failures"
