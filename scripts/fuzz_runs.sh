#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz and runs each for a fixed number of
# inputs, starting from its corpus in fuzz/corpus, so that the targets keep building and their
# checks keep holding. New inputs go to a scratch folder, never into the corpus; an input that
# breaks a check is kept in build-fuzz/artifacts. NUV_FUZZ_RUNS sets the number of inputs.
#
# Each input starts from a fresh kernel: the targets give back the sessions of the inputs before
# it, so a run of any length holds the memory of one input and the sanitizer's quarantine of
# freed memory, up to about 420 MB. The memory limit stands well above that: only an input that
# alone takes that much, or memory that one input leaves to the next, reaches it.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh
runs=${NUV_FUZZ_RUNS:-1000}
targets=(project_open restore_reading settings systematics_reader store_reader folder_import)

cmake -S . -B build-fuzz -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DNUV_BUILD_FUZZ=ON -DNUV_BUILD_BENCH=OFF >/dev/null
cmake --build build-fuzz --target "${targets[@]/%/_fuzz}"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
artifacts=build-fuzz/artifacts
mkdir -p "$artifacts"
# An input's model lives until the next input gives it back, so leaks are not looked for.
export ASAN_OPTIONS="detect_leaks=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
for target in "${targets[@]}"; do
  options=(-runs="$runs" -seed=1 -timeout=60 -rss_limit_mb=640 -print_final_stats=1
    -artifact_prefix="$artifacts/$target-")
  if [ -f "fuzz/$target.dict" ]; then options+=(-dict="fuzz/$target.dict"); fi
  mkdir "$scratch/$target"
  echo "fuzz: $target, $runs inputs"
  "build-fuzz/fuzz/${target}_fuzz" "${options[@]}" "$scratch/$target" "fuzz/corpus/$target" \
    2>"$scratch/$target.log" || { tail -n 60 "$scratch/$target.log"; exit 1; }
  grep -E '^Done|peak_rss' "$scratch/$target.log"
done
echo "fuzz: every target ran $runs inputs"
