#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The folders keep the layers their names claim: the engine includes no game header,
# and the pure rules in gameplay/rules/ include neither the components beside them
# nor the engine's element tree, widgets or tweens (they run without a scene).
# Each include that breaks a layer is printed with its file and line.
#
#   include_layers_test.sh SOURCE_DIR
set -u
cd "${1:?usage: $0 SOURCE_DIR}" || exit 1
status=0
# forbid DIR PATTERN WHY: no include in DIR's sources matches PATTERN.
forbid() {
    local found
    found=$(grep -rnE --include='*.h' --include='*.cpp' "^[[:space:]]*#[[:space:]]*include[[:space:]]*\"($2)" "$1")
    if [ -n "$found" ]; then
        echo "$1 must not include $3:"
        echo "$found"
        status=1
    fi
}
forbid engine 'gameplay/|scenes/|common/|lobby/|app/|playing_card_sdk/' 'game headers'
forbid gameplay/rules 'gameplay/[a-z0-9_]+\.h|scenes/|common/|lobby/|app/' 'the components or the folders above them'
forbid gameplay/rules 'engine/core/(component|element|widgets|hit_test|notice|tween|tween_property|engine)\.h' \
    'the element tree, widgets, tweens or the frame loop'
exit $status
