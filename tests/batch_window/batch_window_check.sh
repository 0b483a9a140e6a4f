#!/usr/bin/env bash
# TalveskBatch.exe as a clerk meets it, on Wine's own desktop on a private Xvfb:
#   batch_window_check.sh PREFIX TalveskBatch.exe talvesk-batch.exe window_probe.exe DATA WORK
# A list given as its argument (as a list dropped onto it arrives) is planned
# beside itself: the message box, read from the window, names the plans' file and
# shows the run's summary; the plans are the command's for the same list, byte for
# byte; Return closes the box and ends the program. Run again, it writes "(2)" and
# leaves the first plans alone. A bad list shows the command's messages and writes
# nothing; given with a good one, each is told of in turn. A list that another
# program holds is not read, and the box says so. Ended from the task manager
# while it writes, it leaves no file under the plans' name, and the next run
# takes that name and clears what the ended one left. Started with no list, it opens
# the file chooser; a list typed there is planned the same way. Everything in WORK.
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
. "$here/scripts/wine-common.sh"
prefix=$(realpath -m "$1") program=$(realpath "$2") cli=$(realpath "$3") probe=$(realpath "$4")
data=$(realpath "$5") work=$(realpath -m "$6")

program_pid=
end_more() { [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null; }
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
cp "$data/staff.csv" list.csv  # typed into the file chooser, in ASCII as xdotool types best
printf 'wages\r\n5000\r\n5k\r\n' >坏表.csv
windows_path() { winepath -w "$work/$1" 2>/dev/null; }

# click_caption CAPTION: a click on the title bar of the window CAPTION, as a user's
# first: Wine's desktop then has the keyboard, which it hands to that window.
click_caption() {
  local facts x y
  facts=$(probe window "$1") || fail "no window $1"
  read -r x y < <(sed -n 's/^title-bar-centre=//p' <<<"$facts")
  xdotool mousemove --window "$(xdotool search --name 'Wine desktop' | tail -n 1)" --sync "$x" "$y" click 1
  probe wait "$1" 45 --active >/dev/null || fail "a click did not make $1 the active window"
}

# The program, started on the prefix's desktop with ARGS.
start_program() {
  wine explorer /desktop=Default,1280x1024 "$program" "$@" </dev/null >/dev/null 2>&1 &
  program_pid=$!
}

# close_box NAME [AFTER]: waits for the program's message box (with AFTER, one
# that shows another text than the box AFTER, read before it and going now),
# writes what it shows to box-NAME.txt (window_probe's "CLASS STATE TEXT" lines,
# line breaks as \n), and closes it with Return.
close_box() {
  local box=$work/box-$1.txt tries=0
  probe box "$title" 60 >"$box" || fail "$1: no message box: $(cat "$box")"
  while [ -n "${2:-}" ] && cmp -s "$box" "$work/box-$2.txt"; do
    tries=$((tries + 1))
    [ "$tries" -le 100 ] || fail "$1: no other box came after $2"
    probe box "$title" 60 >"$box" || fail "$1: no message box: $(cat "$box")"
  done
  click_caption "$title"
  xdotool key Return
}

# read_box NAME [AFTER]: the program's last message box, closed as close_box
# does; the program must then end.
read_box() {
  close_box "$@"
  timeout 30 tail --pid="$program_pid" -f /dev/null || fail "$1: Return did not end the program"
  program_pid=
  probe gone "$title" >/dev/null || fail "$1: the message box is still there"
}

# The box's text, and whether it shows LINE (\n between its lines) starting at a line.
box_text() { sed -n 's/^Static - //p' "$work/box-$1.txt"; }
expect_in_box() {  # expect_in_box NAME TEXT
  [[ "\\n$(box_text "$1")\\n" == *"\\n$2"* ]] || fail "$1: the box does not show '$2': $(cat "$work/box-$1.txt")"
}

# The file named on the box's first line after "方案已写入 ".
written_file() { box_text "$1" | sed -n 's/^方案已写入 \(.*\)/\1/p' | sed 's/\\n.*//'; }

summary='talvesk-batch: rows: 4 planned (1 with 输入有误, 0 custom plans rejected), 0 bad; written to '

start_program "$(windows_path 工资表.csv)"
read_box first
plans=$(written_file first)
case $plans in
  工资表-方案.xlsx) ;;
  *) fail "first: the box names no plans' file 工资表-方案.xlsx: $(cat "$work/box-first.txt")" ;;
esac
read_line="talvesk-batch: read $(windows_path 工资表.csv) as UTF-8, cells separated by commas"
expect_in_box first "方案已写入 $plans\\n\\n$read_line\\ntalvesk-batch: columns: pay items wages as"
expect_in_box first "$summary$(windows_path "$plans")"
[ -f "$plans" ] || fail "first: no $plans beside the list"
wine "$cli" 工资表.csv --xlsx command.xlsx </dev/null >/dev/null 2>&1 || fail "the command failed on the same list"
cmp -s "$plans" "command.xlsx" || fail "first: $plans differs from the command's plans of the same list"
cmp -s "$plans" "$data/staff_plans.xlsx" || fail "first: $plans differs from the Linux program's staff_plans.xlsx"

start_program "$(windows_path 工资表.csv)"
read_box second
[ "$(written_file second)" = "工资表-方案 (2).xlsx" ] || fail "second: $(cat "$work/box-second.txt")"
cmp -s "工资表-方案 (2).xlsx" "command.xlsx" || fail "second: the plans differ from the command's"
cmp -s "$plans" "command.xlsx" || fail "second: the first plans changed"

# Two lists at once (dropped together): each planned and told of in turn.
start_program "$(windows_path 坏表.csv)" "$(windows_path 工资表.csv)"
close_box bad
expect_in_box bad "没有写入任何文件。\\n\\n$(windows_path 坏表.csv):3: column \"wages\": '5k' is not an amount"
expect_in_box bad "talvesk-batch: rows: 1 planned (0 with 输入有误, 0 custom plans rejected), 1 bad; nothing written"
! ls 坏表-* >/dev/null 2>&1 || fail "bad: the program wrote $(ls 坏表-*)"
read_box third bad
[ "$(written_file third)" = "工资表-方案 (3).xlsx" ] || fail "third: $(cat "$work/box-third.txt")"
cmp -s "工资表-方案 (3).xlsx" "command.xlsx" || fail "third: the plans differ from the command's"

# A list another program holds, as Excel holds the lists it has open: the probe
# holds it until the box has come and gone.
mkfifo "$work/held"
wine "$probe" hold "$(windows_path 工资表.csv)" "$title" >"$work/held" 2>/dev/null &
holder=$!
said=
read -r said <"$work/held" || true
[ "${said%$'\r'}" = held ] || fail "locked: the probe could not hold the list ($said)"
start_program "$(windows_path 工资表.csv)"
read_box locked
wait "$holder" || fail "locked: the probe did not see the box come and go"
expect_in_box locked "工资表.csv 正被另一个程序占用"
[ "$(ls 工资表-* | LC_ALL=C sort | tr '\n' ' ')" = "工资表-方案 (2).xlsx 工资表-方案 (3).xlsx 工资表-方案.xlsx " ] ||
  fail "locked: the program wrote: $(ls 工资表-*)"

# A run ended from the task manager while it writes (the program shows no
# window until it is done, so a user may well end it): nothing under the
# plans' name, and the next run takes that name and removes what the ended run
# left beside it, whatever process id Wine gives the next run.
awk 'BEGIN { print "name,wages,housing_fund,social_security,custom_bonus"
             for (i = 0; i < 1000000; i++) printf "员工%d,%d,%d,%d,%d\n", i, 5000 + i % 7000, 300 + i % 50, 200 + i % 30, i % 20000 }' \
  >大表.csv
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
read_box after-ended
[ "$(written_file after-ended)" = "大表-方案.xlsx" ] || fail "after-ended: $(cat "$work/box-after-ended.txt")"
[ "$(ls 大表* | LC_ALL=C sort | tr '\n' ' ')" = "大表-方案.xlsx 大表.csv " ] ||
  fail "after-ended: left beside the list: $(ls 大表*)"

# No list: the file chooser, where a list's path is typed as a user does.
start_program
probe wait 选择工资表 60 --active >/dev/null || fail "chooser: no active file chooser captioned 选择工资表"
click_caption 选择工资表
typed=$(windows_path list.csv)
xdotool type --delay 20 "$typed"
# Typing reaches the chooser in its own time: Return once it shows the path. A
# first Return may go to the list of names the chooser offers as one types.
probe page 选择工资表 30 "$typed" >/dev/null || fail "chooser: it does not show the typed path"
xdotool key Return
if ! probe gone 选择工资表 >/dev/null; then
  xdotool key Return
  probe gone 选择工资表 >/dev/null || fail "chooser: Return did not take the typed path"
fi
read_box chooser
[ "$(written_file chooser)" = "list-方案.xlsx" ] || fail "chooser: $(cat "$work/box-chooser.txt")"
cmp -s "list-方案.xlsx" "command.xlsx" || fail "chooser: the plans differ from the command's"

echo "batch window check: passed"
