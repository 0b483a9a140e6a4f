#!/usr/bin/env bash
# The batch planner's benchmark: a generated staff list of a million employees
# (all eleven pay items and custom figures) planned by talvesk-batch, beside a
# plain copy of the same list through the same reader and writer (the floor).
# Prints rows per second of each, their ratio, and the planner's peak resident
# memory; then the same list saved as a workbook and planned from it, beside
# the CSV run; then the plans written as a workbook (--xlsx), and the
# workbook encoder beside libxlsxwriter on the same typed cells, time and peak
# memory side by side. Pins each to one core when taskset is there (the
# workbook beside the CSV on two as well). The list and the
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
read -r plan_s plan_kb < <(measure "$build/batch_command/talvesk-batch" "$work/staff.csv" -o "$work/plans.csv")
read -r copy_s copy_kb < <(measure "$build/bench/batch_copy" "$work/staff.csv" "$work/copy.csv")
awk -v r="$rows" -v p="$plan_s" -v c="$copy_s" -v kb="$plan_kb" 'BEGIN {
  printf "talvesk-batch: %.2f s, %.0f rows/s, peak resident %.1f MB\n", p, r / p, kb / 1024
  printf "plain copy:    %.2f s, %.0f rows/s\n", c, r / c
  printf "ratio to the floor: %.2f\n", p / c
}'

# The same rows from a workbook: reading it (inflate, XML, numbers shown as
# General) beside reading the CSV, in turn (CSV, workbook, CSV, workbook ...)
# on the same cores, so that a drift of the machine's speed falls on both: the
# medians of each, in seconds of the clock and of processor time (the clock's
# are noisy on a shared machine), and their ratios (goal: at most 2). On one
# core, then on two, where the workbook's three threads (inflating, reading
# the XML, planning) run side by side.
#   PAIRS=5 bench/run_batch_bench.sh ...
compare_workbook() {  # a label, then the command's prefix that pins it
  local label=$1
  shift
  : >"$work/pairs"
  for _ in $(seq "${PAIRS:-3}"); do
    for list in staff.csv staff.xlsx; do
      /usr/bin/time -f "$list %e %U %S %M" -a -o "$work/pairs" "$@" \
        "$build/batch_command/talvesk-batch" "$work/$list" -o "$work/plans-$list.csv" 2>/dev/null
    done
  done
  awk -v size="$(stat -c %s "$work/staff.xlsx")" -v rows="$rows" -v label="$label" '
    function median(list, n,    i, j, t) {
      for (i = 2; i <= n; ++i) for (j = i; j > 1 && list[j - 1] > list[j]; --j) { t = list[j]; list[j] = list[j - 1]; list[j - 1] = t }
      return n % 2 ? list[(n + 1) / 2] : (list[n / 2] + list[n / 2 + 1]) / 2
    }
    $1 == "staff.csv" { ++c; cw[c] = $2; cc[c] = $3 + $4 }
    $1 == "staff.xlsx" { ++x; xw[x] = $2; xc[x] = $3 + $4; if ($5 > kb) kb = $5 }
    END {
      csvWall = median(cw, c); csvCpu = median(cc, c); xlsxWall = median(xw, x); xlsxCpu = median(xc, x)
      printf "from a workbook (%d bytes), %s, %d runs of each in turn:\n", size, label, x
      printf "  CSV:      %.2f s, %.2f s of processor time\n", csvWall, csvCpu
      printf "  workbook: %.2f s, %.2f s of processor time, %.0f rows/s, peak resident %.1f MB\n", xlsxWall, xlsxCpu, rows / xlsxWall, kb / 1024
      printf "ratio to the CSV run: %.2f (processor time %.2f; goal: at most 2)\n", xlsxWall / csvWall, xlsxCpu / csvCpu
    }' "$work/pairs"
}
if [ -x "$build/bench/list_to_workbook" ]; then
  "$build/bench/list_to_workbook" "$work/staff.csv" "$work/staff.xlsx"
  if command -v taskset >/dev/null; then
    compare_workbook "one core" taskset -c 0
    [ "$(nproc)" -ge 2 ] && compare_workbook "two cores" taskset -c 0,1
  else
    compare_workbook "every core"
  fi
fi

# The plans as a workbook (--xlsx) on one core, then on two and on four
# (the sheet is deflated on up to four threads), the same bytes on each; then
# the workbook encoder alone beside libxlsxwriter's constant-memory mode, on
# the same rows of typed cells shaped as the plans' (bench/workbook_encoding).
read -r ours_s ours_kb < <(measure "$build/batch_command/talvesk-batch" "$work/staff.csv" --xlsx "$work/plans.xlsx")
awk -v r="$rows" -v o="$ours_s" -v okb="$ours_kb" -v osize="$(stat -c %s "$work/plans.xlsx")" 'BEGIN {
  printf "--xlsx: %.2f s, %.0f rows/s, peak resident %.1f MB, %d bytes\n", o, r / o, okb / 1024, osize
}'
if command -v taskset >/dev/null; then
  for cores in 0,1 0-3; do
    [ "$(nproc)" -gt "${cores: -1}" ] || continue
    /usr/bin/time -f '%e %M' -o "$work/time" taskset -c "$cores" \
      "$build/batch_command/talvesk-batch" "$work/staff.csv" --xlsx "$work/plans-$cores.xlsx" 2>/dev/null
    read -r s kb <"$work/time"
    cmp -s "$work/plans.xlsx" "$work/plans-$cores.xlsx" || echo "--xlsx on cores $cores: other bytes than on one core"
    awk -v r="$rows" -v s="$s" -v kb="$kb" -v cores="$cores" 'BEGIN {
      printf "--xlsx on cores %s: %.2f s, %.0f rows/s, peak resident %.1f MB\n", cores, s, r / s, kb / 1024
    }'
  done
fi
encoding=$build/bench/workbook_encoding
if [ -x "$encoding" ]; then
  read -r own_s own_kb < <(measure "$encoding" "$rows" "$work/encoded.xlsx")
  read -r lxw_s lxw_kb < <(measure "$encoding" "$rows" "$work/reference.xlsx" --libxlsxwriter)
  awk -v r="$rows" -v o="$own_s" -v okb="$own_kb" -v osize="$(stat -c %s "$work/encoded.xlsx")" \
      -v l="$lxw_s" -v lkb="$lxw_kb" -v lsize="$(stat -c %s "$work/reference.xlsx")" 'BEGIN {
    printf "typed cells, workbook encoder: %.2f s, %.0f rows/s, peak resident %.1f MB, %d bytes\n", o, r / o, okb / 1024, osize
    printf "typed cells, libxlsxwriter:    %.2f s, %.0f rows/s, peak resident %.1f MB, %d bytes\n", l, r / l, lkb / 1024, lsize
    printf "ratio of the times (encoder / libxlsxwriter): %.2f\n", o / l
  }'
fi
