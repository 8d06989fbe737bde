#!/usr/bin/env bash
# Runs the native program and the WebAssembly one (under node) on the same cases and fails unless
# their state dumps, and screenshots where a case takes one, are the same bytes.
#   tests/web/same-as-native.sh NATIVE_PROGRAM WEB_PROGRAM.js
set -euo pipefail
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
  for kind in json png; do
    [[ -f $work/$name-native.$kind ]] || continue
    if cmp -s "$work/$name-native.$kind" "$work/$name-web.$kind"; then
      echo "$name: the same $kind"
    else
      echo "$name: the $kind differs between native and WebAssembly" >&2
      failed=1
    fi
  done
done
exit $failed
