#!/usr/bin/env bash
# Installs what is missing, builds the program and every test with
# AddressSanitizer and UndefinedBehaviorSanitizer, and runs every test headless.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
jobs=$(nproc)

now() { date +%s; }
begin=$(now)
times=()
took() { times+=("$(printf '%-10s %4d min %02d s' "$1" $(( $2 / 60 )) $(( $2 % 60 )))"); }
# ctest counts a test program whose cases were skipped (QSKIP) as passed:
# the summary names every skipped case, with its test and its reason, from
# the output of every test that ctest keeps.
test_log=build/test/Testing/Temporary/LastTest.log
skipped() {
    [ -f "$test_log" ] || return 0
    awk '/^[0-9]+\/[0-9]+ Test: / { sub(/^[0-9]+\/[0-9]+ Test: /, ""); test = $0 }
         /^SKIP +: / { sub(/^SKIP +: /, ""); print "  " test ": " $0 }' "$test_log"
}
report() {
    local rc=$?
    echo
    took total $(( $(now) - begin ))
    for line in "${times[@]}"; do echo "$line"; done
    local skips
    skips=$(skipped || true)
    if [ -n "$skips" ]; then
        echo
        echo "Skipped, though ctest counts them as passed ($(grep -c . <<<"$skips")):"
        echo "$skips"
    fi
    return $rc
}
trap report EXIT
rm -f "$test_log"

start=$(now)
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug \
      -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" -DCORVEXA_SANITIZE=ON
took configure $(( $(now) - start ))

start=$(now)
cmake --build build/test -j "$jobs"
took build $(( $(now) - start ))

# Long tests mostly wait (device pacing, restart waits, the preview's
# restarts): they start first, and the preview's stream tests take turns
# (tests/CMakeLists.txt). More jobs than cores gains little, as the rest of
# the tests keep the cores busy, and slows the ones that answer a device in
# time.
export QT_QPA_PLATFORM=offscreen
start=$(now)
rc=0
# A build that registered no test fails instead of passing with nothing run.
ctest --test-dir build/test --output-on-failure --no-tests=error -j "$jobs" "$@" || rc=$?
took tests $(( $(now) - start ))
exit $rc
