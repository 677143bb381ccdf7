#!/usr/bin/env bash
# Builds every fuzz/*_fuzz.cpp as a libFuzzer target (clang, ASan + UBSan) in
# build-fuzz/ and runs each for a short time over its seed corpus.
#
#   scripts/run-fuzzers.sh [seconds per target]     (default 30, or $FUZZ_SECONDS)
#
# Seeds: fuzz/<target>.seeds lists globs, one a line, under the repository. An optional fuzz/<target>.dict is
# passed as the libFuzzer dictionary. New inputs and crashes stay in build-fuzz/.
# Exits non-zero when any target crashes, leaks or times out.
set -euo pipefail
shopt -s nullglob globstar

root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-${FUZZ_SECONDS:-30}}
build=${FUZZ_BUILD_DIR:-$root/build-fuzz}
jobs=${JOBS:-4}

targets=()
for source in "$root"/fuzz/*_fuzz.cpp; do
    targets+=("$(basename "$source" .cpp)")
done
if [ ${#targets[@]} -eq 0 ]; then
    echo "run-fuzzers: no fuzz/*_fuzz.cpp targets" >&2
    exit 1
fi

if [ ! -f "$build/build.ninja" ]; then
    CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DBERRYTREK_FUZZ=ON -DBERRYTREK_SANITIZE=ON -DBERRYTREK_DESKTOP=OFF -DBERRYTREK_BENCH=OFF >/dev/null
fi
# A target added since the last configure is picked up by the glob on rebuild.
cmake --build "$build" -j "$jobs" --target "${targets[@]}"

seed() {
    local target=$1 corpus=$2 pattern file
    [ -f "$root/fuzz/$target.seeds" ] || return 0
    while IFS= read -r pattern || [ -n "$pattern" ]; do
        [[ -z "$pattern" || "$pattern" == \#* ]] && continue
        for file in "$root"/$pattern; do
            [ -f "$file" ] && cp "$file" "$corpus/seed-$(sha1sum <"$file" | cut -c1-16)"
        done
    done <"$root/fuzz/$target.seeds"
}

# Every report stops the run except the suppressed third-party ones.
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:suppressions=$root/fuzz/ubsan.supp"

failed=()
for target in "${targets[@]}"; do
    corpus=$build/corpus/$target
    artifacts=$build/artifacts/$target/
    mkdir -p "$corpus" "$artifacts"
    seed "$target" "$corpus"
    args=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
          -artifact_prefix="$artifacts")
    [ -f "$root/fuzz/$target.dict" ] && args+=(-dict="$root/fuzz/$target.dict")
    log=$build/$target.log
    echo "== $target: ${seconds}s from $(find "$corpus" -type f | wc -l) inputs"
    if "$build/fuzz/$target" "${args[@]}" "$corpus" >"$log" 2>&1; then
        grep -E "^stat::number_of_executed_units|^#[0-9]+.*DONE" "$log" | tail -2 || true
    else
        failed+=("$target")
        tail -n 40 "$log"
        echo "run-fuzzers: $target failed; inputs that broke it are in $artifacts" >&2
    fi
done

if [ ${#failed[@]} -gt 0 ]; then
    echo "run-fuzzers: failing targets: ${failed[*]}" >&2
    exit 1
fi
echo "run-fuzzers: ${#targets[@]} target(s) ran clean"
