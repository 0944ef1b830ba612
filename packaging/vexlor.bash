# Bash completion for vexlor, installed as share/bash-completion/completions/vexlor:
# GAMEDIR completes directories, RACE the codes of the races whose turn files are in
# that directory, and a first word that starts with a dash the options.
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

# The race codes for RACE after the game directory word $1: those of the races whose
# turn file targetN.dat is there (a and A for race 10, b and B for 11), or all eleven
# when that cannot be told (no such directory, one that cannot be searched, a name
# that only the shell's expansion would make). The word is taken as typed, its quotes
# and backslashes dropped and a leading ~ read as the home directory, never evaluated.
_vexlor_races() {
    local dir=$1 race codes=''
    dir=${dir//\\/}
    dir=${dir//\"/}
    dir=${dir//\'/}
    [[ $dir == '~' || $dir == '~/'* ]] && dir=$HOME${dir:1}
    if [[ -d $dir && -x $dir ]]; then
        for race in 1 2 3 4 5 6 7 8 9 10 11; do
            [[ -e $dir/target$race.dat ]] || continue
            case $race in
            10) codes+=' a A' ;;
            11) codes+=' b B' ;;
            *) codes+=" $race" ;;
            esac
        done
    else
        codes='1 2 3 4 5 6 7 8 9 a A b B'
    fi
    mapfile -t COMPREPLY < <(compgen -W "$codes" -- "$2")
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
    2) _vexlor_races "${COMP_WORDS[COMP_CWORD - 1]}" "$cur" ;;
    esac
}

complete -F _vexlor vexlor
