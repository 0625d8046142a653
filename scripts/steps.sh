# Sourced first by the set-up scripts: goes to the tree's top folder, keeping the caller's folder
# (a script that another runs keeps the first one's) for the paths that messages name, and gives
# them the steps below.
export QUARVEL_CALLER=${QUARVEL_CALLER:-$(pwd -P)}
cd "$(dirname "${BASH_SOURCE[0]}")/.." || exit

# A path of the tree as the caller finds it: relative to the caller's folder where it is below
# it, else absolute.
shown() {
    local path
    path=$(realpath -m "$1")
    case "$path" in
    "$QUARVEL_CALLER"/*) echo "${path#"$QUARVEL_CALLER"/}" ;;
    *) echo "$path" ;;
    esac
}

# Ends the script where the caller cannot write the folder or something in it (a build that
# root made in a user's tree, say), saying whose it is and what to do: the steps' output would
# go nowhere and an earlier log would be shown as theirs.
#   writable FOLDER
writable() {
    local folder=$1 path owner who me
    me=$(id -un)
    if [ -e "$folder" ]; then
        path=$(find "$folder" ! -type l ! -writable -print -quit 2>/dev/null) || true
    else
        # The folder is to be made in the nearest one that is there.
        path=$folder
        while [ ! -e "$path" ]; do path=$(dirname "$path"); done
        [ -w "$path" ] && path=
    fi
    [ -z "$path" ] && return 0
    owner=$(stat -c %U "$path")
    who="$owner or root"
    [ "$owner" = root ] && who=root
    echo "$(shown "$path") belongs to $owner and cannot be written by $me." >&2
    if [ -e "$folder" ]; then
        echo "As $who, remove $(shown "$folder"), then run this again:" >&2
        echo "    rm -rf $(printf %q "$(realpath -m "$folder")")" >&2
    else
        echo "Run this as $owner, or make $(shown "$path") writable for $me." >&2
    fi
    [ -z "${STEP_FAILED_FILE:-}" ] || echo "Writing into $(shown "$folder")" >"$STEP_FAILED_FILE"
    exit 1
}

# Runs one step with its output in a log file instead of on the terminal, saying what it does and
# where the log goes; when the step fails, shows the log and ends the script with the step's
# status. Where STEP_FAILED_FILE names a file, the failed step's words are written into it, for a
# caller to name the step.
#   step LOG "what the step does" COMMAND [ARGUMENT...]
step() {
    local log=$1 what=$2 status=0
    shift 2
    writable "$(dirname "$log")"
    mkdir -p "$(dirname "$log")"
    echo "$what (log: $(shown "$log"))"
    "$@" >"$log" 2>&1 || status=$?
    [ "$status" = 0 ] && return 0
    cat "$log" >&2
    echo "$what failed (status $status); the log above is in $(shown "$log")" >&2
    [ -z "${STEP_FAILED_FILE:-}" ] || echo "$what" >"$STEP_FAILED_FILE"
    exit "$status"
}
