#!/bin/sh
# Runs the fuzzers of `make fuzz`, all at once, each for a bounded time.
# Usage: fuzz/run.sh BUILD_DIR [SECONDS]    (make fuzz passes FUZZ_SECONDS, 60 by default)
#
# BUILD_DIR/corpus/<reader>/ keeps what the fuzzers learned and grows from run to run;
# BUILD_DIR/seeds/<reader>/ is made anew each time from the shipped files. A crash, leak, hang or broken
# promise stops the run with the input saved as BUILD_DIR/crashes/<reader>-...; keep it as a regression
# test by copying it to tests/fixtures/fuzz/<reader>/ (docs/testing.md).
set -eu

build=$1
seconds=${2:-60}
bin=$build/fuzz

# The seeds: the shipped files, their lines, and a sample of their prefixes and bit flips. All of those
# are swept by `terminus_fuzz_corpus sweep`, a sample of them by make test.
rm -rf "$build/seeds"
"$bin/terminus_fuzz_corpus" seeds "$build/seeds"
mkdir -p "$build/crashes"

pids=""
for reader in save_reader scene_text script; do
    # A save is about 10 kB; scene and script inputs are read a line at a time, so short inputs do.
    case $reader in
    save_reader) max_len=16384 ;;
    *) max_len=4096 ;;
    esac
    mkdir -p "$build/corpus/$reader"
    "$bin/terminus_fuzz_$reader" -max_total_time="$seconds" -max_len="$max_len" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$build/crashes/$reader-" \
        "$build/corpus/$reader" "$build/seeds/$reader" >"$build/fuzz-$reader.log" 2>&1 &
    pids="$pids $!:$reader"
done

failed=0
for entry in $pids; do
    pid=${entry%%:*}
    reader=${entry#*:}
    if wait "$pid"; then status=ok; else status=FAILED; failed=$((failed + 1)); fi
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$build/fuzz-$reader.log")
    rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$build/fuzz-$reader.log")
    units=$(find "$build/corpus/$reader" -type f | wc -l)
    echo "fuzz: $reader: $status, ${runs:-?} inputs in ${seconds} s (${rate:-?}/s), corpus of $units"
    if [ "$status" = FAILED ]; then
        tail -n 60 "$build/fuzz-$reader.log"
        echo "fuzz: the input is in $build/crashes/; keep it in tests/fixtures/fuzz/$reader/ once fixed"
    fi
done
echo "$((3 - failed)) passed, $failed failed"
[ "$failed" = 0 ]
