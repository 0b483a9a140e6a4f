#!/usr/bin/env bash
# The batch planner's benchmark: a generated staff list of a million employees
# (all eleven pay items and custom figures) planned by talvesk-batch, beside a
# plain copy of the same list through the same reader and writer (the floor).
# Prints rows per second of each, their ratio, and the planner's peak resident
# memory; then the same list saved as a workbook and planned from it, beside
# the CSV run; then the plans written as a workbook (--xlsx) beside the same
# plans written by libxlsxwriter (the tests' reference_workbook), time and peak
# memory side by side. Pins each to one core when taskset is there. The list and the
# outputs go to $TMPDIR (default /tmp); TMPDIR=/dev/shm keeps the disk's
# write-back of the 270 MB of plans out of the figures.
#   bench/run_batch_bench.sh [BUILD_DIR] [ROWS]
set -euo pipefail
build=${1:-build}
rows=${2:-1000000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
pin=()
command -v taskset >/dev/null && pin=(taskset -c 0)

"$build/bench/staff_list_generator" "$rows" >"$work/staff.csv"
echo "list: $rows employees, $(stat -c %s "$work/staff.csv") bytes"

# seconds and peak resident kilobytes of one run, from GNU time
measure() {
  /usr/bin/time -f '%e %M' -o "$work/time" "${pin[@]}" "$@"
  cat "$work/time"
}
read -r plan_s plan_kb < <(measure "$build/batch/talvesk-batch" "$work/staff.csv" -o "$work/plans.csv")
read -r copy_s copy_kb < <(measure "$build/bench/batch_copy" "$work/staff.csv" "$work/copy.csv")
awk -v r="$rows" -v p="$plan_s" -v c="$copy_s" -v kb="$plan_kb" 'BEGIN {
  printf "talvesk-batch: %.2f s, %.0f rows/s, peak resident %.1f MB\n", p, r / p, kb / 1024
  printf "plain copy:    %.2f s, %.0f rows/s\n", c, r / c
  printf "ratio to the floor: %.2f\n", p / c
}'

# The same rows from a workbook: reading it (inflate, XML, numbers shown as
# General) beside reading the CSV.
if [ -x "$build/bench/list_to_workbook" ]; then
  "$build/bench/list_to_workbook" "$work/staff.csv" "$work/staff.xlsx"
  read -r xlsx_s xlsx_kb < <(measure "$build/batch/talvesk-batch" "$work/staff.xlsx" -o "$work/plans-xlsx.csv")
  awk -v r="$rows" -v p="$plan_s" -v x="$xlsx_s" -v kb="$xlsx_kb" -v size="$(stat -c %s "$work/staff.xlsx")" 'BEGIN {
    printf "from a workbook (%d bytes): %.2f s, %.0f rows/s, peak resident %.1f MB\n", size, x, r / x, kb / 1024
    printf "ratio to the CSV run: %.2f\n", x / p
  }'
fi

# The plans as a workbook: the planner's own writer beside libxlsxwriter's
# constant-memory mode, on the same list.
reference=$build/tests/batch/reference_workbook
if [ -x "$reference" ]; then
  read -r ours_s ours_kb < <(measure "$build/batch/talvesk-batch" "$work/staff.csv" --xlsx "$work/plans.xlsx")
  read -r lxw_s lxw_kb < <(measure "$reference" "$work/staff.csv" "$work/reference.xlsx")
  awk -v r="$rows" -v o="$ours_s" -v okb="$ours_kb" -v osize="$(stat -c %s "$work/plans.xlsx")" \
      -v l="$lxw_s" -v lkb="$lxw_kb" -v lsize="$(stat -c %s "$work/reference.xlsx")" 'BEGIN {
    printf "--xlsx, own writer:    %.2f s, %.0f rows/s, peak resident %.1f MB, %d bytes\n", o, r / o, okb / 1024, osize
    printf "--xlsx, libxlsxwriter: %.2f s, %.0f rows/s, peak resident %.1f MB, %d bytes\n", l, r / l, lkb / 1024, lsize
    printf "ratio of the times (own / libxlsxwriter): %.2f\n", o / l
  }'
fi
