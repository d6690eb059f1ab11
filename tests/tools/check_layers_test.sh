#!/usr/bin/env bash
# The layer check on a small tree: a clean tree passes, and each kind of wrong include or namespace is
# reported at its file and line, and nothing else is.
#   check_layers_test.sh <path to check-layers.sh>
set -euo pipefail
check=$(realpath "${1:?path to check-layers.sh}")
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

put() {
    mkdir -p "$tree/$(dirname "$1")"
    cat >"$tree/$1"
}
failed=0
fail() {
    echo "FAIL: $*" >&2
    failed=1
}

# Everything allowed: down the order, ui features onto ui/bridge and ui's own files, the shell onto the
# features, tools/ and tests/ onto anything, and namespaces written in every legal way.
put model/m.h <<'EOF'
namespace kc::model {
// namespace stray { in a comment
const char* text = "namespace stray {";
const char* raw = R"x(namespace stray { ")x";
constexpr long kBig = 1'000'000;
constexpr char kBrace = '{';
}
namespace kc::model::detail {
}
EOF
put model/m_old.cpp <<'EOF'
namespace kc {
namespace model {
namespace {
namespace inner {
}
}
}
}
EOF
put platform/p.h <<'EOF'
#include "model/m.h"
namespace kc::platform {}
EOF
put device/d.h <<'EOF'
#include "platform/p.h"
namespace kc::device {
struct D {
    void f() {
        namespace fs = std::filesystem;
    }
};
}
EOF
put backend/b.h <<'EOF'
#include "device/d.h"
#include <model/m.h>
#include <nlohmann/json.hpp>
#include <string>
namespace kc::backend {}
EOF
put cli/c.h <<'EOF'
#include "backend/b.h"
namespace kc::cli {
namespace text {}
}
EOF
put cli/main.cpp <<'EOF'
#include "cli/c.h"
namespace {
int helper();
}
int main() {}
EOF
put ui/look.h <<'EOF'
#include "backend/b.h"
namespace kc::ui::look {}
EOF
put ui/bridge/bridge_client.h <<'EOF'
#include "ui/look.h"
namespace kc::ui {}
EOF
put ui/form/f.h <<'EOF'
#include "ui/bridge/bridge_client.h"
#include "ui/look.h"
#include "device/d.h"
namespace kc::ui {}
EOF
put ui/form/f.cpp <<'EOF'
#include "f.h"
#include "./f.h"
#include "f.moc"
EOF
put ui/profiles/p.h <<'EOF'
#include "../look.h"
namespace kc::ui {}
EOF
put ui/shell/main_controller.h <<'EOF'
#include "ui/form/f.h"
#include "ui/profiles/p.h"
namespace kc::ui {}
EOF
put ui/shell/main_window.cpp <<'EOF'
#include "ui/shell/main_controller.h"
#include "ui/form/f.h"
EOF
put app/main.cpp <<'EOF'
#include "ui/shell/main_window.h"
#include "cli/c.h"
int main() {}
EOF
put tests/ui/t.cpp <<'EOF'
#include "ui/shell/main_controller.h"
#include "cli/c.h"
namespace whatever {}
EOF
put tools/probe/x.cpp <<'EOF'
#include "tests/ui/t.h"
EOF

if ! out=$("$check" "$tree" 2>&1); then
    fail "a clean tree was refused:"$'\n'"$out"
fi

# Each of these is reported at the file:line listed in expected.
put model/up.h <<'EOF'
#include "backend/b.h"
#include <backend/b.h>
EOF
put platform/up.h <<'EOF'

#include "device/d.h"
EOF
put device/up.cpp <<'EOF'
#include "device/d.h"
#  include "backend/b.h"
EOF
put cli/side.cpp <<'EOF'
#include "ui/look.h"
# include <tests/ui/t.h>
EOF
put ui/side.cpp <<'EOF'
#include "cli/c.h"
#include "ui/form/f.h"
EOF
put backend/test_include.cpp <<'EOF'
#include "tests/ui/t.h"
EOF
put ui/form/sideways.cpp <<'EOF'
#include "ui/profiles/p.h"
#include "../profiles/p.h"
#include "ui/shell/main_controller.h"
EOF
put ui/bridge/up.h <<'EOF'
#include "ui/look.h"
#include "ui/fleet/j.h"
EOF
put device/wrong_ns.h <<'EOF'
namespace kc::backend {
}
EOF
put model/wrong_old_ns.h <<'EOF'
namespace kc {
namespace backend {
}
}
EOF
put ui/wrong_ns.cpp <<'EOF'
namespace {
}
namespace kc::uix {
}
EOF
expected=(
    model/up.h:1
    model/up.h:2
    platform/up.h:2
    device/up.cpp:2
    cli/side.cpp:1
    cli/side.cpp:2
    ui/side.cpp:1
    ui/side.cpp:2
    backend/test_include.cpp:1
    ui/form/sideways.cpp:1
    ui/form/sideways.cpp:2
    ui/form/sideways.cpp:3
    ui/bridge/up.h:2
    device/wrong_ns.h:1
    model/wrong_old_ns.h:2
    ui/wrong_ns.cpp:3
)

if out=$("$check" "$tree" 2>&1); then
    fail "a tree with violations passed"
fi
reported=$(grep -oE '^[a-z]+(/[a-z_]+)*\.(h|cpp):[0-9]+' <<<"$out" | sort)
wanted=$(printf '%s\n' "${expected[@]}" | sort)
if [ "$reported" != "$wanted" ]; then
    fail "reported and expected violations differ (< reported, > expected):"$'\n'"$(diff <(echo "$reported") <(echo "$wanted") || true)"$'\n'"$out"
fi
# Each kind of rule names itself.
for rule in "comes after it in the order" "cli/ and ui/ never include each other" \
    "never include each other" "ui/bridge/ includes no feature folder" "includes the shell" \
    "include no feature folder" "never the reverse" "lives in kc::device, not kc::backend" \
    "lives in kc::model, not kc::backend" "lives in kc::ui, not kc::uix"; do
    grep -qF -- "$rule" <<<"$out" || fail "no violation says: $rule"
done

[ "$failed" -eq 0 ] && echo "check-layers: clean tree passes, ${#expected[@]} violations found as expected."
exit "$failed"
