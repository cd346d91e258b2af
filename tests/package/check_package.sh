#!/usr/bin/env bash
# Builds the .deb of a build folder and checks it the way it will be used:
#   check_package.sh BUILD_DIR FIXTURES_DIR WORK_DIR
set -euo pipefail
build=$1 fixtures=$2 work=$3
app=ua.tarvil.Tarvil
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

rm -rf "$work"
mkdir -p "$work"
if ! cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work" >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log" >&2
    exit 1
fi
debs=("$work"/tarvil_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "FAIL: no single tarvil_*.deb in $work" >&2; ls -l "$work" >&2; exit 1; }
deb=${debs[0]}
echo "package: $(basename "$deb") ($(stat -c %s "$deb") bytes)"

# --- Contents: every file where the desktop looks for it, nothing else ---------
dpkg-deb --fsys-tarfile "$deb" | tar -t | sed 's|^\./|/|' | grep -v '/$' | sort >"$work/files"
expected=(
    /usr/bin/tarvil
    /usr/lib/tarvil/tarvil-gui.so
    "/usr/share/tarvil/Шаблон вiдомостi.xlt"
    /usr/share/applications/$app.desktop
    /usr/share/metainfo/$app.metainfo.xml
    /usr/share/mime/packages/tarvil.xml
    /usr/share/icons/hicolor/scalable/apps/$app.svg
    /usr/share/doc/tarvil/README.md
)
sizes=(16 22 24 32 48 64 128 256)
for size in "${sizes[@]}"; do
    expected+=("/usr/share/icons/hicolor/${size}x${size}/apps/$app.png")
done
printf '%s\n' "${expected[@]}" | sort >"$work/expected"
if ! diff -u "$work/expected" "$work/files"; then
    fail "the package's files differ from the expected list (- expected, + packaged)"
fi

dpkg-deb -x "$deb" "$work/root"
root=$work/root
[ -x "$root/usr/bin/tarvil" ] || fail "/usr/bin/tarvil is not executable"
if file -b "$root/usr/bin/tarvil" | grep -q 'not stripped'; then
    fail "/usr/bin/tarvil is not stripped"
fi
for size in "${sizes[@]}"; do
    png=$root/usr/share/icons/hicolor/${size}x${size}/apps/$app.png
    file -b "$png" | grep -q "PNG image data, $size x $size," || fail "$png is not a ${size}x$size PNG: $(file -b "$png")"
done

# --- Control fields ------------------------------------------------------------
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = tarvil ] || fail "Package: $(field Package)"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture: $(field Architecture)"
[[ "$(field Maintainer)" =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] || fail "Maintainer is not 'Name <mail>': $(field Maintainer)"
[ -n "$(field Description)" ] || fail "no Description"
[ "$(field Description | wc -l)" -ge 3 ] || fail "the Description has no long text"
# A quote or semicolon in the CMake text turns into a list separator.
! field Description | grep -q ';' || fail "the Description was mangled: $(field Description | grep ';')"
# The package names of a relation field, one a line, without versions.
names() { field "$1" | tr ',|' '\n\n' | sed 's/(.*)//; s/:any//' | tr -d ' ' | grep -v '^$' || true; }
echo "Depends: $(field Depends)"
# From dpkg-shlibdeps: the package of every library the executable links...
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH 2>/dev/null)
# (the executable and the module it loads for the window and printing).
needed=$(readelf -d "$root/usr/bin/tarvil" "$root/usr/lib/tarvil/tarvil-gui.so" \
             | sed -n 's/.*Shared library: \[\(.*\)\]/\1/p' | sort -u)
[ -n "$needed" ] || fail "readelf found no shared libraries in /usr/bin/tarvil"
for lib in $needed; do
    owner=$(dpkg -S "*/$lib" 2>/dev/null \
                | awk -v tail="/$multiarch/$lib" 'substr($0, length($0) - length(tail) + 1) == tail' \
                | head -1 | cut -d: -f1 || true)
    [ -n "$owner" ] || { fail "no package here holds $lib"; continue; }
    names Depends | grep -qxF "$owner" || fail "Depends lacks $owner (for $lib)"
done
for pkg in libqt6core6 libqt6gui6 libqt6widgets6 libzip4; do
    names Depends | grep -qxF "$pkg" || fail "Depends lacks $pkg"
done
# ...and what Qt loads at run time, which no linker sees.
for pkg in qt6-qpa-plugins libqt6svg6 fonts-liberation2; do
    names Depends | grep -qxF "$pkg" || fail "Depends lacks $pkg"
done
# Every package named is a real one: what it depends on is installed on the
# machine that built and ran it; what it recommends is at least known to apt.
for pkg in $(names Depends); do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' \
        || fail "Depends names $pkg, which is not an installed package here"
done
for pkg in $(names Recommends) $(names Suggests); do
    dpkg-query -W "$pkg" >/dev/null 2>&1 || apt-cache show "$pkg" >/dev/null 2>&1 \
        || fail "$pkg is not a package apt knows"
done

# --- Desktop files pass the freedesktop and AppStream checks ---------------------
desktop=$root/usr/share/applications/$app.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$root/usr/share/metainfo/$app.metainfo.xml" || fail "appstreamcli validate"
grep -qx 'Exec=tarvil %f' "$desktop" || fail "the menu entry does not pass the file: $(grep ^Exec= "$desktop")"
grep -qx "Icon=$app" "$desktop" || fail "the menu entry's icon is not $app"
grep -q '^Name\[uk\]=Тарвіль$' "$desktop" || fail "no Ukrainian name"
grep -q '^Comment\[uk\]=' "$desktop" || fail "no Ukrainian comment"
grep -q '^Categories=.*Office;.*Education;' "$desktop" || fail "categories: $(grep ^Categories= "$desktop")"
for type in application/x-tarvil-layout application/vnd.ms-excel \
            application/vnd.openxmlformats-officedocument.spreadsheetml.sheet \
            application/vnd.oasis.opendocument.spreadsheet; do
    grep -q "^MimeType=.*$type;" "$desktop" || fail "the menu entry does not open $type"
done

# The layout file type as the desktop's MIME database reads it.
mkdir -p "$work/mime/packages"
cp "$root/usr/share/mime/packages/tarvil.xml" "$work/mime/packages/"
XDG_DATA_HOME=$work update-mime-database "$work/mime" 2>"$work/mime.log" || { cat "$work/mime.log" >&2; fail "update-mime-database"; }
[ ! -s "$work/mime.log" ] || { cat "$work/mime.log" >&2; fail "update-mime-database complained"; }
grep -q '^50:application/x-tarvil-layout:\*\.blf:cs$' "$work/mime/globs2" || fail "no case-sensitive *.blf glob: $(grep tarvil "$work/mime/globs2")"
layout=$work/mime/application/x-tarvil-layout.xml
grep -q '<comment xml:lang="uk">Макет бланка Тарвіль</comment>' "$layout" || fail "no Ukrainian name of the layout type"
grep -q '<comment>Tarvil blank layout</comment>' "$layout" || fail "no English name of the layout type"

# --- The installed program runs ------------------------------------------------
if ! out=$(LC_ALL=C.UTF-8 "$root/usr/bin/tarvil" --check-sheet "$fixtures/import/class11.xlsx" 2>&1); then
    echo "$out" >&2
    fail "the packaged tarvil --check-sheet failed"
fi
grep -q 'Іваненко Олена Петрівна' <<<"$out" || { echo "$out" >&2; fail "--check-sheet did not list the graduates"; }
# The window and the page commands come from the module.
if ! out=$(env -u DISPLAY -u WAYLAND_DISPLAY LC_ALL=C.UTF-8 "$root/usr/bin/tarvil" \
               --data-folder "$work/settings" --export-pdf "$work/class11.pdf" \
               --sheet "$fixtures/import/class11.xlsx" 2>&1); then
    echo "$out" >&2
    fail "the packaged tarvil --export-pdf failed"
fi
[ -s "$work/class11.pdf" ] || fail "the packaged tarvil --export-pdf wrote no PDF"

if [ $failures -ne 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "package checks passed"
