#!/usr/bin/env bash
# TalveskBatch.exe as a clerk meets it, on Wine's own desktop on a private Xvfb:
#   batch_window_check.sh PREFIX TalveskBatch.exe talvesk-batch.exe window_probe.exe DATA WORK
# A list given as its argument (as a list dropped onto it arrives) is planned
# beside itself: the closing box (a task dialog), read from the window, names the
# plans' file and shows the run's summary (in the catalogue's Chinese words, which
# name the list and the plans), with 打开方案, 打开文件夹 and 关闭; the
# plans are the command's for the same list, byte for byte; Esc closes the box and
# ends the program, status 0. Run again, it writes "(2)" and leaves the first plans
# alone, and 打开文件夹 starts Explorer on the plans. Three lists given at once,
# one of them bad, give one box with a line each, status 1. A list that another
# program holds is not read, and the box says so. A list in a folder that takes no
# new file brings Save As, opening in Documents: a name typed there gets the
# plans; Esc there writes nothing, the box says why, status 1. A list of a million
# rows shows the progress window, its bar measuring how much has been read; Esc,
# or Enter, on its 取消 ends the run with nothing left beside the list. Ended from
# the task manager while it writes, it leaves no file under the plans' name, and
# the next run takes that name and clears what the ended one left. Started with no list, it opens the file chooser in
# Documents, offering Excel's Unicode text; a list's name typed there is planned
# the same way. Everything in WORK, but the few files put in Documents and removed.
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
. "$here/scripts/wine-common.sh"
prefix=$(realpath -m "$1") program=$(realpath "$2") cli=$(realpath "$3") probe=$(realpath "$4")
data=$(realpath "$5") work=$(realpath -m "$6")

program_pid= explorer_pid= read_only= documents=
# The lists put in Documents have names of their own, in ASCII as xdotool types best.
listed=batch-window-check-list.csv saved=batch-window-check-saved.xlsx
end_more() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
  [ -n "$explorer_pid" ] && kill "$explorer_pid" 2>/dev/null
  [ -n "$read_only" ] && writable_again "$read_only"
  [ -n "$documents" ] && rm -f "$documents/$listed" "$documents/${listed%.csv}-方案.xlsx" "$documents/$saved"
  return 0
}
use_desktop_prefix "$prefix"

fail() { echo "batch window check: $*" >&2; exit 1; }
probe() { wine "$probe" "$@" </dev/null 2>/dev/null | tr -d '\r'; }
title='Talvesk 批量计算'

# Chinese file names: Wine reads file names as UTF-8.
export LC_ALL=C.UTF-8
rm -rf "$work"
mkdir -p "$work"
cd "$work"
cp "$data/staff.csv" 工资表.csv
cp "$data/staff.csv" list.csv
printf 'wages\r\n5000\r\n5k\r\n' >坏表.csv
windows_path() { winepath -w "$work/$1" 2>/dev/null; }

# The user's Documents, where the choosers open: in a prefix of the build, a
# folder of the build's own (see wine-prefix.sh).
documents=$(winepath -u "$(wine cmd /c 'echo %USERPROFILE%' </dev/null 2>/dev/null | tr -d '\r')\\Documents" 2>/dev/null)
[ -d "$documents" ] || fail "no Documents folder in the prefix ($documents)"
rm -f "$documents/$listed" "$documents/${listed%.csv}-方案.xlsx" "$documents/$saved"

# The desktop's X window, on which the probe's screen positions lie.
desktop_window() { xdotool search --name 'Wine desktop' | tail -n 1; }

# click_at "X Y": a click there on Wine's desktop.
click_at() {
  local x y
  read -r x y <<<"$1"
  xdotool mousemove --window "$(desktop_window)" --sync "$x" "$y" click 1
}

# click_caption CAPTION: a click on the title bar of the window CAPTION, as a user's
# first: Wine's desktop then has the keyboard, which it hands to that window.
click_caption() {
  local facts
  facts=$(probe window "$1") || fail "no window $1"
  click_at "$(sed -n 's/^title-bar-centre=//p' <<<"$facts")"
  probe wait "$1" 45 --active >/dev/null || fail "a click did not make $1 the active window"
}

# The program, started on the prefix's desktop with ARGS.
start_program() {
  wine "$program" "$@" </dev/null >/dev/null 2>&1 &
  program_pid=$!
}

# expect_end NAME STATUS: the program ends, with exit status STATUS, and its
# windows are gone.
expect_end() {
  local status=0
  timeout 60 tail --pid="$program_pid" -f /dev/null || fail "$1: the program did not end"
  wait "$program_pid" || status=$?
  program_pid=
  [ "$status" -eq "$2" ] || fail "$1: the program ended with status $status, not $2"
  probe gone "$title" >/dev/null || fail "$1: a window $title is still there"
}

# read_box NAME [AFTER]: waits for the program's closing box (its 关闭 button
# shows it whole; with AFTER, one that shows another text than the box AFTER) and
# writes what it shows to box-NAME.txt (window_probe's "CLASS STATE TEXT" lines,
# line breaks as \n).
read_box() {
  local box=$work/box-$1.txt
  probe page "$title" 120 关闭 >"$box" || fail "$1: no closing box: $(cat "$box")"
}

# close_box NAME STATUS: reads the box as read_box does, closes it with Esc, and
# the program must then end with STATUS.
close_box() {
  read_box "$1"
  click_caption "$title"
  xdotool key Escape
  expect_end "$1" "$2"
}

# The box's texts, its main line and what is under it an empty line apart
# (\n between lines), and whether it shows LINE (\n between its lines) starting
# at a line.
box_text() { sed -n 's/^Static - //p' "$work/box-$1.txt" | sed ':a;N;s/\n/\\n\\n/;ta'; }
expect_in_box() {  # expect_in_box NAME TEXT
  [[ "\\n$(box_text "$1")\\n" == *"\\n$2"* ]] || fail "$1: the box does not show '$2': $(cat "$work/box-$1.txt")"
}
# expect_buttons NAME BUTTON...: the box's buttons are these, in this order.
expect_buttons() {
  local name=$1; shift
  [ "$(sed -n 's/^Button - //p' "$work/box-$name.txt" | tr '\n' '|')" = "$(printf '%s|' "$@")" ] ||
    fail "$name: the box's buttons are not $*: $(cat "$work/box-$name.txt")"
}

# expect_line_in_box NAME START WORD...: a line of the box starts with START and
# holds every WORD (the run's words are the catalogue's, which name the list,
# the line, the cell's value and the plans whatever their language).
expect_line_in_box() {
  local name=$1 start=$2 line
  shift 2
  while IFS= read -r line; do
    [[ $line == "$start"* ]] || continue
    local word missing=
    for word in "$@"; do [[ $line == *"$word"* ]] || missing=1; done
    [ -z "$missing" ] && return 0
  done < <(box_text "$name" | sed 's/\\n/\n/g')
  fail "$name: no line of the box starts with '$start' and holds $*: $(cat "$work/box-$name.txt")"
}

# The file named on the box's first line after "方案已写入 ".
written_file() { box_text "$1" | sed -n 's/^方案已写入 \(.*\)/\1/p' | sed 's/\\n.*//'; }

start_program "$(windows_path 工资表.csv)"
close_box first 0
plans=$(written_file first)
case $plans in
  工资表-方案.xlsx) ;;
  *) fail "first: the box names no plans' file 工资表-方案.xlsx: $(cat "$work/box-first.txt")" ;;
esac
expect_buttons first 打开方案 打开文件夹 关闭
grep -qx 'Static icon ' "$work/box-first.txt" || fail "first: the box shows no icon"
# Under the main line, the summary: how the list was read, what was written where.
expect_in_box first "方案已写入 $plans\\n\\n"
expect_line_in_box first "talvesk-batch：读取 " "$(windows_path 工资表.csv)" "UTF-8 编码，单元格以逗号分隔"
expect_line_in_box first "talvesk-batch：行数：" "；已写入 $(windows_path "$plans")"
[ -f "$plans" ] || fail "first: no $plans beside the list"
wine "$cli" 工资表.csv --xlsx command.xlsx </dev/null >/dev/null 2>&1 || fail "the command failed on the same list"
cmp -s "$plans" "command.xlsx" || fail "first: $plans differs from the command's plans of the same list"
cmp -s "$plans" "$data/staff_plans.xlsx" || fail "first: $plans differs from the Linux program's staff_plans.xlsx"

# The Explorer that 打开文件夹 starts: a process of this prefix beside its desktop's.
explorer_selecting() {
  local p
  for p in $(pgrep -f 'explorer\.exe /select,' || true); do
    tr '\0' '\n' <"/proc/$p/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX" && echo "$p"
  done
  return 0
}
start_program "$(windows_path 工资表.csv)"
read_box second
[ "$(written_file second)" = "工资表-方案 (2).xlsx" ] || fail "second: $(cat "$work/box-second.txt")"
cmp -s "工资表-方案 (2).xlsx" "command.xlsx" || fail "second: the plans differ from the command's"
cmp -s "$plans" "command.xlsx" || fail "second: the first plans changed"
[ -z "$(explorer_selecting)" ] || fail "second: an Explorer runs before 打开文件夹 was pressed"
where=$(probe where "$title" 30 打开文件夹) || fail "second: no button 打开文件夹"
click_at "$where"
expect_end second 0
for ((tries = 0; tries < 600; tries++)); do
  explorer_pid=$(explorer_selecting | head -n 1)
  [ -z "$explorer_pid" ] || break
  sleep 0.1
done
[ -n "$explorer_pid" ] || fail "second: 打开文件夹 started no Explorer"
tr '\0' ' ' <"/proc/$explorer_pid/cmdline" | grep -qF "/select,$(windows_path "工资表-方案 (2).xlsx")" ||
  fail "second: Explorer was not started on the plans: $(tr '\0' ' ' <"/proc/$explorer_pid/cmdline")"
kill "$explorer_pid"
explorer_pid=

# Three lists at once (dropped together): one box, a line each.
start_program "$(windows_path 坏表.csv)" "$(windows_path 工资表.csv)" "$(windows_path list.csv)"
close_box three 1
expect_in_box three "3 个工资表中，2 个的方案已写入，其余没有写入。\\n\\n坏表.csv：没有写入任何文件。$(windows_path 坏表.csv) 第3行："
expect_line_in_box three "坏表.csv：没有写入任何文件。" "列“wages”：“5k”不是金额"
expect_in_box three "工资表.csv：方案已写入 工资表-方案 (3).xlsx\\nlist.csv：方案已写入 list-方案.xlsx"
[ "$(grep -c '^Static - ' "$work/box-three.txt")" -eq 2 ] || fail "three: the box shows more than its two texts"
expect_buttons three 显示消息 打开方案 打开文件夹 关闭
! ls 坏表-* >/dev/null 2>&1 || fail "three: the program wrote $(ls 坏表-*)"
cmp -s "工资表-方案 (3).xlsx" "command.xlsx" || fail "three: the plans differ from the command's"
cmp -s "list-方案.xlsx" "command.xlsx" || fail "three: list's plans differ from the command's"

# A list another program holds, as Excel holds the lists it has open: the probe
# holds it until the box has come and gone.
mkfifo "$work/held"
wine "$probe" hold "$(windows_path 工资表.csv)" "$title" >"$work/held" 2>/dev/null &
holder=$!
said=
read -r said <"$work/held" || true
[ "${said%$'\r'}" = held ] || fail "locked: the probe could not hold the list ($said)"
start_program "$(windows_path 工资表.csv)"
close_box locked 1
wait "$holder" || fail "locked: the probe did not see the box come and go"
expect_in_box locked "工资表.csv 正被另一个程序占用"
expect_buttons locked 关闭
[ "$(ls 工资表-* | LC_ALL=C sort | tr '\n' ' ')" = "工资表-方案 (2).xlsx 工资表-方案 (3).xlsx 工资表-方案.xlsx " ] ||
  fail "locked: the program wrote: $(ls 工资表-*)"

# A folder that takes no new file: its mode 0555, and for root (whom no mode
# stops) the immutable flag where the file system has it.
writable_again() {
  chattr -i "$1" 2>/dev/null || true
  chmod 755 "$1"
}
mkdir 只读
cp "$data/staff.csv" 只读/工资表.csv
chmod 555 只读
read_only=$work/只读
[ "$(id -u)" -ne 0 ] || chattr +i 只读 2>/dev/null || true
if touch 只读/probe 2>/dev/null; then
  rm -f 只读/probe
  echo "batch window check: skipping the read-only folder: this user writes into any folder here (root, no immutable flag)"
else
  save_title=工资表所在的文件夹不能写入，请选择方案的保存位置
  # Save As, opening in Documents with the plans' name suggested; a name typed
  # there, without a folder, gets the plans in Documents.
  start_program "$(windows_path 只读/工资表.csv)"
  probe wait "$save_title" 60 --active >/dev/null || fail "read-only: no active Save As chooser"
  probe page "$save_title" 30 工资表-方案.xlsx >"$work/save-as.txt" || fail "read-only: Save As suggests no name"
  grep -qx 'ComboBox - Documents' "$work/save-as.txt" || fail "read-only: Save As opens elsewhere: $(cat "$work/save-as.txt")"
  grep -qx 'ComboBox - Excel 工作簿 (\*.xlsx)' "$work/save-as.txt" || fail "read-only: Save As offers: $(cat "$work/save-as.txt")"
  click_caption "$save_title"
  xdotool type --delay 20 "$saved"
  probe page "$save_title" 30 "$saved" >/dev/null || fail "read-only: Save As does not show the typed name"
  xdotool key Return
  probe gone "$save_title" >/dev/null || fail "read-only: Return did not take the typed name"
  close_box read-only 0
  expect_in_box read-only "方案已写入 $(winepath -w "$documents/$saved" 2>/dev/null)\\n\\n"
  cmp -s "$documents/$saved" command.xlsx || fail "read-only: the plans saved differ from the command's"

  # Esc in Save As: nothing written, and the box says why.
  start_program "$(windows_path 只读/工资表.csv)"
  probe wait "$save_title" 60 --active >/dev/null || fail "read-only, cancelled: no active Save As chooser"
  click_caption "$save_title"
  xdotool key Escape
  close_box read-only-cancelled 1
  expect_in_box read-only-cancelled "没有写入任何文件：文件夹 $(windows_path 只读) 不能写入，也没有选择别的保存位置。"
  [ "$(ls 只读)" = 工资表.csv ] || fail "read-only: the folder now holds $(ls 只读)"
fi
writable_again 只读
read_only=

# A list that takes long: the progress window, until 取消 ends the run; the box
# then says so, and nothing is left beside the list, under any name. Esc and Enter
# (取消 is its default button) each cancel.
awk 'BEGIN { print "name,wages,housing_fund,social_security,custom_bonus"
             for (i = 0; i < 1000000; i++) printf "员工%d,%d,%d,%d,%d\n", i, 5000 + i % 7000, 300 + i % 50, 200 + i % 30, i % 20000 }' \
  >大表.csv
for key in Escape Return; do
  start_program "$(windows_path 大表.csv)"
  probe page "$title" 90 取消 >"$work/progress-$key.txt" || fail "progress: no progress window: $(cat "$work/progress-$key.txt")"
  # The bar measures how much of the list has been read: wait until it has moved.
  for ((tries = 0; tries < 450; tries++)); do
    grep -Eq '^msctls_progress32 [1-9][0-9]*/[0-9]+$' "$work/progress-$key.txt" && break
    probe page "$title" 45 取消 >"$work/progress-$key.txt" || fail "progress: the window went: $(cat "$work/progress-$key.txt")"
  done
  grep -Eq '^msctls_progress32 [1-9][0-9]*/[0-9]+$' "$work/progress-$key.txt" ||
    fail "progress: the bar does not measure: $(cat "$work/progress-$key.txt")"
  [ "$(grep -v '^msctls_progress32 ' "$work/progress-$key.txt")" = "$(printf 'Static - 正在计算 大表.csv\nButton - 取消')" ] ||
    fail "progress: the window shows: $(cat "$work/progress-$key.txt")"
  click_caption "$title"
  xdotool key "$key"
  # The run stops at the next piece of the list, so 正在取消…… may show only for a moment.
  close_box "cancelled-$key" 1
  expect_in_box "cancelled-$key" "已取消，没有写入任何文件。"
  [ "$(ls 大表*)" = 大表.csv ] || fail "cancelled by $key: left beside the list: $(ls 大表*)"
done

# A run ended from the task manager while it writes: nothing under the plans'
# name, and the next run takes that name and removes what the ended run left
# beside it, whatever process id Wine gives the next run.
start_program "$(windows_path 大表.csv)"
unfinished=
for ((tries = 0; tries < 600; tries++)); do
  unfinished=$(compgen -G '大表-方案.xlsx.tmp*' || true)
  [ -z "$unfinished" ] || break
  sleep 0.1
done
[ -n "$unfinished" ] || fail "ended: the run's unfinished plans never showed"
wine taskkill /f /im TalveskBatch.exe </dev/null >/dev/null 2>&1 || fail "ended: taskkill could not end the program"
timeout 30 tail --pid="$program_pid" -f /dev/null || fail "ended: the program is still running"
program_pid=
[ ! -e 大表-方案.xlsx ] || fail "ended: the plans' name was taken before they were complete"
printf 'wages\r\n5000\r\n' >大表.csv
start_program "$(windows_path 大表.csv)"
close_box after-ended 0
[ "$(written_file after-ended)" = "大表-方案.xlsx" ] || fail "after-ended: $(cat "$work/box-after-ended.txt")"
[ "$(ls 大表* | LC_ALL=C sort | tr '\n' ' ')" = "大表-方案.xlsx 大表.csv " ] ||
  fail "after-ended: left beside the list: $(ls 大表*)"

# No list: the file chooser, in Documents, offering the lists a spreadsheet
# saves; a list's bare name typed there is the one in Documents.
cp "$data/staff.csv" "$documents/$listed"
start_program
probe wait 选择工资表 60 --active >/dev/null || fail "chooser: no active file chooser captioned 选择工资表"
probe page 选择工资表 30 Documents >"$work/chooser.txt" || fail "chooser: it opens elsewhere: $(probe page 选择工资表 5 Cancel)"
grep -qx 'ComboBox - 工资表 (\*.csv;\*.xlsx;\*.txt)' "$work/chooser.txt" || fail "chooser: it offers: $(cat "$work/chooser.txt")"
click_caption 选择工资表
xdotool type --delay 20 "$listed"
# Typing reaches the chooser in its own time: Return once it shows the name. A
# first Return may go to the list of names the chooser offers as one types.
probe page 选择工资表 30 "$listed" >/dev/null || fail "chooser: it does not show the typed name"
xdotool key Return
if ! probe gone 选择工资表 >/dev/null; then
  xdotool key Return
  probe gone 选择工资表 >/dev/null || fail "chooser: Return did not take the typed name"
fi
close_box chooser 0
[ "$(written_file chooser)" = "${listed%.csv}-方案.xlsx" ] || fail "chooser: $(cat "$work/box-chooser.txt")"
cmp -s "$documents/${listed%.csv}-方案.xlsx" "command.xlsx" || fail "chooser: the plans differ from the command's"

echo "batch window check: passed"
