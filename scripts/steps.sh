# Sourced by the set-up scripts: runs one step with its output in a log file instead of on the
# terminal, saying what it does and where the log goes; when the step fails, shows the log and
# ends the script with the step's status. Where STEP_FAILED_FILE names a file, the failed step's
# words are written into it, for a caller to name the step.
#   step LOG "what the step does" COMMAND [ARGUMENT...]
step() {
    local log=$1 what=$2 status=0
    shift 2
    mkdir -p "$(dirname "$log")"
    echo "$what (log: $log)"
    "$@" >"$log" 2>&1 || status=$?
    [ "$status" = 0 ] && return 0
    cat "$log" >&2
    echo "$what failed (status $status); the log above is in $log" >&2
    [ -z "${STEP_FAILED_FILE:-}" ] || echo "$what" >"$STEP_FAILED_FILE"
    exit "$status"
}
