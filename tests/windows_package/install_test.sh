#!/usr/bin/env bash
# The Windows packages as a user meets them, under Wine in a fresh prefix of its own
# on a private Xvfb:
#   install_test.sh INSTALLER ZIP PROGRAM PROBE VERSION WORKDIR BATCH BATCH_WINDOW
# Goes through the installer's pages with the keyboard, reading what each page
# shows (its caption, texts, check boxes and pictures) and checking it: Chinese
# texts without stray blanks, no bitmaps, no NSIS branding, 上一步 hidden or
# disabled on the first page only, the Start-menu folder Talvesk, and on the finish page a ticked
# "运行 Talvesk" box that starts the installed program; ends the program with Esc;
# goes through the uninstaller's pages the same way. Then installs silently (/S)
# and checks that nothing starts, the files, the two Start-menu shortcuts and the
# entry in Apps and features (the install folder, the size and the icon among it);
# starts the program through its shortcut on Wine's desktop and ends it with Esc, and the
# windowed batch planner through its own, whose file chooser Esc cancels, and with a
# list dropped onto that shortcut, which it plans beside the list; checks the entry
# 用 Talvesk 计算 of Explorer's menu of .csv, .txt and .xlsx files (under
# SystemFileAssociations, the file types' own keys left as they were), whose command,
# run as Explorer runs it, plans a list; uninstalls silently and checks that nothing
# of either install is left, the menu's entry among it; then runs the portable copy
# from a folder of its own and ends it the same way.
# PROGRAM is the built Talvesk.exe both packages must carry (BATCH the built
# talvesk-batch.exe beside it, which plans a list from there, and BATCH_WINDOW the
# built TalveskBatch.exe), PROBE the window probe
# that waits for its windows and reads the pages. Everything, the prefix (a copy of
# the build's base prefix, see scripts/wine-prefix.sh) and Wine's own files, stays in
# WORKDIR. Prints each fault; exit status 1 when there is one.
set -euo pipefail
. "$(dirname "$0")/../../scripts/wine-common.sh"
installer=$(realpath "$1") zip=$(realpath "$2") program=$(realpath "$3") probe=$(realpath "$4")
version=$5 work=$(realpath -m "$6") batch=$(realpath "$7") batch_window=$(realpath "$8")

rm -rf "$work"
use_private_home "$work/home"
use_wine_prefix "$work/prefix" --no-menu-entries
# The portable copy's folder has a Chinese name; Wine reads file names as UTF-8.
export LC_ALL=C.UTF-8

faults=0
fault() { echo "FAULT: $*"; faults=$((faults + 1)); }
step() { echo "-- $*"; }

start_wine_display "$work/xvfb.log"

drive=$WINEPREFIX/drive_c
# Every file and folder of the prefix's drive outside Wine's own system folder.
snapshot() { (cd "$drive" && find . -path ./windows -prune -o -print | LC_ALL=C sort); }

step "fresh prefix"
timeout 180 "$(dirname "$0")/../../scripts/wine-prefix.sh" "$WINEPREFIX" --bare
# Every program on one desktop of Wine's own, as on Windows: the window the program
# opens is then found by the helper, and it has a native title bar.
wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1
wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1280x1024 /f >/dev/null 2>&1
timeout 60 wineserver -w || true
[ -d "$drive" ] || { echo "FAULT: wineboot made no prefix"; exit 1; }

# The Linux processes of this prefix running a Windows program named $1.
program_pids() {
  local p first
  for p in $(pgrep -f "$1" || true); do
    first=$(head -z -n1 "/proc/$p/cmdline" 2>/dev/null | tr -d '\0') || continue
    [[ $first == *"\\$1" ]] || continue
    tr '\0' '\n' <"/proc/$p/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX" && echo "$p"
  done
  return 0
}

# The keyboard focus to Wine's desktop, which passes keys on to its active window.
focus_desktop() {
  local desktop
  desktop=$(xdotool search --name 'Wine desktop' | tail -n1) && [ -n "$desktop" ] &&
    timeout 10 xdotool windowfocus --sync "$desktop"
}

# Waits for the program's window, clicks its caption, presses Esc and checks that
# the program ends.
await_and_escape() {
  local what=$1
  local rect desktop
  if ! rect=$(timeout 120 wine "$probe" wait Talvesk 90); then
    fault "$what: no window captioned Talvesk ($rect)"
  elif ! desktop=$(xdotool search --name 'Wine desktop' | tail -n1) || [ -z "$desktop" ]; then
    fault "$what: the window is not on Wine's desktop"
  else
    # A click on the caption, as a user makes the window the active one.
    focus_desktop
    read -r left top width _ <<<"$rect"
    xdotool mousemove $((left + width / 2)) $((top + 10)) click 1
    timeout 90 wine "$probe" wait Talvesk 45 --active >/dev/null ||
      fault "$what: a click on its caption did not make the window the active one"
    [ -n "$(program_pids Talvesk.exe)" ] || fault "$what: the window is not Talvesk.exe's"
    xdotool key Escape
    for _ in $(seq 600); do
      [ -z "$(program_pids Talvesk.exe)" ] && break
      sleep 0.1
    done
    [ -z "$(program_pids Talvesk.exe)" ] || fault "$what: Esc did not end the program"
  fi
  timeout 20 wineserver -k >/dev/null 2>&1 || true
  timeout 20 wineserver -w || true
}

# Runs a Windows program on the prefix's desktop and ends it as above.
run_and_escape() {
  local what=$1; shift
  wine "$@" >/dev/null 2>&1 &
  await_and_escape "$what"
}

# read_page NAME TITLE TEXT: waits for the window captioned exactly TITLE (no blank
# after it) to show the page with TEXT, one of the page's own controls (they show
# all at once, where the header above them changes first), writes what it shows to
# $work/page-NAME.txt ("CLASS STATE TEXT" a line, see window_probe page) and checks
# what every page must be: no bitmap, no text that ends in a blank or has one before
# a full stop, nothing of NSIS's own name. Status 1 when the page does not come.
read_page() {
  local name=$1 title=$2 text=$3 page=$work/page-$1.txt found=0
  # Into a file, not a pipe: Wine's background processes that this run may start
  # would hold a pipe open.
  timeout 120 wine "$probe" page "$title" 90 "$text" >"$page.crlf" 2>&1 || found=$?
  tr -d '\r' <"$page.crlf" >"$page"
  if [ "$found" -ne 0 ]; then
    fault "$name: no window captioned '$title' showing '$text': $(cat "$page")"
    return 1
  fi
  ! grep -q '^[A-Za-z]* bitmap' "$page" || fault "$name: the page shows a bitmap"
  ! grep -qE '^[A-Za-z]+ [^ ]+ .*[^ ].* $' "$page" || fault "$name: texts ending in a blank: $(grep -E '[^ ] $' "$page")"
  ! grep -qF ' 。' "$page" || fault "$name: a blank before a full stop: $(grep -F ' 。' "$page")"
  ! grep -qi 'nullsoft' "$page" || fault "$name: NSIS's own name on the page"
}

# page_shows NAME LINE...: each LINE is one of the page's, as read_page wrote them.
page_shows() {
  local name=$1 line; shift
  for line in "$@"; do
    grep -qxF "$line" "$work/page-$name.txt" || fault "$name: the page does not show '$line'"
  done
}

# Presses KEY in the active window.
press() { focus_desktop && xdotool key "$1"; }

# The value of one registry entry, or nothing (a missing one is the caller's fault
# to report, not the end of the test).
reg_value() {
  { wine reg query "$1" /v "$2" 2>/dev/null || true; } | tr -d '\r' |
    sed -n "s/^ *$2 *REG_[A-Z_]* *//p"
}

uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Talvesk'
folder=$drive/'Program Files/Talvesk'
menu=$drive/'ProgramData/Microsoft/Windows/Start Menu/Programs/Talvesk'

# The drive as it is before installing.
snapshot >"$work/before.txt"

# Explorer's menu of a list: the entry's key for the extension $1; the list types'
# own keys, and what SystemFileAssociations holds for them, as they are.
list_menu_key() { echo "HKLM\\Software\\Classes\\SystemFileAssociations\\$1\\shell\\TalveskBatch"; }
keys_below() {  # keys_below FOLDER: the keys FOLDER\.csv, FOLDER\.txt, FOLDER\.xlsx and all below them
  local extension
  for extension in .csv .txt .xlsx; do
    echo "$1\\$extension:"
    { wine reg query "$1\\$extension" /s 2>/dev/null || true; } | tr -d '\r'
  done
}
list_types() { keys_below HKCR; }
list_associations() { keys_below 'HKLM\Software\Classes\SystemFileAssociations'; }
list_types >"$work/list-types-before.txt"
list_associations >"$work/list-associations-before.txt"
# A key's values as Wine's reg exports them, in UTF-8 (its query writes
# Chinese as question marks into a pipe).
exported() {
  local file=$work/exported.reg
  rm -f "$file"
  wine reg export "$1" "$(winepath -w "$file" 2>/dev/null)" /y >/dev/null 2>&1 || true
  [ -f "$file" ] && iconv -f UTF-16 -t UTF-8 "$file" | tr -d '\r'
  return 0
}

step "the installer's pages, with the keyboard, and the program from its finish page"
wine "$installer" >/dev/null 2>&1 &
if read_page folder 'Talvesk 安装' '浏览(&B)...'; then
  page_shows folder 'Static - 选择安装位置' 'Edit - C:\Program Files\Talvesk'
  # Nothing comes before the first page: no 上一步 that could be pressed.
  ! grep -qE '^Button (-|\[.\]) .*上一步' "$work/page-folder.txt" || fault "folder: the first page offers an enabled 上一步"
  [ ! -e "$folder" ] || fault "the installer installed before it was asked to"
  press Return
fi
if read_page start-menu 'Talvesk 安装' '不要创建快捷方式(&N)'; then
  page_shows start-menu 'Static - 选择开始菜单文件夹' 'Edit - Talvesk' 'Button [ ] 不要创建快捷方式(&N)' 'Button - 安装(&I)' \
    'Button - < 上一步(&P)'
  press Return
fi
if read_page finish 'Talvesk 安装' '点击 [完成(F)] 关闭安装程序。'; then
  page_shows finish 'Static - 安装完成' 'Static - Talvesk 已经成功安装到本机。' 'Button [x] 运行 Talvesk(&R)' 'Button - 完成(&F)' \
    'Button off 取消(&C)'
  [ -z "$(program_pids Talvesk.exe)" ] || fault "the program started before the installer finished"
  press Return
  await_and_escape "started from the finish page"
fi

step "the uninstaller's pages, with the keyboard"
wine 'C:\Program Files\Talvesk\Uninstall.exe' >/dev/null 2>&1 &
if read_page uninstall 'Talvesk 卸载' '卸载目录:'; then
  page_shows uninstall 'Static - 卸载 Talvesk' 'Static - 从本机卸载 Talvesk。' 'Static - 此向导将从本机卸载 Talvesk。点击 [卸载(U)] 开始卸载。' \
    'Button - 卸载(&U)'
  press Return
fi
if read_page uninstalled 'Talvesk 卸载' '点击 [完成(F)] 关闭卸载程序。'; then
  page_shows uninstalled 'Static - 卸载完成' 'Static - Talvesk 已经成功从本机卸载。' 'Button - 完成(&F)'
  press Return
fi
timeout 60 wineserver -w || fault "the uninstaller did not finish"
[ ! -e "$folder" ] || fault "the uninstaller left Program Files\\Talvesk: $(ls -A "$folder" | tr '\n' ' ')"

step "silent install"
timeout 120 wine "$installer" /S || fault "the installer failed (status $?)"
timeout 60 wineserver -w || fault "the installer left processes running"
[ -z "$(program_pids Talvesk.exe)" ] || fault "the silent install started the program"
[ "$(ls -A "$folder" 2>/dev/null | LC_ALL=C sort | tr '\n' ' ')" = "Talvesk.exe TalveskBatch.exe Uninstall.exe talvesk-batch.exe " ] ||
  fault "Program Files\\Talvesk holds: $(ls -A "$folder" 2>/dev/null | tr '\n' ' ')"
cmp -s "$folder/Talvesk.exe" "$program" || fault "the installed Talvesk.exe is not the built one"
cmp -s "$folder/talvesk-batch.exe" "$batch" || fault "the installed talvesk-batch.exe is not the built one"
cmp -s "$folder/TalveskBatch.exe" "$batch_window" || fault "the installed TalveskBatch.exe is not the built one"
planned=$(printf 'wages\r\n5000\r\n' | wine 'C:\Program Files\Talvesk\talvesk-batch.exe' 2>/dev/null | tr -d '\r') ||
  fault "the installed talvesk-batch.exe failed (status $?)"
[[ $planned == *$'\n'5000,60000.00,* ]] || fault "the installed talvesk-batch.exe planned: $planned"
[ "$(ls -A "$menu" 2>/dev/null | LC_ALL=C sort | tr '\n' ' ')" = "Talvesk 批量计算.lnk Talvesk.lnk " ] ||
  fault "the Start-menu folder Talvesk holds: $(ls -A "$menu" 2>/dev/null | tr '\n' ' ')"
grep -qaF 'C:\Program Files\Talvesk\Talvesk.exe' "$menu/Talvesk.lnk" 2>/dev/null ||
  fault "the shortcut does not lead to C:\\Program Files\\Talvesk\\Talvesk.exe"
grep -qaF 'C:\Program Files\Talvesk\TalveskBatch.exe' "$menu/Talvesk 批量计算.lnk" 2>/dev/null ||
  fault "the shortcut Talvesk 批量计算 does not lead to C:\\Program Files\\Talvesk\\TalveskBatch.exe"
while IFS='|' read -r name want; do
  got=$(reg_value "$uninstall_key" "$name")
  [ "$got" = "$want" ] || fault "Apps and features: $name is '$got', not '$want'"
done <<EOF2
DisplayName|Talvesk
DisplayVersion|$version
Publisher|Talvesk
DisplayIcon|C:\\Program Files\\Talvesk\\Talvesk.exe
InstallLocation|C:\\Program Files\\Talvesk
UninstallString|"C:\\Program Files\\Talvesk\\Uninstall.exe"
NoModify|0x1
NoRepair|0x1
EOF2
for name in NoModify NoRepair EstimatedSize; do
  wine reg query "$uninstall_key" /v "$name" 2>/dev/null | grep -q "REG_DWORD" ||
    fault "Apps and features: $name is not a number (REG_DWORD)"
done
# The size shown is that of every file installed, in KiB.
size=$(reg_value "$uninstall_key" EstimatedSize)
installed=$(find "$folder" -type f -printf '%s\n' | awk '{ bytes += $1 } END { print int(bytes / 1024) }')
[[ $size == 0x* ]] && [ "$((size))" -eq "$installed" ] ||
  fault "Apps and features: EstimatedSize is '$size', not the $installed KiB installed"

step "the entry of Explorer's menu of a list, for every user"
for extension in .csv .txt .xlsx; do
  values=$(exported "$(list_menu_key "$extension")")
  for line in '@="用 Talvesk 计算"' '"Icon"="\"C:\\Program Files\\Talvesk\\TalveskBatch.exe\",0"' \
    '@="\"C:\\Program Files\\Talvesk\\TalveskBatch.exe\" \"%1\""'; do
    grep -qxF "$line" <<<"$values" || fault "the menu's entry for $extension lacks $line: $values"
  done
done
# Nothing of the types' own (HKCR\.csv is the type's, or its program's).
[ "$(list_types)" = "$(cat "$work/list-types-before.txt")" ] || fault "the installer changed a list type's own keys: $(list_types)"

step "the installed program, started from its shortcut, ended with Esc"
run_and_escape "installed" start.exe 'C:\ProgramData\Microsoft\Windows\Start Menu\Programs\Talvesk\Talvesk.lnk'

# click_and_press RECT KEY: a click on the caption of the window at RECT ("LEFT TOP
# WIDTH HEIGHT", as the probe's wait prints it), as a user's first, then KEY.
click_and_press() {
  local left top width
  focus_desktop
  read -r left top width _ <<<"$1"
  xdotool mousemove $((left + width / 2)) $((top + 10)) click 1
  press "$2"
}

# Whether the Windows program $1 has ended, waiting up to a minute for it.
program_ended() {
  for _ in $(seq 600); do
    [ -z "$(program_pids "$1")" ] && return 0
    sleep 0.1
  done
  return 1
}

batch_shortcut='C:\ProgramData\Microsoft\Windows\Start Menu\Programs\Talvesk\Talvesk 批量计算.lnk'
step "the installed batch planner, started from its shortcut: its file chooser, cancelled with Esc"
wine start.exe "$batch_shortcut" >/dev/null 2>&1 &
if rect=$(timeout 120 wine "$probe" wait 选择工资表 90 --active); then
  [ -n "$(program_pids TalveskBatch.exe)" ] || fault "the file chooser is not TalveskBatch.exe's"
  click_and_press "$rect" Escape
  timeout 60 wine "$probe" gone 选择工资表 >/dev/null || fault "Esc did not close the file chooser"
  program_ended TalveskBatch.exe || fault "the batch planner did not end with its chooser"
else
  fault "the shortcut Talvesk 批量计算 opened no active file chooser 选择工资表"
fi
timeout 20 wineserver -k >/dev/null 2>&1 || true
timeout 20 wineserver -w || true

step "a list dropped onto the batch planner's shortcut: its plans beside it, told in its box"
lists=$drive/users/Public/工资
mkdir -p "$lists"
printf 'wages\r\n5000\r\n' >"$lists/工资表.csv"
wine start.exe "$batch_shortcut" 'C:\users\Public\工资\工资表.csv' >/dev/null 2>&1 &
# expect_planned_box HOW PLANS: the batch planner's box, which names the plans'
# file PLANS, closed with Esc, and the planner ends.
expect_planned_box() {
  local rect box
  if rect=$(timeout 120 wine "$probe" wait 'Talvesk 批量计算' 90 --active); then
    box=$(timeout 90 wine "$probe" page 'Talvesk 批量计算' 45 关闭 2>&1 | tr -d '\r')
    grep -qxF "Static - 方案已写入 $2" <<<"$box" || fault "$1: the batch planner's box shows: $box"
    click_and_press "$rect" Escape
    program_ended TalveskBatch.exe || fault "$1: Esc did not close the box and end the batch planner"
  else
    fault "$1: no active box of the batch planner"
  fi
  timeout 20 wineserver -k >/dev/null 2>&1 || true
  timeout 20 wineserver -w || true
}
expect_planned_box "a list dropped onto the shortcut Talvesk 批量计算" 工资表-方案.xlsx
[ "$(ls -A "$lists" | LC_ALL=C sort | tr '\n' ' ')" = "工资表-方案.xlsx 工资表.csv " ] ||
  fault "beside the dropped list: $(ls -A "$lists" | tr '\n' ' ')"

step "a list's entry 用 Talvesk 计算 in Explorer's menu: its command, run as Explorer runs it"
command=$(exported "$(list_menu_key .csv)\\command" | sed -n 's/^@="\(.*\)"$/\1/p' | sed 's/\\\(.\)/\1/g')
placeholder=%1 chosen='C:\users\Public\工资\工资表.csv'
wine "$probe" launch "${command//"$placeholder"/"$chosen"}" </dev/null >/dev/null 2>&1 ||
  fault "the menu's command could not be started: $command"
expect_planned_box "the menu's entry" "工资表-方案 (2).xlsx"
cmp -s "$lists/工资表-方案.xlsx" "$lists/工资表-方案 (2).xlsx" || fault "the menu's entry planned otherwise than the drop"
rm -rf "$lists"

step "silent uninstall"
# The uninstaller runs from a copy of itself in the temporary folder, so the
# command returns before it has finished: wait for the prefix's every process.
timeout 120 wine 'C:\Program Files\Talvesk\Uninstall.exe' /S || fault "the uninstaller failed (status $?)"
timeout 60 wineserver -w || fault "the uninstaller did not finish"
[ ! -e "$folder" ] || fault "Program Files\\Talvesk is still there: $(ls -A "$folder" | tr '\n' ' ')"
[ ! -e "$menu" ] || fault "the Start-menu folder Talvesk is still there"
for key in "$uninstall_key" 'HKLM\Software\Talvesk' 'HKCU\Software\Talvesk' "$(list_menu_key .csv)" \
  "$(list_menu_key .txt)" "$(list_menu_key .xlsx)"; do
  ! wine reg query "$key" >/dev/null 2>&1 || fault "registry key $key is still there"
done
[ "$(list_types)" = "$(cat "$work/list-types-before.txt")" ] || fault "the list types' keys changed: $(list_types)"
[ "$(list_associations)" = "$(cat "$work/list-associations-before.txt")" ] ||
  fault "SystemFileAssociations is not as before the install: $(list_associations)"
# The drive is as before, but for the empty folder in the user's temporary folder
# from which the uninstaller ran a copy of itself (as every NSIS uninstaller does).
snapshot >"$work/after.txt"
left=$(LC_ALL=C comm -13 "$work/before.txt" "$work/after.txt" |
  while read -r path; do
    [[ $path == ./users/*/Temp/~nsu*.tmp && -d $drive/$path && -z $(ls -A "$drive/$path") ]] || echo "$path"
  done)
[ -z "$left" ] || fault "left behind after uninstalling: $left"

step "the portable copy, from a folder of its own"
portable=$drive/users/Public/'便携版 Talvesk'
mkdir -p "$portable"
[ "$(unzip -Z1 "$zip" | LC_ALL=C sort | tr '\n' ' ')" = "Talvesk.exe TalveskBatch.exe talvesk-batch.exe " ] ||
  fault "the zip holds: $(unzip -Z1 "$zip" | tr '\n' ' ')"
unzip -q "$zip" -d "$portable"
cmp -s "$portable/Talvesk.exe" "$program" || fault "the zip's Talvesk.exe is not the built one"
cmp -s "$portable/talvesk-batch.exe" "$batch" || fault "the zip's talvesk-batch.exe is not the built one"
cmp -s "$portable/TalveskBatch.exe" "$batch_window" || fault "the zip's TalveskBatch.exe is not the built one"
run_and_escape "portable" 'C:\users\Public\便携版 Talvesk\Talvesk.exe'
[ "$(ls -A "$portable" | LC_ALL=C sort | tr '\n' ' ')" = "Talvesk.exe TalveskBatch.exe talvesk-batch.exe " ] || fault "the portable copy's folder now holds: $(ls -A "$portable" | tr '\n' ' ')"
! wine reg query 'HKCU\Software\Talvesk' >/dev/null 2>&1 || fault "the program wrote registry key HKCU\\Software\\Talvesk"

echo "install_test: $faults faults"
[ "$faults" -eq 0 ]
