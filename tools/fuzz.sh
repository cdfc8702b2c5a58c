#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang++ in build-fuzz and runs each for a bounded
# time from its seed corpus in fuzz/corpus/<target>. A crash, a failed check, a leak or an input
# that runs too long stops the run with a non-zero exit; the input that did it is kept in
# build-fuzz/artifacts/.
#   bash tools/fuzz.sh [SECONDS]     (one budget shared by all targets, 240 by default; each target
#                                     gets an equal part of it, at least 5 s)
set -euo pipefail
cd "$(dirname "$0")/.."
budget=${1:-240}
# The one list of targets, which the build reads too.
mapfile -t targets < fuzz/targets.txt
seconds=$(( budget / ${#targets[@]} ))
[ "$seconds" -ge 5 ] || seconds=5

step() { echo "== fuzz: $*"; }
fail() { echo "fuzz: FAILED: $*" >&2; exit 1; }

step "configuring build-fuzz with clang++ (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer)"
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DQUENBY_FUZZ=ON -DQUENBY_TESTS=OFF -DQUENBY_BENCH=OFF -DQUENBY_ASSERTIONS=ON >/dev/null \
  || fail "cmake could not configure build-fuzz"
step "building ${targets[*]/#/fuzz_}"
cmake --build build-fuzz -j2 --target "${targets[@]/#/fuzz_}" || fail "the fuzz targets do not build"

mkdir -p build-fuzz/artifacts
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/fuzz/lsan.supp:print_suppressions=0}
for target in "${targets[@]}"; do
  # New inputs go to a work folder; the seed corpus in the repository stays as it is.
  work=build-fuzz/corpus/$target
  mkdir -p "$work"
  step "running fuzz_$target for $seconds s"
  build-fuzz/fuzz/fuzz_"$target" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 -max_len=65536 \
    -print_final_stats=1 -artifact_prefix="build-fuzz/artifacts/$target-" "$work" "fuzz/corpus/$target" \
    || fail "fuzz_$target found a crash, a leak or a timeout (see build-fuzz/artifacts/)"
done
step "all ${#targets[@]} targets ran $seconds s each ($budget s in all) without a finding"
