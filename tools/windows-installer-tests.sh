# Sourced by tools/run-windows-window-tests.sh --installer ZIP SETUP OLDER-SETUP: the installer, the
# installed programs and the uninstaller in a fresh Wine prefix, with nothing on Wine's path. Each check
# counts as one test in the runner's totals.
zip=$(realpath "$1")
setup=$(realpath "$2")
older=$(realpath "$3")

export WINEPREFIX="$logs/wine-prefix"
unset WINEPATH QT_PLUGIN_PATH QT_QPA_PLATFORM
prepare_prefix

product="Kalvorne Q-4800 Config Toolkit"
user=$(whoami) # Wine names the user's folder after the Unix user
home="$WINEPREFIX/drive_c/users/$user"
folder="$home/AppData/Local/Programs/$product"
folder_win="C:\\users\\$user\\AppData\\Local\\Programs\\$product"
shortcut="$home/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/$product.lnk"
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\com.kalvorne.Q4800ConfigToolkit'
data="$home/AppData/Roaming/KalvorneConfig"
cli="$folder_win\\kalvorne-cli.exe"
mkdir -p "$logs/zip"
(cd "$logs/zip" && cmake -E tar xf "$zip")
zipped=$(dirname "$(find "$logs/zip" -name kalvorne-config.exe | head -n1)")
version=$(basename "$zip" | sed -E 's/^kalvorne-config-(.*)-win64\.zip$/\1/')

check() { # check WHAT COMMAND...: the command must succeed
    local what=$1
    shift
    if "$@"; then
        passed=$((passed + 1))
    else
        echo "FAIL: $what"
        failed=$((failed + 1))
        broken+=("$what")
    fi
}
installed() { wine "$1" /S && wineserver -w; }
files_of() { (cd "$1" && find . -type f -printf '%P\n' | sort); }
same_files() { diff <(files_of "$zipped"; echo uninstall.exe) <(files_of "$folder" | sort) >"$logs/files.diff"; }
user_path() { wine reg query 'HKCU\Environment' /v Path 2>/dev/null | sed -n 's/^ *Path *REG_[A-Z_]* *//p' | tr -d '\r'; }
path_entries() { user_path | tr ';' '\n' | grep -cixF "$folder_win"; }
entry_has() { # entry_has NAME VALUE: the Apps & features entry holds NAME with VALUE
    wine reg query "$key" /v "$1" 2>/dev/null | tr -d '\r' | grep -qF "$2"
}

echo "=== installer: $(basename "$setup") over $(basename "$older")"
winget_manifest=$(dirname "$setup")/winget/Kalvorne.Q4800ConfigToolkit.installer.yaml
sha=$(sha256sum "$setup" | cut -d' ' -f1 | tr a-f A-F)
check "the winget manifest names the installer's SHA-256" grep -qx "    InstallerSha256: $sha" "$winget_manifest"
check "the winget manifest: a nullsoft installer" grep -qx "InstallerType: nullsoft" "$winget_manifest"
check "the winget manifest: per user" grep -qx "Scope: user" "$winget_manifest"
# A PATH of the user's own, which must come through installing and uninstalling unchanged.
wine reg add 'HKCU\Environment' /v Path /t REG_EXPAND_SZ /d 'C:\tools;%USERPROFILE%\bin' /f >/dev/null 2>&1
check "the older version installs" installed "$older"
check "the older version's file is there" test -f "$folder/retired.txt"
check "the installer installs silently over it" installed "$setup"
check "the older version's file is gone" test ! -e "$folder/retired.txt"
check "the folder holds the zip's files and the uninstaller" same_files
[ -s "$logs/files.diff" ] && cat "$logs/files.diff"
check "the Start-menu shortcut" test -f "$shortcut"
check "Apps & features: name" entry_has DisplayName "$product"
check "Apps & features: version" entry_has DisplayVersion "$version"
check "Apps & features: publisher" entry_has Publisher Kalvorne
check "Apps & features: icon" entry_has DisplayIcon "$folder_win\\kalvorne-config.exe"
check "Apps & features: size" entry_has EstimatedSize 0x
check "Apps & features: uninstall" entry_has UninstallString "\"$folder_win\\uninstall.exe\""
check "Apps & features: quiet uninstall" entry_has QuietUninstallString "\"$folder_win\\uninstall.exe\" /S"
check "the folder once on the user's PATH" test "$(path_entries)" -eq 1
check "the user's own PATH kept" test "$(user_path | cut -d';' -f1-2)" = 'C:\tools;%USERPROFILE%\bin'
# A new session reads the user's PATH, as a new command prompt does.
wineserver -w
check "kalvorne-cli found on the PATH" test "$(wine cmd /c kalvorne-cli --version 2>/dev/null | tr -d '\r')" = "kalvorne-cli $version"
start_program "$folder/kalvorne-config.exe"

# The installed kalvorne-cli with names and folders in four scripts: a profile of each name is written
# to a drive labelled Q-4800, a CONFIG.TXT in a user folder of that script is checked, and the output is
# UTF-8 in --json and right on a console (a pseudo-terminal, which Wine's console draws into).
drive="$logs/drive-e"
mkdir -p "$drive"
printf 'Q-4800' >"$drive/.windows-label"
ln -sfn "$drive" "$WINEPREFIX/dosdevices/e:"
wineserver -k >/dev/null 2>&1 || true
mkdir -p "$data/profiles/q4800"
# Each profile logs at its own interval, which shows on the drive after its write.
rows=("German|Zürich Club|Jürgen|1min" "French|Équipe Côte d’Azur|Hélène|2min" "Polish|Łódź Żółć|Małgorzata|3min"
    "Russian|Москва Клуб|Дмитрий|4min")
number=0
for row in "${rows[@]}"; do
    IFS='|' read -r language name person interval <<<"$row"
    number=$((number + 1))
    printf 'Format=CSV\nLogMode=%s\n' "$interval" >"$data/profiles/q4800/config-club-$number.txt"
    printf '{"displayName":"%s"}' "$name" >"$data/profiles/q4800/config-club-$number.meta.json"
    mkdir -p "$WINEPREFIX/drive_c/users/$person/Documents"
    printf "Format=CSV\nLogMode=10s\n" >"$WINEPREFIX/drive_c/users/$person/Documents/CONFIG.TXT"
    file="C:\\users\\$person\\Documents\\CONFIG.TXT"

    checked=$(wine "$cli" check "$file" 2>"$logs/cli.err" | tr -d '\r')
    check "$language: check of a file in the folder $person" test "$checked" = "$file: no errors."
    [ "$checked" = "$file: no errors." ] || cat "$logs/cli.err"
    wine "$cli" write --profile "$name" --json >"$logs/write.jsonl" 2>"$logs/cli.err"
    check "$language: write --profile '$name' --json, in UTF-8" python3 -c '
import json, sys
lines = open(sys.argv[1], "rb").read().decode("utf-8").splitlines()
drive = [json.loads(line) for line in lines if json.loads(line)["event"] == "drive"]
assert drive and drive[0]["profileName"] == sys.argv[2] and drive[0]["verification"] == "passed", lines
' "$logs/write.jsonl" "$name" || cat "$logs/write.jsonl" "$logs/cli.err"
    check "$language: the profile's settings on the drive" grep -qE "^LogMode=$interval\s*$" "$drive/CONFIG.TXT"
done
# On a console: the names as drawn, with the cursor moves of Wine's console turned back into blanks.
script -qec "wine '$cli' profiles" /dev/null 2>&1 | perl -pe 's/\e\[(\d*)C/" " x ($1 || 1)/ge; s/\e\[[0-9;?]*[A-Za-z]//g; s/\r//g' >"$logs/console.txt"
for row in "${rows[@]}"; do
    IFS='|' read -r language name _ <<<"$row"
    check "$language: '$name' on the console" grep -qF "$name" "$logs/console.txt"
done
grep -qF "Москва" "$logs/console.txt" || cat "$logs/console.txt"
wine "$cli" journal --json >"$logs/journal.jsonl" 2>/dev/null
check "the journal in UTF-8 names all four" python3 -c '
import json, sys
names = {json.loads(line)["profileName"] for line in open(sys.argv[1], "rb").read().decode("utf-8").splitlines()}
assert set(sys.argv[2:]) <= names, names
' "$logs/journal.jsonl" "Zürich Club" "Équipe Côte d’Azur" "Łódź Żółć" "Москва Клуб"

# Installed again: still one entry, the folder once on the PATH, the profiles untouched.
check "a second install" installed "$setup"
check "after it, the folder once on the PATH" test "$(path_entries)" -eq 1
check "after it, the same files" same_files

# The uninstaller as Apps & features runs it: everything goes but the profiles and the journal.
check "the silent uninstall" installed "$folder_win\\uninstall.exe"
check "the folder is gone" test ! -e "$folder"
check "the shortcut is gone" test ! -e "$shortcut"
check "the Apps & features entry is gone" bash -c "! wine reg query '$key' >/dev/null 2>&1"
check "the PATH is as the user had it" test "$(user_path)" = 'C:\tools;%USERPROFILE%\bin'
check "the profiles are kept" test "$(find "$data/profiles/q4800" -name 'config-club-*.txt' | wc -l)" -eq 4
check "the journal is kept" test -s "$data/journal.jsonl"
