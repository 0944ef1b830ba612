#!/bin/bash
# Sources vexlor's bash completion and checks what it offers, word by word, in a
# scratch directory of game directories (with turn files of some races, of none) and
# a file: once with bash-completion loaded (as a
# login shell has it) and once with the completion file alone.
#
#   check_completion.sh COMPLETION_FILE BASH_COMPLETION_SCRIPT
set -u
completion=$(realpath "$1")
bash_completion=$(realpath "$2")
scratch=$(mktemp -d "${TMPDIR:-/tmp}/vexlor-completion.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/game1" "$scratch/game 2" "$scratch/gamma" "$scratch/.hidden" "$scratch/rebels"
touch "$scratch/games.txt" "$scratch/game1/target5.dat" "$scratch/game1/ship7.dat" \
      "$scratch/rebels/target1.dat" "$scratch/rebels/target10.dat" "$scratch/rebels/target11.dat"
cd "$scratch" || exit 1
HOME=$scratch

# Every race code: offered where the game directory's races cannot be told.
races='1 2 3 4 5 6 7 8 9 A B a b'
# The command line up to the cursor (its last word is the one being completed; a line
# that ends in a blank completes an empty word) | what is offered, sorted, blank-separated.
cases=(
    'vexlor |.hidden game 2 game1 gamma rebels'
    'vexlor game|game 2 game1'
    'vexlor gamm|gamma'
    'vexlor game1/|'
    'vexlor nowhere|'
    'vexlor game1 |5'
    'vexlor game1 5|5'
    'vexlor game1 7|'
    'vexlor rebels |1 A B a b'
    'vexlor rebels a|a'
    'vexlor rebels B|B'
    'vexlor rebels 1|1'
    'vexlor rebels x|'
    'vexlor gamma |'
    'vexlor nowhere |'"$races"
    'vexlor $HOME/rebels |'"$races"
    'vexlor ~/rebels |1 A B a b'
    'vexlor "rebels" |1 A B a b'
    'vexlor game1 5 |'
    'vexlor -|--help --version --write -V -h'
    'vexlor --w|--write'
    'vexlor --write |.hidden game 2 game1 gamma rebels'
    'vexlor --write g|game 2 game1 gamma'
    'vexlor --write game1 |5'
    'vexlor --write rebels |1 A B a b'
    'vexlor --write nowhere |'"$races"
    'vexlor --write game1 5 |'
    'vexlor --help |'
    'vexlor -V |'
    'vexlor game1 -|'
)

failed=0
check_all() {
    local mode=$1 entry line expected words got
    for entry in "${cases[@]}"; do
        line=${entry%%|*}
        expected=${entry#*|}
        read -r -a words <<<"$line"
        [[ $line == *' ' ]] && words+=('')
        COMP_WORDS=("${words[@]}")
        COMP_CWORD=$((${#words[@]} - 1))
        COMP_LINE=$line
        COMP_POINT=${#line}
        COMPREPLY=()
        _vexlor vexlor "${words[COMP_CWORD]}" "${words[COMP_CWORD - 1]}"
        got=$(printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort | paste -sd' ')
        if [[ $got != "$expected" ]]; then
            echo "$mode: '$line' offers '$got', not '$expected'" >&2
            failed=1
        fi
    done
}

# A word that holds a blank is split by read above; the directory with a blank is
# offered but never typed in a case.
(
    . "$bash_completion" && . "$completion" || exit 1
    [[ $(complete -p vexlor) == 'complete -F _vexlor vexlor' ]] || { echo "with bash-completion: not registered" >&2; exit 1; }
    check_all "with bash-completion"
    exit "$failed"
) || failed=1
(
    . "$completion" || exit 1
    declare -F _filedir >/dev/null && { echo "alone: _filedir came from somewhere" >&2; exit 1; }
    check_all "alone"
    exit "$failed"
) || failed=1
[[ $failed -eq 0 ]] && echo "bash completion checked"
exit "$failed"
