#!/usr/bin/env bash
# The translation check on small made-up translation sources: clean ones pass, and each kind of fault is
# reported for its text, and nothing else is.
#   check_translations_test.sh <path to check-translations.py>
set -euo pipefail
check=$(realpath "${1:?path to check-translations.py}")
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failed=0
fail() {
    echo "FAIL: $*" >&2
    failed=1
}

# ts LANGUAGE: a translation source from "source|translation" lines on standard input; an empty
# translation stays unfinished.
ts() {
    {
        echo '<?xml version="1.0" encoding="utf-8"?>'
        echo "<TS version=\"2.1\" language=\"$1\"><context><name>Cli</name>"
        while IFS='|' read -r source translation; do
            if [ -n "$translation" ]; then
                echo "<message><source>$source</source><translation>$translation</translation></message>"
            else
                echo "<message><source>$source</source><translation type=\"unfinished\"></translation></message>"
            fi
        done
        echo '</context></TS>'
    } >"$dir/kalvorne_$1.ts"
}

clean_de='Write CONFIG.TXT to Q-4800|CONFIG.TXT auf Q-4800 schreiben
Off (OFF)|Aus (OFF)
Last device (%1): %2|Letztes Gerät (%1): %2
Wake at 08:00 with --wait at 1Hz|Wecken um 08:00 mit --wait bei 1Hz
check needs one FILE.|check braucht eine DATEI.'
clean_fr='Write CONFIG.TXT to Q-4800|Écrire CONFIG.TXT sur le Q-4800
Off (OFF)|Désactivé (OFF)
Last device (%1): %2|Dernier appareil (%1) : %2
Wake at 08:00 with --wait at 1Hz|Réveil à 08:00 avec --wait à 1Hz
check needs one FILE.|check demande un FICHIER.'

ts de <<<"$clean_de"
ts fr <<<"$clean_fr"
out=$("$check" "$dir") || fail "clean sources fail: $out"

# Each fault in the German source alone; the French one stays clean. The expected line, then the source.
while IFS='#' read -r expected broken; do
    ts de <<<"$(printf '%s\n' "$clean_de" | sed "$broken")"
    if out=$("$check" "$dir"); then
        fail "not caught ($broken)"
    fi
    faults=$(grep -vc '^Translations:' <<<"$out" || true)
    grep -qF -- "$expected" <<<"$out" || fail "expected '$expected' for $broken, got: $out"
    [ "$faults" = 1 ] || fail "expected one fault for $broken, got: $out"
done <<'CASES'
'Off (OFF)': no translation#s/|Aus (OFF)/|/
placeholders differ in 'Letztes Gerät (%1)'#s/|Letztes Gerät (%1): %2/|Letztes Gerät (%1)/
placeholders differ in 'Letztes Gerät (%2): %2'#s/|Letztes Gerät (%1)/|Letztes Gerät (%2)/
OFF is missing from 'Aus (AUS)'#s/Aus (OFF)/Aus (AUS)/
Q-4800 is missing from#s/auf Q-4800/auf den Logger/
08:00 is missing from#s/um 08:00/um 8.00 Uhr/
1Hz is missing from#s/bei 1Hz/bei 1 Hz/
--wait is missing from#s/mit --wait/mit --warten/
de: Cli: missing, though fr has it: 'check needs one FILE.'#/check needs/d
CASES

[ "$failed" = 0 ] && echo "check-translations: 10 cases passed"
exit "$failed"
