#!/usr/bin/env bash
# Fails when an #include ("…" or <…>) runs up or sideways against the order of the folders (README, "Where things
# are"), or when code sits outside its folder's namespace. Lists file:line and the rule broken.
#   tools/check-layers.sh [source root]      (default: this checkout)
set -euo pipefail
root=${1:-$(dirname "$0")/..}
cd "$root"

# The order, lowest first: a folder includes itself and the folders of a lower rank. cli/ and ui/ share a
# rank so that neither includes the other.
declare -A rank=([model]=0 [platform]=1 [device]=2 [backend]=3 [cli]=4 [ui]=4 [app]=5)
order="model <- platform <- device <- backend <- cli / ui <- app"
# Outside the order: these may include anything, and nothing in the order includes them.
free_dirs=(tools fuzz tests)
# Feature folders of ui/: each may include ui/bridge/ and ui/'s own files, never another feature.
ui_features=(form profiles device fleet journal)
# The window's shell (ui/shell/) creates and connects the features; nothing else in ui/ includes it.
# Folders whose code lives in kc::<folder> (or a namespace nested in it).
namespace_dirs=(model platform device backend cli ui)

layered_dirs=()
for dir in "${!rank[@]}"; do
    [ -d "$dir" ] && layered_dirs+=("$dir")
done
files=()
if [ ${#layered_dirs[@]} -gt 0 ]; then
    mapfile -t files < <(find "${layered_dirs[@]}" -type f \( -name '*.cpp' -o -name '*.h' \) | sort)
fi

violations=0
report() {
    echo "$1: $2"
    violations=$((violations + 1))
}

# Sets zone: ui/form/x.h -> feature:form, ui/bridge/x.h -> bridge, ui/shell/main_window.h -> shell,
# ui/look.h -> common. (Results go through globals: a subshell per include makes the script slow.)
uiZone() {
    local rest=${1#ui/}
    zone=common
    if [[ $rest == */* ]]; then
        local sub=${rest%%/*} feature
        for feature in "${ui_features[@]}"; do
            [ "$sub" = "$feature" ] && zone="feature:$sub"
        done
        [ "$sub" = bridge ] && zone=bridge
        [ "$sub" = shell ] && zone=shell
    fi
    return 0
}

# Sets target: "ui/look.h" is rooted at the source root; anything else is relative to the including file.
resolveInclude() {
    local file=$1 include=$2 first=${2%%/*}
    if [[ $include == */* ]] && { [ -n "${rank[$first]+set}" ] || [[ " ${free_dirs[*]} " == *" $first "* ]]; }; then
        target=$include
        return 0
    fi
    local -a parts=() out=()
    IFS=/ read -ra parts <<<"${file%/*}/$include"
    local part
    for part in "${parts[@]}"; do
        case $part in
        . | '') ;;
        ..) [ ${#out[@]} -gt 0 ] && unset 'out[-1]' ;;
        *) out+=("$part") ;;
        esac
    done
    local IFS=/
    target="${out[*]}"
}

# Sets rule: the rule an include from $1 to $2 breaks, or nothing.
includeRule() {
    local src=$1 tgt=$2 from=${1%%/*} to=${2%%/*}
    rule=
    if [[ " ${free_dirs[*]} " == *" $to "* ]]; then
        rule="$from/ includes $to/: only tools/, fuzz/ and tests/ include the program, never the reverse"
        return 0
    fi
    [ -z "${rank[$to]+set}" ] && return 0
    if [ "$from" != "$to" ]; then
        if [ "${rank[$to]}" -gt "${rank[$from]}" ]; then
            rule="$from/ includes $to/, which comes after it in the order $order"
        elif [ "${rank[$to]}" -eq "${rank[$from]}" ]; then
            rule="cli/ and ui/ never include each other"
        fi
        return 0
    fi
    [ "$from" = ui ] || return 0
    local src_zone tgt_zone
    uiZone "$src"
    src_zone=$zone
    uiZone "$tgt"
    tgt_zone=$zone
    [ "$src_zone" = shell ] && return 0
    if [ "$tgt_zone" = shell ]; then
        rule="only the shell (ui/shell/) includes the shell"
    elif [[ $tgt_zone == feature:* && $tgt_zone != "$src_zone" ]]; then
        case $src_zone in
        feature:*) rule="the feature folders of ui/ (${ui_features[*]}) never include each other" ;;
        bridge) rule="ui/bridge/ includes no feature folder" ;;
        common) rule="ui/'s own files include no feature folder: the features build on them" ;;
        esac
    fi
    return 0
}

# Both spellings: #include "…" and #include <…>. The angle form names the project's folders from the source
# root (it compiles wherever a target's include path holds the root); any other <…> is a system header.
if [ ${#files[@]} -gt 0 ]; then
    while IFS= read -r match; do
        file=${match%%:*}
        rest=${match#*:}
        line=${rest%%:*}
        rest=${rest#*include}
        rest=${rest#"${rest%%[!$' \t']*}"}
        if [[ $rest == \<* ]]; then
            include=${rest#<}
            include=${include%%>*}
            first=${include%%/*}
            [[ $include == */* ]] || continue
            [ -n "${rank[$first]+set}" ] || [[ " ${free_dirs[*]} " == *" $first "* ]] || continue
            shown="<$include>"
        else
            include=${rest#\"}
            include=${include%%\"*}
            shown="\"$include\""
        fi
        resolveInclude "$file" "$include"
        includeRule "$file" "$target"
        [ -n "$rule" ] && report "$file:$line" "$rule (#include $shown)"
    done < <(grep -nH -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]' "${files[@]}" || true)
fi

# Namespaces: comments and literals are blanked first (keeping the lines), then every named namespace
# opened outside any other braces but namespaces is compared with the folder's own.
ns_files=()
for file in "${files[@]}"; do
    [[ " ${namespace_dirs[*]} " == *" ${file%%/*} "* ]] && ns_files+=("$file")
done
if [ ${#ns_files[@]} -gt 0 ]; then
    while IFS= read -r line; do
        report "${line%%: *}" "${line#*: }"
    done < <(perl -e '
        for my $file (@ARGV) {
            open(my $in, "<", $file) or die "$file: $!\n";
            local $/;
            my $text = <$in>;
            close $in;
            my $blank = sub { my $n = ($_[0] =~ tr/\n//); return " " . ("\n" x $n); };
            $text =~ s{ (?<!\w)\d[\w\x27.]* | //[^\n]* | /\*.*?\*/ | R"([^(\s]*)\(.*?\)\1" | "(?:\\.|[^"\\\n])*"
                       | \x27(?:\\.|[^\x27\\\n])*\x27 }
                      { my $m = $&; $m =~ m{^\d} ? $m : $blank->($m) }gsex;
            (my $folder = $file) =~ s{/.*}{}s;
            my $want = "kc::$folder";
            my @scopes;    # one entry per open brace: namespace name, or undef for anything else
            while ($text =~ m{ (?:inline\s+)?namespace\s+([A-Za-z_][\w:]*)?\s*\{ | ([{}]) }gx) {
                if (defined $2) {
                    if ($2 eq "{") { push @scopes, undef } else { pop @scopes }
                    next;
                }
                my $name = $1 // "";
                my $inNamespaces = !grep { !defined } @scopes;
                if ($inNamespaces && $name ne "" && !grep { $_ eq "" } @scopes) {
                    my $full = join("::", @scopes, $name);
                    if (!($full eq $want || index($full, "$want\::") == 0 || index("$want\::", "$full\::") == 0)) {
                        my $line = 1 + (substr($text, 0, $-[0]) =~ tr/\n//);
                        print "$file:$line: code of $folder/ lives in $want, not $full\n";
                    }
                }
                push @scopes, $name;
            }
        }' "${ns_files[@]}")
fi

if [ "$violations" -gt 0 ]; then
    echo "Layers: $violations violation(s) of the folder order ($order) or the namespaces." >&2
    exit 1
fi
echo "Layers: ${#files[@]} files keep the folder order and their namespaces."
