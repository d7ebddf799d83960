#!/usr/bin/env bash
# Builds the bundles, the tests, the test host and the benchmarks, then runs
# every test. The editor tests need a display and fonts, so they run under Xvfb,
# kept from resetting between test programs (a reset drops new connections).
# Then the checked runs: sanitizers and fuzzing (tools/sanitize.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/install-deps.sh"
cmake -S "$root" -B "$root/build/tests" -DCMAKE_BUILD_TYPE=Release -DTAVRIN_BUILD_TESTS=ON
cmake --build "$root/build/tests" --parallel "$(nproc)"
cd "$root/build/tests"
xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" ctest --output-on-failure --parallel "$(nproc)"

bash "$root/tools/sanitize.sh"
