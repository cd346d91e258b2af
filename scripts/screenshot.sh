#!/usr/bin/env bash
# Remakes docs/screenshot.png: the main window with a graduate on the preview,
# started as "tarvil SHEET" on a virtual X server (Xvfb) the size of a common
# school laptop screen, for a user who has never run the program before.
#   bash scripts/screenshot.sh [BUILD_DIR] [SHEET]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
sheet=${2:-tests/fixtures/print/data/class9.xlsx}
out=docs/screenshot.png

cmake --build "$build" --target tarvil
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME=$home XDG_DATA_HOME=$home/data XDG_CONFIG_HOME=$home/config XDG_CACHE_HOME=$home/cache
export LANG=uk_UA.UTF-8 LC_ALL=uk_UA.UTF-8 QT_QPA_PLATFORM=xcb
mkdir -p docs

xvfb-run -a -s "-screen 0 1366x768x24" bash -c '
    set -euo pipefail
    program=$1 sheet=$2 out=$3
    "$program" "$sheet" &
    pid=$!
    name=$(basename "${sheet%.*}")
    # The caption names the sheet once the import has run.
    imported=false
    for _ in $(seq 150); do
        for window in $(xdotool search --onlyvisible --pid $pid 2>/dev/null); do
            case "$(xdotool getwindowname "$window")" in *"\"$name\""*) imported=true ;; esac
        done
        $imported && break
        sleep 0.2
    done
    $imported || { echo "the sheet was not imported" >&2; kill $pid; exit 1; }
    sleep 2    # let the preview finish painting
    import -window root "$out"
    kill $pid
    wait $pid || true
' bash "$build/tarvil" "$sheet" "$out"
echo "wrote $out"
