#!/bin/sh
# make lint: every C++ file of the tree formatted as .clang-format says, and every translation unit
# of the build clean under the checks of .clang-tidy.
#
#   sh tools/lint.sh BUILD_FOLDER [JOBS]
#
# The build folder must have been built: its compile database and ninja's dependency lists say how
# each file is compiled and which of the project's headers it reads. A unit whose source, project
# headers, compile command and check list are unchanged since it last passed is not checked again
# (the stamps live in BUILD_FOLDER/lint-passed), so a second run after a small change takes seconds.
#
# The static analyser (the clang-analyzer-* checks) runs on the game's own units only, not on the
# tests' nor the generators' in tools/: three quarters of its time went to test units, whose faults
# the tests themselves and the sanitizer builds find. Every other check of .clang-tidy runs on every
# unit.
set -eu

build=${1:?usage: lint.sh BUILD_FOLDER [JOBS]}
jobs=${2:-$(nproc 2>/dev/null || echo 2)}
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

for tool in clang-format clang-tidy ninja; do
  command -v "$tool" >/dev/null || { echo "lint: $tool is missing (sh tools/install-deps.sh installs it)" >&2; exit 2; }
done
[ -f "$build/compile_commands.json" ] || { echo "lint: build $build first (make build)" >&2; exit 2; }

# The tree's own C++ files: tracked ones in a git checkout, else everything outside build folders.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  sources=$(git ls-files '*.cpp' '*.h')
else
  sources=$(find . -path './build*' -prune -o \( -name '*.cpp' -o -name '*.h' \) -print | sed 's|^\./||' | sort)
fi

echo "== clang-format ($(echo "$sources" | wc -l) files)"
# shellcheck disable=SC2086
clang-format --dry-run --Werror $sources

echo "== clang-tidy"
stamps="$build/lint-passed"
mkdir -p "$stamps"
settings=$( (clang-tidy --version; cat .clang-tidy) | sha256sum | cut -c1-64)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# For every object ninja built from one of our sources: the source, then the project files it read
# (paths relative to the build folder; system headers are left out of the key).
(cd "$build" && ninja -t deps) | awk -v root="$root" -v build="$(cd "$build" && pwd)" '
  # A path as ninja wrote it (relative to the build folder) made absolute.
  function absolute(path,    base) {
    if (path ~ /^\//) return path
    base = build
    while (path ~ /^\.\.\//) { sub(/\/[^\/]*$/, "", base); path = substr(path, 4) }
    sub(/^\.\//, "", path)
    return base "/" path
  }
  /^[^ ]/ { source = ""; next }
  /^    / {
    path = absolute($1)
    if (index(path, root "/") != 1 || index(path, build "/") == 1) next
    if (source == "") {
      if (path !~ /\.cpp$/) { source = "-"; next }
      source = substr(path, length(root) + 2)
      if (seen[source]++) { source = "-"; next }
      print "unit " source
    } else if (source != "-") {
      print "dep " source " " substr(path, length(root) + 2)
    }
  }' >"$work/deps"

# One key per unit from everything that can change what clang-tidy says about it, and the checks it
# gets on top of .clang-tidy's list.
grep '^unit ' "$work/deps" | cut -d' ' -f2 | while read -r unit; do
  case $unit in
    tests/* | tools/* | bench/*) checks='--checks=-clang-analyzer-*' ;;
    *) checks='--checks=' ;;
  esac
  key=$( (echo "$settings $checks"; grep -F "$unit" "$build/compile_commands.json" | grep '"command"' | sed "s|$root||g";
          grep "^dep $unit " "$work/deps" | cut -d' ' -f3 | sort -u | xargs -r cat; cat "$unit") |
        sha256sum | cut -c1-64)
  [ -f "$stamps/$key" ] || echo "$unit $key $checks"
done >"$work/todo"

total=$(grep -c '^unit ' "$work/deps" || true)
pending=$(wc -l <"$work/todo")
echo "$total units, $pending to check"
[ "$pending" -eq 0 ] && exit 0

# Each unit on its own, in parallel; its report is printed only when it has something to say.
status=0
xargs -P "$jobs" -L 1 sh -c '
  unit=$1; key=$2; checks=$3
  if clang-tidy -p "'"$build"'" --quiet "$checks" "$unit" >"'"$work"'/$key.log" 2>&1; then
    touch "'"$stamps"'/$key"
  else
    cat "'"$work"'/$key.log"; exit 1
  fi' lint <"$work/todo" || status=1
[ "$status" -eq 0 ] || echo "lint: clang-tidy found problems (see above)" >&2
exit $status
