#!/bin/sh
# A few matches of the coach (against levels 1 and 10, with few samples a decision) and of greedy
# against the expert, each on one job and on two (the expert's one block plays on one all the
# same, so its run is repeated): the tables must be the same, with a well-formed row for each
# opponent played, and the header must name the run.
set -eu
simulate=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
row='+[0-9]+ +[0-9]+ +[0-9]+\.[0-9]% +[0-9. ]+% - +[0-9.]+% +[-+][0-9]+\.[0-9]{2} +[0-9]+\.[0-9]{2} +[0-9]+\.[0-9]{2}$'
check() {
  name=$1
  rows=$2
  shift 2
  "$simulate" "$@" --jobs 1 >"$out/$name.one"
  "$simulate" "$@" --jobs 2 >"$out/$name.two"
  cat "$out/$name.one"
  cmp "$out/$name.one" "$out/$name.two"
  grep -qE '^opponent +level +matches +hands +win rate +95% interval +avg hand\* +gins/100 +undercuts/100$' "$out/$name.one"
  found=$(grep -cE "^[A-Za-z]+ +([1-9]|10|-) $row" "$out/$name.one")
  test "$found" -eq "$rows" || { echo "$name: expected $rows rows, found $found"; exit 1; }
}
check coach 2 --policy coach --matches 1 --seed 5 --levels 1,10 --samples 4
head -1 "$out/coach.one" | grep -qx 'simulate --policy coach --matches 1 --seed 5 --levels 1,10 --samples 4'
grep -qE "^Rose +1 $row" "$out/coach.one"
grep -qE "^Shawn +10 $row" "$out/coach.one"
check expert 1 --policy greedy --matches 1 --seed 5 --opponent expert
head -1 "$out/expert.one" | grep -qx 'simulate --policy greedy --matches 1 --seed 5 --opponent expert'
grep -qE "^Expert +- $row" "$out/expert.one"
grep -qE "^Expert +- +1 +[0-9]+ " "$out/expert.one"
