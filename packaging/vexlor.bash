# Bash completion for vexlor, installed as share/bash-completion/completions/vexlor:
# GAMEDIR completes directories, RACE the race codes, and a first word that starts
# with a dash the options.
#
#   vexlor GAMEDIR RACE
#   vexlor --write GAMEDIR RACE
#   vexlor --help | -h | --version | -V

# Directories for GAMEDIR: through bash-completion's _filedir where it is loaded (it
# knows ~ and quoting), else through compgen.
_vexlor_directories() {
    if declare -F _filedir >/dev/null; then
        _filedir -d
    else
        compopt -o filenames 2>/dev/null
        mapfile -t COMPREPLY < <(compgen -d -- "$1")
    fi
}

_vexlor() {
    local cur=${COMP_WORDS[COMP_CWORD]}
    local first=${COMP_WORDS[1]}
    COMPREPLY=()
    if [[ $COMP_CWORD -eq 1 && $cur == -* ]]; then
        mapfile -t COMPREPLY < <(compgen -W '--write --help -h --version -V' -- "$cur")
        return
    fi
    # Which argument of "GAMEDIR RACE" the word is: --write comes before them.
    local arg=$COMP_CWORD
    case $first in
    --write) arg=$((COMP_CWORD - 1)) ;;
    -h | --help | -V | --version) return ;;
    esac
    case $arg in
    1) _vexlor_directories "$cur" ;;
    2) mapfile -t COMPREPLY < <(compgen -W '1 2 3 4 5 6 7 8 9 a A b B' -- "$cur") ;;
    esac
}

complete -F _vexlor vexlor
