#!/bin/sh
# scripts/gallery.sh DIR: plays through the game's screens in a real window under Xvfb at a
# phone's 16:9 (1280x720), a long phone's 20:9 (1600x720) and a tablet's 4:3 (960x720), and
# writes their screenshots and DIR/index.html, which shows each screen at the three sizes side
# by side. Builds the game first when it is missing (GAME=path picks another binary).
set -eu
if [ $# -ne 1 ]; then
    echo "usage: scripts/gallery.sh DIR" >&2
    exit 2
fi
dir=$1
root=$(cd "$(dirname "$0")/.." && pwd)
game=${GAME:-$root/build/src/app/game}
sizes="1280x720 1600x720 960x720"
command -v xvfb-run >/dev/null || { echo "gallery: xvfb-run is missing (scripts/deps.sh installs it)" >&2; exit 1; }
if [ ! -x "$game" ]; then
    cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$root/build" -j 6 --target game
fi
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)

# Each screen: its name, then the driver lines that bring it up from a fresh scene.
screens() {
    cat <<'LIST'
home|load Menu
characters|load Menu;call MenuNavigator.OpenScreen Characters
guns|load Menu;call MenuNavigator.OpenScreen Guns
shop|load Menu;click Menu_Manager.OnPress_Shop
not-enough-coins|load Menu;click Menu_Manager.OnPress_Shop;click Menu_Manager.onShop_PressGunBuythis 4
wheel|load Menu;click Menu_Manager.OnPress_Spin
daily-rewards|load Menu;click Menu_Manager.OnPress_DailyReward
achievements|load Menu;click Menu_Manager.OnPress_Achievment
settings|load Menu;click Menu_Manager.Handler_SettingsBtn
quit|load Menu;click MenuNavigator.OpenQuitPanel
level-hud|load Game;step 2
level-pause|load Game;step 1;click UI_Manager.OpenPause
level-settings|load Game;step 1;click UI_Manager.OpenSettings
level-trial|load Game;step 1;call UI_Manager.ShowTrialpopUp
level-fail|load Game;step 1;player damage 100000;step 5
merge|load Merge;step 1
LIST
}

for size in $sizes; do
    w=${size%x*}
    h=${size#*x}
    script=$dir/.gallery-$size.txt
    {
        echo "wait scene Menu 60"
        echo "step 2"
        screens | while IFS='|' read -r name lines; do
            echo "$lines" | tr ';' '\n'
            echo "step 1"
            echo "screenshot $dir/$name-$size.png"
        done
        echo "quit"
    } >"$script"
    # A screen larger than every size, so the window is never clipped.
    xvfb-run -a -s "-screen 0 1920x1080x24" "$game" --driver --window --seed 7 --size "$size" \
        <"$script" >"$dir/.gallery-$size.log" 2>"$dir/.gallery-$size.err" || true
    rm -f "$script"
    failed=$(grep -c '"ok":false' "$dir/.gallery-$size.log" || true)
    shots=$(ls "$dir"/*-"$size".png 2>/dev/null | wc -l)
    echo "gallery: $size: $shots screenshots ($failed driver lines refused; see $dir/.gallery-$size.log)"
done

{
    echo '<!doctype html><html><head><meta charset="utf-8"><title>Screens at every size</title>'
    echo '<style>body{font-family:sans-serif;background:#222;color:#eee}td{vertical-align:top;padding:6px}'
    echo 'img{height:270px;border:1px solid #555}h2{font-size:16px;margin:4px 0}</style></head><body>'
    echo '<h1>Screens at 1280x720 (16:9), 1600x720 (20:9) and 960x720 (4:3)</h1><table>'
    echo "<tr><th></th>$(for s in $sizes; do printf '<th>%s</th>' "$s"; done)</tr>"
    screens | while IFS='|' read -r name lines; do
        printf '<tr><td><h2>%s</h2></td>' "$name"
        for s in $sizes; do
            if [ -f "$dir/$name-$s.png" ]; then
                printf '<td><a href="%s"><img src="%s" alt="%s at %s"></a></td>' "$name-$s.png" "$name-$s.png" "$name" "$s"
            else
                printf '<td>(none)</td>'
            fi
        done
        echo '</tr>'
    done
    echo '</table></body></html>'
} >"$dir/index.html"
echo "gallery: $dir/index.html"
