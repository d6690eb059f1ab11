#!/usr/bin/env bash
# Brings the translation sources up to date with the texts in the code: new texts come in unfinished,
# texts no longer in the code are dropped. Run it after adding or changing a text, then translate what is
# unfinished (Qt Linguist, or by hand in the .ts file).
#   tools/update-translations.sh [TS_DIR]    (default: translations/; LUPDATE names the tool)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
ts_dir=$(realpath "${1:-$root/translations}")
lupdate=${LUPDATE:-$(command -v lupdate 2>/dev/null || echo /usr/lib/qt6/bin/lupdate)}
cd "$root"
# Plain C++ marks its texts with KC_TRANSLATABLE(context, text) and kalvorne-cli looks them up with
# text::translated(context, text): the same as Qt's QT_TRANSLATE_NOOP and translate() for lupdate.
"$lupdate" -silent -no-obsolete -locations none -no-ui-lines \
    -tr-function-alias QT_TRANSLATE_NOOP+=KC_TRANSLATABLE,translate+=translated \
    -I "$root" -extensions cpp,h model platform device backend cli ui \
    -ts "$ts_dir/kalvorne_de.ts" "$ts_dir/kalvorne_fr.ts"
