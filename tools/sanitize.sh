#!/usr/bin/env bash
# The checked runs, after the normal test run (tools/test.sh calls this script):
#   1. every test in a Debug build with AddressSanitizer, leak detection and
#      UndefinedBehaviorSanitizer (build/sanitize-address); a JUCE assertion halts the test too;
#   2. the tests of the audio and the message thread together under ThreadSanitizer
#      (build/sanitize-thread, the tests labelled "threads");
#   3. each fuzz target for FUZZ_SECONDS (60 by default), from the committed corpus in
#      tests/fuzz/corpus; what it finds goes to build/fuzz/<target>/.
# Every report stops its program and fails the run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/install-deps.sh"

jobs=$(nproc)
fuzz_seconds=${FUZZ_SECONDS:-60}
llvm=/usr/lib/llvm-14/bin

export ASAN_OPTIONS="detect_leaks=1:handle_abort=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1:external_symbolizer_path=$llvm/llvm-symbolizer"
export UBSAN_OPTIONS="print_stacktrace=1:external_symbolizer_path=$llvm/llvm-symbolizer"
export TSAN_OPTIONS="halt_on_error=1:handle_abort=1:second_deadlock_stack=1:suppressions=$root/tests/threads/tsan.supp:external_symbolizer_path=$llvm/llvm-symbolizer"

configure() {
    local dir=$1
    shift
    cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=Debug -DTAVRIN_BUILD_TESTS=ON \
        -DCMAKE_C_COMPILER="$llvm/clang" -DCMAKE_CXX_COMPILER="$llvm/clang++" "$@"
}

echo "== AddressSanitizer, leaks and UndefinedBehaviorSanitizer: every test"
address="$root/build/sanitize-address"
configure "$address" -DTAVRIN_SANITIZE=address -DTAVRIN_BUILD_FUZZERS=ON
cmake --build "$address" --parallel "$jobs"
(cd "$address" && xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" ctest --output-on-failure --parallel "$jobs")

echo "== ThreadSanitizer: the audio thread and the message thread together"
thread="$root/build/sanitize-thread"
configure "$thread" -DTAVRIN_SANITIZE=thread
cmake --build "$thread" --parallel "$jobs" --target corvelle_thread_tests
(cd "$thread" && xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" ctest --output-on-failure -L threads)

echo "== Fuzzing, ${fuzz_seconds} s per target"
fuzz() {
    local target=$1
    shift
    local out="$root/build/fuzz/$target"
    mkdir -p "$out/corpus"
    # New inputs go to the first folder, so the committed corpus stays as it is.
    "$address/tests/fuzz/${target}_fuzzer" -max_total_time="$fuzz_seconds" -timeout=30 -rss_limit_mb=4096 \
        -print_final_stats=1 -artifact_prefix="$out/" "$@" "$out/corpus" "$root/tests/fuzz/corpus/$target" \
        > "$out/log" 2>&1
}
fuzz state -dict="$root/tests/fuzz/state.dict" &
state=$!
fuzz engine &
engine=$!
passed=0
failed=0
for target in state engine; do
    pid=${!target}
    if wait "$pid"; then
        passed=$((passed + 1))
        grep -E '^(stat::number_of_executed_units|stat::new_units_added)' "$root/build/fuzz/$target/log" | sed "s/^/$target: /"
    else
        failed=$((failed + 1))
        echo "$target fuzzer found a fault (input saved in build/fuzz/$target/):"
        tail -n 60 "$root/build/fuzz/$target/log"
    fi
done
echo "fuzzing: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
