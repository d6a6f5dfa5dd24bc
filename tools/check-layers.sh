#!/usr/bin/env bash
# The folders' layering: a product folder includes only its own layer and the
# layers below it, no product source outside the shell includes it (only the
# programs start it) and none includes a test fixture or other test-only
# header. A source in a folder of no layer is told at its first include, so
# that a new folder gets its place in the order. Prints each offence as
# file:line and exits 1; exits 0 when there is none. The tree checked is the
# repository, or the folder given.
set -uo pipefail

root=${1:-"$(cd "$(dirname "$0")/.." && pwd)"}
if [[ ! -d $root ]]; then
  echo "check-layers: no folder $root" >&2
  exit 2
fi

# From the bottom up. A file belongs to the deepest of these that holds it.
layers=(platform framework data printing reportprinter updater shell
        books masters finalaccounts documents printing/bills gst/sales gst/eway vouchers reports gst/monthly gst/annual partners shares industry flexreports apps)
declare -A rank
for i in "${!layers[@]}"; do rank[${layers[$i]}]=$i; done

# The layer of a path relative to the root, into REPLY; empty when it is in none.
declare -A layer_cache
layer_of() {
  local path=$1 l
  if [[ ! -v layer_cache[$path] ]]; then
    REPLY=""
    for l in "${layers[@]}"; do
      if [[ $path == "$l"/* && ${#l} -gt ${#REPLY} ]]; then REPLY=$l; fi
    done
    layer_cache[$path]=$REPLY
  fi
  REPLY=${layer_cache[$path]}
}

# Tests and the headers only tests include.
is_test_code() {
  [[ $1 == *Test.cpp || $1 == *TestMain.cpp || $1 == *Fixture.h || $1 == *TestSupport.h ]]
}

roots=()
for l in "${layers[@]}"; do
  top=${l%%/*}
  [[ -d $root/$top && ! " ${roots[*]} " == *" $root/$top "* ]] && roots+=("$root/$top")
done
if [[ ${#roots[@]} -eq 0 ]]; then
  echo "check-layers: no product folder in $root" >&2
  exit 2
fi

declare -A unplaced
offences=0
while IFS= read -r hit; do
  file=${hit%%:*}
  rest=${hit#*:}
  line=${rest%%:*}
  text=${rest#*:}
  rel=${file#"$root"/}
  is_test_code "$rel" && continue
  layer_of "$rel"
  from=$REPLY
  if [[ -z $from ]]; then
    if [[ ! -v unplaced[$rel] ]]; then
      unplaced[$rel]=1
      echo "$rel:$line: in a folder of no layer"
      offences=$((offences + 1))
    fi
    continue
  fi
  [[ $text =~ \#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]] || continue
  target=${BASH_REMATCH[1]}
  why=""
  if is_test_code "$target" || [[ $target == testsupport/* ]]; then
    why="includes test code $target"
  else
    layer_of "$target"
    to=$REPLY
    if [[ -n $to ]]; then
      if [[ $to == shell && $from != shell && $from != apps ]]; then
        why="includes the shell: $target"
      elif (( rank[$to] > rank[$from] )); then
        why="$from/ includes $target of $to/, a layer above it"
      fi
    fi
  fi
  if [[ -n $why ]]; then
    echo "$rel:$line: $why"
    offences=$((offences + 1))
  fi
done < <(grep -rnE --include='*.cpp' --include='*.h' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "${roots[@]}" | sort -t: -k1,1 -k2,2n)

if (( offences > 0 )); then
  echo "check-layers: $offences include(s) break the layering" >&2
  exit 1
fi
exit 0
