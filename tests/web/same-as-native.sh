#!/usr/bin/env bash
# Runs the native program and the WebAssembly one (under node) on the same cases and fails unless
# their state dumps are the same bytes and their screenshots the same pictures.
#   tests/web/same-as-native.sh NATIVE_PROGRAM WEB_PROGRAM.js
set -euo pipefail
here=$(dirname "$0")
native=$1
web=$2
node=${NODE:-node}
if [[ ! -x $native ]]; then
  echo "$native: no native program to compare with (build the default preset first)" >&2
  exit 2
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cases=(
  # the deal and the first-card offer, with a screenshot
  "deal|--seed 7 --seconds 8 --after 6"
  # an upright phone's layout
  "upright|--seed 3 --size 720x1280 --seconds 5 --after 4"
  # thirty hands across match ends: every move, score, menu press and sound of them
  "hands|--seed 5 --autoplay greedy --hands 30"
)

failed=0
for entry in "${cases[@]}"; do
  name=${entry%%|*}
  read -r -a args <<<"${entry#*|}"
  for side in native web; do
    out=(--headless "${args[@]}" --dump-state "$work/$name-$side.json")
    [[ " ${args[*]} " == *" --after "* ]] && out+=(--screenshot "$work/$name-$side.png")
    if [[ $side == native ]]; then
      "$native" "${out[@]}"
    else
      "$node" "$web" "${out[@]}"
    fi
  done
  if cmp -s "$work/$name-native.json" "$work/$name-web.json"; then
    echo "$name: the same state"
  else
    echo "$name: the state differs between native and WebAssembly" >&2
    diff "$work/$name-native.json" "$work/$name-web.json" | head -20 >&2
    failed=1
  fi
  [[ -f $work/$name-native.png ]] || continue
  if cmp -s "$work/$name-native.png" "$work/$name-web.png"; then
    echo "$name: the same screenshot"
  # The two C libraries' cos and exp may round the last bit apart (glibc against emscripten's
  # musl): an animated glow's blend then moves a value by one level here and there.
  elif ! "$here/png-difference.py" "$work/$name-native.png" "$work/$name-web.png" 1 0.0005; then
    echo "$name: the screenshots differ between native and WebAssembly" >&2
    failed=1
  fi
done
exit $failed
