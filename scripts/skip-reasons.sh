#!/usr/bin/env bash
# Lists each test that the last ctest run in a build folder skipped, with the reason the test
# gave, as GoogleTest printed it between "Skipped" and "[  SKIPPED ]" in ctest's log.
#   bash scripts/skip-reasons.sh [BUILD-FOLDER]        (default build)
set -euo pipefail
log=${1:-build}/Testing/Temporary/LastTest.log
[ -f "$log" ] || {
    echo "$0: no test log $log: run the tests first" >&2
    exit 2
}
awk '
    /: Skipped$/ { reason = ""; taking = 1; next }
    taking && /^Google Test trace:$/ { taking = 2; next }
    taking && /^\[  SKIPPED \] / {
        if (!count++)
            print "Skipped tests and why:"
        print "    " $4 ": " reason
        taking = 0
        next
    }
    taking == 1 { reason = reason == "" ? $0 : reason " " $0 }
    END { if (count) print count " skipped; the output of each test is in " FILENAME }
' "$log"
