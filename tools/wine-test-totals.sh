# Sourced by the runners of test executables under Wine: totals over the executables from each one's own
# summary (Qt Test's or GoogleTest's), and the closing line.
passed=0
failed=0
skipped=0
broken=()

# count NAME LOG STATUS: prints the summary lines of an executable's log and adds them to the totals.
# Status 1 when the executable failed or ended without a summary (its log's tail is printed then).
count() {
    local name=$1 log=$2 status=$3 p f s
    if grep -q '^Totals: ' "$log"; then # Qt Test
        read -r p f s < <(sed -nE 's/^Totals: ([0-9]+) passed, ([0-9]+) failed, ([0-9]+) skipped.*/\1 \2 \3/p' "$log")
        grep -E '^(FAIL!|SKIP |Totals:)' "$log" -A2 | grep -vE '^--$' | head -40
    else # GoogleTest
        grep -E '^\[ +(FAILED|SKIPPED|PASSED) +\]|^\[=+\]' "$log"
        p=$(sed -nE 's/^\[  PASSED  \] ([0-9]+) tests?\..*/\1/p' "$log" | tail -1)
        f=$(sed -nE 's/^\[  FAILED  \] ([0-9]+) tests?, listed below:.*/\1/p' "$log" | tail -1)
        s=$(sed -nE 's/^\[  SKIPPED \] ([0-9]+) tests?, listed below:.*/\1/p' "$log" | tail -1)
    fi
    passed=$((passed + ${p:-0}))
    failed=$((failed + ${f:-0}))
    skipped=$((skipped + ${s:-0}))
    if [ "$status" -ne 0 ] || [ -z "$p" ]; then
        broken+=("$name")
        if [ -z "$f" ] || [ "$f" -eq 0 ]; then # crashed or ended without a summary
            failed=$((failed + 1))
            tail -n 30 "$log"
        fi
        return 1
    fi
}

# report_totals WHAT: the totals' line; status 1 when anything failed.
report_totals() {
    echo "$1 under Wine: $passed passed, $failed failed, $skipped skipped"
    if [ ${#broken[@]} -ne 0 ] || [ "$failed" -ne 0 ]; then
        echo "failing executables: ${broken[*]}" >&2
        return 1
    fi
}
