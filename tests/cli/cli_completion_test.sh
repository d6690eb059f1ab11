#!/usr/bin/env bash
# kalvorne-cli's bash completion: what it offers after each kind of word, with bash-completion's
# helpers played by stand-ins (file names are offered as FILE) and the program by a function; then the
# profiles as the built program lists them, names with blanks among them.
# Usage: cli_completion_test.sh <completion-script> [kalvorne-cli]
set -euo pipefail

_init_completion() {
    words=("${COMP_WORDS[@]}")
    cword=$COMP_CWORD
    cur=${COMP_WORDS[COMP_CWORD]}
    prev=${COMP_WORDS[COMP_CWORD - 1]}
}
_filedir() { COMPREPLY=(FILE); }
program=${2:-}
kalvorne-cli() {
    [[ $1 == profiles ]] || return 2
    printf 'config-alps-1\tAlps\t-\nconfig-beach-2\tBeach\t2023-11-14 22:13 UTC\n'
}

# shellcheck source=/dev/null
source "$1"
[[ $(complete -p kalvorne-cli) == *"-F _kalvorne_cli"* ]] || { echo "FAIL: not registered for kalvorne-cli"; exit 1; }

failures=0
check() {
    local line=$1 expected=$2
    read -ra COMP_WORDS <<<"$line"
    if [[ $line == *" " ]]; then
        COMP_WORDS+=("")
    fi
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    _kalvorne_cli || true
    local got="${COMPREPLY[*]}"
    if [[ $got != "$expected" ]]; then
        echo "FAIL: '$line' offers '$got', expected '$expected'"
        failures=$((failures + 1))
    fi
}

check "kalvorne-cli " "profiles check status write journal name loggers read diff"
check "kalvorne-cli st" "status"
check "kalvorne-cli --" "--help --version"
check "kalvorne-cli check " "FILE"
check "kalvorne-cli check --" "--json --help"
check "kalvorne-cli status --" "--json --help --info"
check "kalvorne-cli write --e" "--eject"
check "kalvorne-cli --json write --c" "--count"
check "kalvorne-cli write --file " "FILE"
check "kalvorne-cli write --profile " "config-alps-1 Alps config-beach-2 Beach"
check "kalvorne-cli write --profile config-b" "config-beach-2"
check "kalvorne-cli write --profile B" "Beach"
check "kalvorne-cli write --count " ""
check "kalvorne-cli journal --l" "--last"
check "kalvorne-cli profiles --i" ""
check "kalvorne-cli name --" "--json --help --clear"
check "kalvorne-cli loggers --c" "--csv"
check "kalvorne-cli read --out " "FILE"
check "kalvorne-cli write --roster " "FILE"
check "kalvorne-cli write --r" "--roster"
check "kalvorne-cli diff --p" "--profile"
check "kalvorne-cli diff --profile config-a" "config-alps-1"

if [[ -n $program ]]; then
    # The program's own listing: the built-in Default, then stored profiles (two files each).
    data=$(mktemp -d)
    trap 'rm -rf "$data"' EXIT
    export XDG_DATA_HOME=$data APPDATA=
    store=$data/KalvorneConfig/profiles/q4800
    mkdir -p "$store"
    printf 'Format=GPX\n' >"$store/config-club-ride-1.txt"
    printf '{"displayName":"Club ride"}' >"$store/config-club-ride-1.meta.json"
    printf 'Format=CSV\n' >"$store/config-coast-2.txt"
    printf '{"displayName":"Coast'"'"'s edge"}' >"$store/config-coast-2.meta.json"
    kalvorne-cli() { "$program" "$@"; }
    check "kalvorne-cli write --profile " "default Default config-club-ride-1 Club\\ ride config-coast-2 Coast\\'s\\ edge"
    check "kalvorne-cli write --profile Cl" "Club\\ ride"
    check "kalvorne-cli write --profile 'Cl" "Club ride"
    check "kalvorne-cli write --profile de" "default"
    # A name typed with its blank quoted goes on; what is offered reads back as the name itself.
    for typed in 'Coa' 'Coast\'"'"'s\ e'; do
        COMP_WORDS=(kalvorne-cli write --profile "$typed")
        COMP_CWORD=3
        COMPREPLY=()
        _kalvorne_cli || true
        eval "offered=(${COMPREPLY[*]})"
        if [[ ${#offered[@]} -ne 1 || ${offered[0]} != "Coast's edge" ]]; then
            echo "FAIL: after '$typed' the name offered reads back as '${offered[*]}'"
            failures=$((failures + 1))
        fi
    done
fi

[[ $failures -eq 0 ]] || { echo "$failures case(s) failed"; exit 1; }
echo "PASS: completion offers"
