#!/usr/bin/env bash
# talvesk-batch.exe's outputs under Wine in a Chinese locale (zh_CN.UTF-8: the
# ANSI code page 936, the system's messages in Chinese), as on a clerk's
# Chinese Windows, where the command speaks Chinese:
#   windows_targets_check.sh PREFIX talvesk-batch.exe window_probe.exe WORK
# NUL takes the plans (a way to check a list and keep nothing) and CON shows
# them in a console. A target another program holds open, as Excel holds last
# month's plans, is a failed write whose reason, Windows' own words, is UTF-8
# text on the message's one line ending in LF in a pipe, and the same words in
# a console of code page 936; the target stays as it was, with nothing beside
# it. The files killed runs left beside a target go, whatever process id their
# names carry (the run's own among them); one that a live program holds stays.
# Everything in WORK.
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
. "$here/scripts/wine-common.sh"
prefix=$(realpath -m "$1") program=$(realpath "$2") probe=$(realpath "$3") work=$(realpath -m "$4")

fail() { echo "windows targets check: $*" >&2; exit 1; }

rm -rf "$work"
mkdir -p "$work/lists" "$work/locale"
# The locale from Debian's glibc sources (the locales package), made for these
# runs alone; Wine takes its code page and language from it.
localedef -i zh_CN -f UTF-8 "$work/locale/zh_CN.UTF-8" || fail "localedef could not make zh_CN.UTF-8"
zh=(env LOCPATH="$work/locale" LC_ALL=zh_CN.UTF-8)
"$here/scripts/wine-prefix.sh" "$prefix"
use_wine_prefix "$prefix" --no-menu-entries
"${zh[@]}" wineserver -p3 </dev/null >/dev/null 2>&1 || true
"${zh[@]}" wine cmd.exe /c exit </dev/null >/dev/null 2>&1 || true
cd "$work/lists"
batch() { "${zh[@]}" wine "$program" "$@" </dev/null; }
files() { ls -A | LC_ALL=C sort | tr '\n' ' '; }

# hold NAME FILE: the probe holds FILE (in lists/) shared with no one until
# release NAME.
hold() {
  mkfifo "$work/$1.control" "$work/$1.said"
  "${zh[@]}" wine "$probe" hold "$(winepath -w "$work/lists/$2" 2>/dev/null)" <"$work/$1.control" \
    >"$work/$1.said" 2>/dev/null &
  eval "$1_pid=$!"
  exec {control}>"$work/$1.control"
  eval "$1_control=$control"
  local said=
  read -r said <"$work/$1.said" || true
  [ "${said%$'\r'}" = held ] || fail "$1: the probe could not hold $2 ($said)"
}
release() {
  local pid=$1_pid
  eval "exec {$1_control}>&-"
  wait "${!pid}" || fail "$1: the probe did not end"
}

printf 'wages\r\n5000\r\n' >工资表.csv

# The user's display language is Chinese: so are the help and the messages.
[ "$(batch --help | head -n 1)" = "用法：talvesk-batch [选项] [输入文件]" ] || fail "--help: $(batch --help | head -n 3)"

batch 工资表.csv -o NUL 2>"$work/nul.err" || fail "-o NUL: $(cat "$work/nul.err")"
grep -q '；已写入 NUL$' "$work/nul.err" || fail "-o NUL: $(cat "$work/nul.err")"
[ "$(files)" = "工资表.csv " ] || fail "-o NUL left: $(files)"

printf 'last month' >已打开的方案.csv
hold excel 已打开的方案.csv
status=0
batch 工资表.csv -o 已打开的方案.csv 2>"$work/held.err" || status=$?
[ "$status" -eq 1 ] || fail "a held target: exit status $status: $(cat "$work/held.err")"
! grep -q $'\r' "$work/held.err" || fail "a held target: a CR in the messages: $(od -c "$work/held.err" | head)"
iconv -f UTF-8 -t UTF-8 "$work/held.err" >/dev/null || fail "a held target: messages not UTF-8: $(od -c "$work/held.err" | head)"
line=$(head -n 1 "$work/held.err")
start="talvesk-batch：无法写入“已打开的方案.csv”："
reason=${line#"$start"}
[ "$reason" != "$line" ] && [ -n "$reason" ] || fail "a held target: the first line is '$line'"
LC_ALL=C grep -q '[^ -~]' <<<"$reason" || fail "a held target: the reason '$reason' is not the system's Chinese words"
grep -q '^talvesk-batch：读取 工资表.csv：' "$work/held.err" ||
  fail "a held target: the reason's line runs on: $(cat "$work/held.err")"
[ "$(cat 已打开的方案.csv)" = "last month" ] || fail "a held target changed"
[ "$(files)" = "工资表.csv 已打开的方案.csv " ] || fail "a held target: left beside it: $(files)"

# In a console (Wine's, on a terminal here) of code page 936: the same words.
if command -v script >/dev/null; then
  # What the console shows, its lines joined again where the terminal's
  # width broke them, without the terminal's control sequences (whatever
  # the exit status).
  console() {
    { script -qec "$(printf '%q ' "${zh[@]}")wine cmd.exe /c 'chcp 936 >nul & Z:$program 工资表.csv $*'" /dev/null ||
        true; } | sed 's/\x1b\[[0-9;?]*[A-Za-z]//g' | tr -d '\r\n'
  }
  shown=$(console -o 已打开的方案.csv)
  [[ $shown == *"$start$reason"* ]] || fail "a held target in a console: shown '$shown', not '$start$reason'"
  shown=$(console -o CON)
  [[ $shown == *"annual_income"* && $shown == *"；已写入 CON"* ]] || fail "-o CON in a console: shown '$shown'"
else
  echo "windows targets check: no script(1) to give Wine a terminal: the console cases are not run"
fi
release excel

# A killed run's files under every id Wine gives a process: this run's among them.
for ((pid = 4; pid <= 4096; pid += 4)); do printf 'left by a killed run' >"方案.csv.tmp$pid-0"; done
printf 'a live run' >"方案.csv.tmp8-1"
hold live "方案.csv.tmp8-1"
batch 工资表.csv -o 方案.csv 2>"$work/sweep.err" || fail "beside stale files: $(cat "$work/sweep.err")"
release live
[ "$(files)" = "工资表.csv 已打开的方案.csv 方案.csv 方案.csv.tmp8-1 " ] || fail "beside stale files, left: $(files)"

echo "windows targets check: passed"
