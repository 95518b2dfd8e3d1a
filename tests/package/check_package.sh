#!/bin/sh
# Checks the built package: lintian, desktop-file-validate and appstreamcli report nothing, and the
# unpacked files are where Debian's games layout puts them, in the form Debian wants.
#   check_package.sh PACKAGE.deb README.md
set -u
deb=$1
readme=$2
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# lintian at its most particular has nothing to say: no error, warning, note or pedantic remark.
lintian_out=$(lintian -I --pedantic "$deb" 2>&1)
echo "lintian:"; echo "$lintian_out" | sed 's/^/  /'
echo "$lintian_out" | grep -E '^[A-Z]: ' >/dev/null && fail "lintian reports tags"

root=$(mktemp -d)
trap 'rm -rf "$root" "$root.found" "$root.expected" "$root.diff"' EXIT
dpkg -x "$deb" "$root" || fail "dpkg -x"

id=ru.sharoryad.sharoryad
desktop=$root/usr/share/applications/$id.desktop
out=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: exit $?"
[ -z "$out" ] || fail "desktop-file-validate: $out"
out=$(appstreamcli validate-tree --no-net --pedantic "$root" 2>&1) || fail "appstreamcli validate-tree: exit $?"
echo "$out" | grep -E '^[EW]:' >/dev/null && fail "appstreamcli: $out"

# The files of the package, with their modes.
expected="755 usr/games/sharoryad
644 usr/share/games/sharoryad/intro.mp3
644 usr/share/games/sharoryad/music.mp3
644 usr/share/games/sharoryad/beep.wav
644 usr/share/games/sharoryad/zap.wav
644 usr/share/applications/$id.desktop
644 usr/share/metainfo/$id.metainfo.xml
644 usr/share/icons/hicolor/16x16/apps/$id.png
644 usr/share/icons/hicolor/32x32/apps/$id.png
644 usr/share/icons/hicolor/48x48/apps/$id.png
644 usr/share/icons/hicolor/64x64/apps/$id.png
644 usr/share/icons/hicolor/128x128/apps/$id.png
644 usr/share/icons/hicolor/256x256/apps/$id.png
644 usr/share/man/man6/sharoryad.6.gz
644 usr/share/doc/sharoryad/copyright
644 usr/share/doc/sharoryad/changelog.gz
644 usr/share/lintian/overrides/sharoryad"
(cd "$root" && find . -type f -printf '%m %P\n' | sort) >"$root.found"
echo "$expected" | sort >"$root.expected"
diff "$root.expected" "$root.found" >"$root.diff" || fail "files differ from the layout (- expected, + found):
$(cat "$root.diff")"
odd_dirs=$(cd "$root" && find . -mindepth 1 -type d ! -perm 755)
[ -z "$odd_dirs" ] || fail "folders not 0755: $odd_dirs"

# The program: stripped, and no library search path of its own.
exe=$root/usr/games/sharoryad
file -b "$exe" | grep -q ', stripped' || fail "the program is not stripped: $(file -b "$exe")"
readelf -d "$exe" | grep -E 'RPATH|RUNPATH' && fail "the program carries a library search path"
readelf -SW "$exe" | grep -E '\.comment|\.debug' && fail "the program keeps compiler notes or debug sections"
# Built the way Debian hardens its programs: relocations read-only after start and the stack
# protector in use. (Fortified functions leave no mark where no call needs a check at run time.)
readelf -lW "$exe" | grep -q 'GNU_RELRO' || fail "the program has no read-only relocations"
readelf -dW "$exe" | grep -Eq 'BIND_NOW|FLAGS_1.* NOW' || fail "the program does not bind its symbols at start"
readelf --dyn-syms -W "$exe" | grep -q ' __stack_chk_fail' || fail "the program has no stack protector"

# Compressed documents carry no name and no time stamp, so that a rebuild gives the same bytes.
for gz in usr/share/man/man6/sharoryad.6.gz usr/share/doc/sharoryad/changelog.gz; do
  stamp=$(od -An -tx1 -j3 -N5 "$root/$gz" | tr -d ' \n')
  [ "$stamp" = "0000000000" ] || fail "$gz has a name or time stamp (header $stamp)"
done
man_warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$root/usr/share/man/man6/sharoryad.6.gz" 2>&1 >/dev/null)
[ -z "$man_warnings" ] || fail "man reports: $man_warnings"
# A hyphen put in by the formatter would split a file name such as music.mp3 or ~/.local/share.
for width in 60 70 80 90 100 120; do
  broken=$(LC_ALL=C.UTF-8 MANWIDTH=$width man -E UTF-8 -l "$root/usr/share/man/man6/sharoryad.6.gz" 2>/dev/null | grep -n '‐')
  [ -z "$broken" ] || fail "the manual hyphenates words at $width columns: $broken"
done

# One summary of the game wherever someone first meets it: the desktop's tooltip, the software
# centre, the manual's NAME line, the package manager and the README.
metainfo=$root/usr/share/metainfo/$id.metainfo.xml
summary=$(sed -n 's/^Comment=//p' "$desktop")
[ -n "$summary" ] || fail "the desktop entry has no comment"
same_summary() {
  [ "$2" = "$summary" ] || fail "the $1 says \"$2\", the desktop entry \"$summary\""
}
same_summary "AppStream summary" "$(sed -n 's:^ *<summary>\(.*\)</summary>$:\1:p' "$metainfo")"
same_summary "manual's NAME line" "$(zcat "$root/usr/share/man/man6/sharoryad.6.gz" | sed -n '/^\.SH NAME$/{n;s/^sharoryad \\- //p;}')"
same_summary "package synopsis" "$(dpkg-deb -f "$deb" Description | head -n 1)"
same_summary "README's first line" "$(sed '1d;/^$/d' "$readme" | head -n 1)"
summary_ru=$(sed -n 's/^Comment\[ru\]=//p' "$desktop")
[ "$(sed -n 's:^ *<summary xml\:lang="ru">\(.*\)</summary>$:\1:p' "$metainfo")" = "$summary_ru" ] \
  || fail "the Russian AppStream summary is not the desktop entry's Russian comment \"$summary_ru\""

# The desktop entry starts the installed program by its full path and names the icons the package has.
grep -qx "Exec=/usr/games/sharoryad" "$desktop" || fail "Exec is not /usr/games/sharoryad"
grep -qx "Icon=$id" "$desktop" || fail "Icon is not $id"
grep -qx "Categories=Game;LogicGame;" "$desktop" || fail "Categories"
# X11 desktops tie the window to this entry by its class, which Qt takes from the program name.
grep -qx "StartupWMClass=sharoryad" "$desktop" || fail "StartupWMClass is not the window class"
grep -q '^Name\[ru\]=Шароряд$' "$desktop" || fail "no Russian name"
grep -q '^Comment\[ru\]=' "$desktop" || fail "no Russian comment"
for size in 16 32 48 64 128 256; do
  got=$(identify -format '%wx%h' "$root/usr/share/icons/hicolor/${size}x${size}/apps/$id.png" 2>&1)
  [ "$got" = "${size}x${size}" ] || fail "icon in ${size}x${size} is $got"
done
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$root/usr/share/metainfo/$id.metainfo.xml" \
  || fail "the metainfo does not launch $id.desktop"

control=$(dpkg-deb -f "$deb" Package Version Section Depends Suggests)
echo "$control" | grep -qx 'Section: games' || fail "section is not games"
echo "$control" | grep -q 'libqt6widgets6' || fail "dpkg-shlibdeps found no Qt dependency: $control"
# The audio libraries are opened at run time, so only the package's own list can name them; the
# mixer library with its decoders and synthesizers is not among them.
echo "$control" | grep -q 'libsdl2-2.0-0' || fail "the audio output library is not a dependency: $control"
echo "$control" | grep -q 'libmpg123-0' || fail "the MP3 decoder is not a dependency: $control"
echo "$control" | grep -q 'libsdl2-mixer' && fail "the mixer library is still a dependency: $control"
# The about box's mail link opens through xdg-open.
echo "$control" | grep -Eq '^Suggests:.*\bxdg-utils\b' || fail "xdg-utils is not suggested: $control"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "package checks passed"
