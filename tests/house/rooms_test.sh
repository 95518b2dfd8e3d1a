#!/bin/sh
# Every room of the game includes only the rooms below it, and the rooms that hold the rules, the
# files and the sound include nothing of Qt; the tests of one room share helpers with another's
# only through tests/support. A new arrow is a decision: make it here and in the
# architecture guide, with its reason, or not at all.
set -eu
root=${1:?usage: rooms_test.sh SOURCE_ROOT}
cd "$root"

# room: the rooms its files may include besides itself.
allowed() {
  case $1 in
    engine | files) echo "" ;;
    settings | records | audio) echo "files" ;;
    session) echo "engine records settings files" ;;
    view) echo "engine" ;;
    dialogs) echo "view records" ;;
    app) echo "session dialogs view audio files settings engine" ;;
  esac
}
without_qt="engine files settings records audio session"

status=0
for room in engine files settings records audio session view dialogs app; do
  for file in "$room"/*.h "$room"/*.cpp; do
    [ -e "$file" ] || continue
    for used in $(sed -n 's|^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([a-z_]*\)/.*|\1|p' "$file" | sort -u); do
      [ "$used" = "$room" ] && continue
      case " $(allowed "$room") " in
        *" $used "*) ;;
        *) echo "$file includes $used/, which $room may not use"; status=1 ;;
      esac
    done
    case " $without_qt " in
      *" $room "*)
        if grep -Eq '^[[:space:]]*#[[:space:]]*include[[:space:]]*<Q' "$file"; then
          echo "$file includes Qt, which $room must do without"; status=1
        fi ;;
    esac
  done
done
# A test includes the helpers of its own room's tests and the shared ones in tests/support, never
# another room's: what two rooms' tests share belongs in tests/support.
for folder in tests/*/; do
  room=$(basename "$folder")
  [ "$room" = support ] && continue
  for file in "$folder"*.h "$folder"*.cpp; do
    [ -e "$file" ] || continue
    for used in $(sed -n 's|^[[:space:]]*#[[:space:]]*include[[:space:]]*"tests/\([a-z_]*\)/.*|\1|p' "$file" | sort -u); do
      case $used in
        "$room" | support) ;;
        *) echo "$file includes tests/$used/; shared test helpers live in tests/support"; status=1 ;;
      esac
    done
  done
done
exit $status
