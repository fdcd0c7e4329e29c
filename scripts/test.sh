#!/usr/bin/env bash
# Installs what is needed, builds everything and runs every test: unit tests (GoogleTest
# through ctest, Vitest), the end-to-end tests in the real window under Xvfb, and the
# benchmarks in their short mode. Ends with one line: "N passed, N failed".
set -uo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
build=${TESSALINE_BUILD_DIR:-$root/build}
logs=$(mktemp -d)
passed=0
failed=0

add() { passed=$((passed + $1)); failed=$((failed + $2)); }

bash scripts/install-deps.sh || { echo "0 passed, 1 failed"; exit 1; }
if ! cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >"$logs/build.log" 2>&1 ||
   ! cmake --build "$build" -j"$(nproc)" >>"$logs/build.log" 2>&1; then
  tail -60 "$logs/build.log"
  echo "0 passed, 1 failed"
  exit 1
fi
grep -E 'warning:' "$logs/build.log" | sort -u | head -20

# GoogleTest through ctest.
(cd "$build" && ctest --output-on-failure -j"$(nproc)") 2>&1 | tee "$logs/ctest.log"
total=$(grep -oE 'tests failed out of [0-9]+' "$logs/ctest.log" | grep -oE '[0-9]+$' || echo 0)
bad=$(grep -oE '[0-9]+ tests failed' "$logs/ctest.log" | grep -oE '^[0-9]+' || echo 0)
[ "$total" = 0 ] && bad=1
add $((total - bad)) "$bad"

# Vitest for the page's logic.
(cd web && npx vitest run --reporter=default --reporter=json --outputFile="$logs/vitest.json") 2>&1 | tail -25
if [ -f "$logs/vitest.json" ]; then
  read -r good bad < <(node -e 'const r=require(process.argv[1]);console.log(r.numPassedTests, r.numFailedTests + (r.success || r.numFailedTests ? 0 : 1))' "$logs/vitest.json")
  add "$good" "$bad"
else
  add 0 1
fi

# End-to-end tests in the real window; each launch brings its own Xvfb and WebDriver.
TESSALINE_BUILD_DIR="$build" node --test --test-concurrency=1 --test-timeout=300000 \
  --test-reporter=spec --test-reporter-destination=stdout \
  --test-reporter=tap --test-reporter-destination="$logs/e2e.tap" tests/e2e/ 2>&1 | tail -60
good=$(grep -E '^# pass ' "$logs/e2e.tap" | awk '{print $3}')
# A test that was cancelled (its file timed out or ended early) did not pass either.
bad=$(grep -E '^# (fail|cancelled) ' "$logs/e2e.tap" | awk '{n += $3} END {print n}')
add "${good:-0}" "${bad:-1}"

# Benchmarks, short: they must run, their figures are for reading.
if [ -x bench/run ]; then
  if bench/run --short "$build" >"$logs/bench.log" 2>&1; then tail -20 "$logs/bench.log"; else tail -40 "$logs/bench.log"; add 0 1; fi
fi

echo "$passed passed, $failed failed"
[ "$failed" = 0 ]
