#!/bin/sh
# scripts/gallery.sh DIR: plays through the game's screens in a real window under Xvfb at a
# phone's 16:9 (1280x720), a long phone's 20:9 (1600x720) and a tablet's 4:3 (960x720), and
# writes their screenshots and DIR/index.html, which shows each screen at the three sizes side
# by side. Builds the game first when it is missing (GAME=path picks another binary).
#
# Every screen is reached through the driver as a player would get there: taps on its buttons,
# a level won by aiming and firing, a merge battle fought and lost; a pop-up that the game
# shows on its own clock is asked for by the call its timer makes. Each size is one launch on
# a fresh profile, the screens in the order listed. GALLERY_SIZES="WxH ..." takes other sizes.
set -eu
if [ $# -ne 1 ]; then
    echo "usage: scripts/gallery.sh DIR" >&2
    exit 2
fi
dir=$1
root=$(cd "$(dirname "$0")/.." && pwd)
game=${GAME:-$root/build/src/app/game}
sizes=${GALLERY_SIZES:-"1280x720 1600x720 960x720"}
command -v xvfb-run >/dev/null || { echo "gallery: xvfb-run is missing (scripts/deps.sh installs it)" >&2; exit 1; }
command -v python3 >/dev/null || { echo "gallery: python3 is missing" >&2; exit 1; }
if [ ! -x "$game" ]; then
    cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$root/build" -j 4 --target game
fi
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)

# Each screen: its name, then the lines that bring it up, from where the screen before it left
# the game. A screenshot follows a second after the last line. (The game shows an interstitial
# ad on some scene changes and at the end of a merge battle; such a screen waits 3 s for it to
# close by itself.) Lines go to the driver as they
# are, except two the gallery plays itself:
#   @win                  plays the level in progress until it is won: the offers declined,
#                         the camera on the nearest monster's head, the fire button held
#   @shown PATH [SECONDS] steps until the object at PATH is shown (at most 30 s)
screens() {
    cat <<'LIST'
home|load Menu
characters|load Menu;call MenuNavigator.OpenScreen Characters
character-locked|load Menu;call MenuNavigator.OpenScreen Characters;click Menu_Manager.SelectCharacter 5
guns|load Menu;call MenuNavigator.OpenScreen Guns
gun-locked|load Menu;call MenuNavigator.OpenScreen Guns;click Menu_Manager.SelectWeapon 3
shop|load Menu;click Menu_Manager.OnPress_Shop
not-enough-coins|load Menu;click Menu_Manager.OnPress_Shop;click Menu_Manager.onShop_PressGunBuythis 4
wheel|load Menu;click Menu_Manager.OnPress_Spin
daily-rewards|load Menu;click Menu_Manager.OnPress_DailyReward
achievements|load Menu;click Menu_Manager.OnPress_Achievment
settings|load Menu;click Menu_Manager.Handler_SettingsBtn
quit|load Menu;click MenuNavigator.OpenQuitPanel
character-trial|prefs set int levelPlayed 2;load Menu;@shown MenuCanvas/TryCharacterPanel 5;prefs set int levelPlayed 0
weapon-unlocked|prefs set int score 100000;load Menu;click Menu_Manager.OnPress_Shop;click Menu_Manager.onShop_PressGunBuythis 4
character-unlocked|load Menu;click Menu_Manager.OnPress_Shop;click Menu_Manager.BuyCharacter_Shop 1
coins-received|load Menu;click Menu_Manager.OnPress_Shop;click Menu_Manager.buyBulletsFromShop 0
level-hud|load Game;step 1
level-offer-countdown|load Game;step 1;call UI_Manager.ShowAd
level-trial|load Game;step 1;prefs set int SpecialOfferPanel 0;call UI_Manager.ShowTrialpopUp
level-special-offer|load Game;step 1;prefs set int SpecialOfferPanel 1;call UI_Manager.ShowTrialpopUp
level-pause|load Game;step 1;click UI_Manager.OpenPause
level-settings|load Game;step 1;click UI_Manager.OpenSettings
level-boss|prefs set int selectedLevel 2;load Game;step 1;player goto MissionStart 60;@shown Canvas/UI_Manager/BossPanel 20;prefs set int selectedLevel 0
level-fail|load Game;step 1;player damage 100000;@shown Canvas/UI_Manager/FailPanel 10
level-reward-progress|load Game;step 1;player goto MissionStart 60;step 2;@win;@shown Canvas/UI_Manager/RewardProgress 30
level-complete|@shown Canvas/UI_Manager/CompletePanel 30;player fire off
merge|load Merge;step 1
merge-complete|load Merge;step 3;click MergerManager.FightBattle;@shown MergeCanvas/CompletePanel 60;step 3
merge-fail|prefs set int hero_lvl 12;load Merge;step 3;click MergerManager.FightBattle;@shown MergeCanvas/FailPanel 60;step 3
LIST
}

cat >"$dir/.gallery.py" <<'PY'
import json, subprocess, sys

game, size, out, log_path = sys.argv[1:5]
screens = [line.split("|", 1) for line in sys.stdin.read().splitlines() if line.strip()]
log = open(log_path, "w")
proc = subprocess.Popen([game, "--driver", "--window", "--seed", "7", "--size", size], stdin=subprocess.PIPE,
                        stdout=subprocess.PIPE, stderr=open(log_path + ".err", "w"), text=True, bufsize=1)


def send(line):
    proc.stdin.write(line + "\n")
    proc.stdin.flush()
    answer = proc.stdout.readline()
    if not answer:
        raise SystemExit(f"gallery: {size}: the game ended at '{line}' (see {log_path}.err)")
    log.write(f"{line}\n  {answer}")
    return json.loads(answer)


def shown(path, seconds):
    for _ in range(int(seconds * 4) + 1):
        if send(f"object {path}").get("activeInHierarchy"):
            return True
        send("step 0.25")
    return False


def win(seconds=90):
    for _ in range(int(seconds * 4)):
        for offer in ("TrialpopUpHandler.onPress_NoThanks", "SpecialOffer.onPress_NoThanks"):
            send("click " + offer)  # refused while the offer is not up
        send("player aim head")
        send("player fire on")
        send("step 0.25")
        if send("get NPCSpawner.completed").get("value") is True:
            return True
    return False


missed = []
send("wait scene Menu 60")
send("step 2")
for name, lines in screens:
    for line in lines.split(";"):
        words = line.split()
        if words[0] == "@win":
            ok, what = win(), "the level was not won"
        elif words[0] == "@shown":
            ok, what = shown(words[1], float(words[2]) if len(words) > 2 else 30.0), f"{words[1]} never showed"
        else:
            ok, what = send(line).get("ok", False), f"'{line}' was refused"
        if not ok:
            missed.append(f"{name}: {what}")
    send("step 1")
    send(f"screenshot {out}/{name}-{size}.png")
send("quit")
proc.wait(timeout=60)
for m in missed:
    print(f"gallery: {size}: {m}")
PY

for size in $sizes; do
    # A screen larger than every size, so the window is never clipped.
    screens | xvfb-run -a -s "-screen 0 1920x1080x24" python3 "$dir/.gallery.py" "$game" "$size" "$dir" \
        "$dir/.gallery-$size.log" || true
    shots=$(ls "$dir"/*-"$size".png 2>/dev/null | wc -l)
    echo "gallery: $size: $shots screenshots (the driver's answers are in $dir/.gallery-$size.log)"
done
rm -f "$dir/.gallery.py"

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
