#!/bin/sh
# Plays one match of level-3 against each opponent on one job and on three: the two tables must be
# the same, with a row for each of the ten opponents.
set -eu
simulate=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$simulate" --policy level-3 --matches 1 --seed 11 --jobs 1 >"$out/one"
"$simulate" --policy level-3 --matches 1 --seed 11 --jobs 3 >"$out/three"
cat "$out/one"
cmp "$out/one" "$out/three"
rows=$(grep -cE '^[A-Za-z]+ +([1-9]|10) +1 +[0-9]+ +(0|100)\.0% +[0-9. ]+% - +[0-9.]+% +[-+][0-9]+\.[0-9]{2} +[0-9]+\.[0-9]{2} +[0-9]+\.[0-9]{2}$' "$out/one")
test "$rows" -eq 10 || { echo "expected 10 opponent rows, found $rows"; exit 1; }
grep -qE '^opponent +level +matches +hands +win rate +95% interval +avg hand\* +gins/100 +undercuts/100$' "$out/one"
