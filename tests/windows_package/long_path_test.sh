#!/usr/bin/env bash
# talvesk-batch.exe under Wine on a list whose full path is longer than 300
# characters, named as a user types it (a drive letter, no \\?\ before it):
#   long_path_test.sh WINE_RUN PREFIX PROGRAM DATA WORKDIR
# The list is read, its plans written to a new file in the same folder and then
# over that file again (the named file beside the target, then its replacement),
# as CSV and as a workbook, each the shared plans to the byte (DATA's staff.csv
# and its staff_plans.*), and nothing else is left in the folder; then to
# standard output, staged in a temporary folder (TMP) whose path is as long,
# which is left empty. Wine lets such paths through whatever the manifest says
# (Windows does where the program declares itself long-path aware, which
# windows_resources and the batch resources' checks read); this run shows that
# no step of the program cuts them short. Prints each fault; exit status 1 when
# there is one.
set -euo pipefail
wine_run=$1 prefix=$2 program=$(realpath "$3") data=$(realpath "$4") work=$(realpath -m "$5")
# Wine reads the names on its command line and in the file system as UTF-8.
export LC_ALL=C.UTF-8

faults=0
fault() { echo "FAULT: $*"; faults=$((faults + 1)); }

# Three folders of 95 characters each (a Linux name holds 255 bytes; these 123).
rm -rf "$work"
folder=$work
for level in 一 二 三; do folder+=/长路径的第${level}层文件夹名字很长-$(printf 'a%.0s' {1..80}); done
mkdir -p "$folder"
windows() { printf 'Z:%s' "${1//\//\\}"; }
list=$(windows "$folder/工资表.csv")
[ "${#list}" -gt 300 ] || fault "the list's path has only ${#list} characters"
echo "-- the list: ${#list} characters"
cp "$data/staff.csv" "$folder/工资表.csv"

# plan WHAT OPTION FILE EXPECTED: the list planned with OPTION (-o or --xlsx) into
# FILE in the list's folder, which must then hold EXPECTED's bytes.
plan() {
  local what=$1 option=$2 file=$3 expected=$4 status=0 errors
  errors=$("$wine_run" "$prefix" "$program" "$list" "$option" "$(windows "$folder/$file")" 2>&1 >/dev/null) ||
    status=$?
  if [ "$status" -ne 0 ]; then
    fault "$what: exit status $status: $errors"
  elif ! cmp -s "$folder/$file" "$expected"; then
    fault "$what: $file is not $(basename "$expected")"
  fi
}

plan "CSV, a new file" -o 方案.csv "$data/staff_plans.csv"
echo 'last month,s plans' >"$folder/方案.csv"
plan "CSV, over the last plans" -o 方案.csv "$data/staff_plans.csv"
plan "a workbook, a new file" --xlsx 方案.xlsx "$data/staff_plans.xlsx"
echo 'last month,s plans' >"$folder/方案.xlsx"
plan "a workbook, over the last plans" --xlsx 方案.xlsx "$data/staff_plans.xlsx"

left=$(cd "$folder" && ls -A | LC_ALL=C sort | tr '\n' ' ')
[ "$left" = "工资表.csv 方案.csv 方案.xlsx " ] || fault "the list's folder holds: $left"

# Wine takes TMP from its own registry, not from Linux: cmd sets it for the run.
scratch=$folder/临时
mkdir "$scratch"
status=0
errors=$("$wine_run" "$prefix" cmd /c "set TMP=$(windows "$scratch")&& $(windows "$program") $list" 2>&1 \
  >"$work/standard_output.csv") || status=$?
if [ "$status" -ne 0 ]; then
  fault "CSV to standard output, staged in a long TMP: exit status $status: $errors"
elif ! cmp -s "$work/standard_output.csv" "$data/staff_plans.csv"; then
  fault "CSV to standard output, staged in a long TMP: not staff_plans.csv"
fi
[ -z "$(ls -A "$scratch")" ] || fault "the temporary folder holds: $(ls -A "$scratch" | tr '\n' ' ')"

echo "long_path_test: $faults faults"
[ "$faults" -eq 0 ]
