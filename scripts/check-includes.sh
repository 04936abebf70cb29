#!/usr/bin/env bash
# Checks the include rules of the layers before anything is built:
# - the layers depend one way: engine/ includes nothing of framework/, src/ or host/, and
#   framework/ nothing of src/ or host/;
# - only the platform folders (engine/platform, framework/platform, src/common/platform) include
#   tablet/ headers;
# - platform headers show the rest of the code no tablet header (tablet types are forward-declared,
#   held by unique_ptr), but the listener base the engine's sound player derives from;
# - no header outside the platform folders names a tablet type;
# - engine/core includes no GL or EGL: its drawing bodies live in engine/graphics.
# The engine build enforces the include rules as well (include fences in engine/CMakeLists.txt);
# this check runs first and names every offending line at once.
set -uo pipefail
cd "$(dirname "$0")/.."

failed=0

# Prints the offending lines under a heading and marks the check failed.
report() {
    local heading=$1 found=$2
    if [ -n "$found" ]; then
        echo "check-includes: $heading" >&2
        echo "$found" | sed 's/^/    /' >&2
        failed=1
    fi
}

sources=(--include='*.h' --include='*.cpp' --include='*.inc')
tablet_include='^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]([^">]*/)?tablet/'
# A project header by its path from the root, or climbing to it.
project_include='^[[:space:]]*#[[:space:]]*include[[:space:]]*["<](\.\./)*'

report "framework, game or host headers included in engine/ (the engine depends on none of them):" \
    "$(grep -rnE "${sources[@]}" "${project_include}(framework|src|host)/" engine)"
report "game or host headers included in framework/ (the framework depends on neither):" \
    "$(grep -rnE "${sources[@]}" "${project_include}(src|host)/" framework)"

for layer in engine framework src/common; do
    [ -d "$layer" ] || continue
    report "tablet headers included outside $layer/platform (only the platform halves talk to the tablet):" \
        "$(grep -rnE "${sources[@]}" --exclude-dir=platform "$tablet_include" "$layer")"
    report "tablet types named in headers outside $layer/platform (hide them in a platform half):" \
        "$(grep -rnE --include='*.h' --exclude-dir=platform '\b(Tovarin|Kro)::' "$layer")"
done

report "tablet headers included by platform headers (forward-declare and hold by unique_ptr):" \
    "$(grep -rnE --include='*.h' "$tablet_include" engine/platform framework/platform src/common/platform 2>/dev/null |
       grep -v '^engine/platform/.*tablet/EventListener\.h')"

report "GL or EGL included in engine/core (drawing bodies belong in engine/graphics):" \
    "$(grep -rnE "${sources[@]}" '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](GLES|GLES2|EGL|KHR)/' engine/core)"

if [ "$failed" -ne 0 ]; then
    echo "check-includes: FAILED" >&2
    exit 1
fi
