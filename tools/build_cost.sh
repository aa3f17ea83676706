#!/usr/bin/env bash
# Measures what a clean build costs: configures and builds a fresh build folder the
# way the test command does (tools/test.sh), pinned to two cores (taskset -c 0,1,
# ninja -j2), without a compiler cache, and prints the wall time, the CPU time, the
# CPU per area (product libraries, game code, each test program, shaders) and the
# ten slowest translation units. Every build step runs under a small timer that
# records its own CPU time, so the figures per area are CPU seconds, not the wall
# times of .ninja_log (which a loaded machine stretches); .ninja_log gives the
# serial tail (the time only one step could run) and the steps' wall times.
#
#   tools/build_cost.sh [--source DIR] [--build DIR] [--keep] [--tests]
#                       [--cores LIST] [--jobs N] [--target NAME]... [-- CMAKE_ARGS...]
#   tools/build_cost.sh --report DIR      (figures of a folder built by this script)
#
# --source: the tree to build (default: this checkout). --build: the build folder
# (default: a new temporary folder, removed at the end unless --keep). --tests: then
# runs the test suite on the same cores (ctest -j<jobs>, with the GPU driver's shader
# cache starting empty as on a bare CI machine) and prints its wall time and the ten
# slowest tests. --target: builds only the targets named (and what they
# need), for the figures of one area; the two-core estimate is then that part's.
# Arguments after -- go to CMake's configure step.
# The machine's load average is printed before and after: measure on a quiet machine.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source_dir=$(cd "$here/.." && pwd)
build_dir=""
keep=0
run_tests=0
cores="0,1"
jobs=2
report_only=""
extra=()
targets=()
while [[ $# -gt 0 ]]; do
  case "$1" in
    --source) source_dir=$(cd "$2" && pwd); shift 2 ;;
    --build) build_dir=$2; shift 2 ;;
    --keep) keep=1; shift ;;
    --tests) run_tests=1; shift ;;
    --cores) cores=$2; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    --report) report_only=$(cd "$2" && pwd); shift 2 ;;
    --target) targets+=("$2"); shift 2 ;;
    --) shift; extra=("$@"); break ;;
    -h|--help) sed -n '2,22p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "build_cost: unknown argument '$1' (see --help)" >&2; exit 1 ;;
  esac
done

# Seconds of "XmY.YYYs" (bash's `times`).
seconds() { awk -v t="$1" 'BEGIN { split(t, p, "m"); sub("s", "", p[2]); printf "%.2f", p[1] * 60 + p[2] }'; }

report() {
  local dir=$1 cost="$1/build_cost"
  echo
  echo "== Figures of $dir"
  if [[ -n "$report_only" && -f "$cost/times.txt" ]]; then
    cat "$cost/times.txt"
  fi
  # Steps: "user sys output" lines of the step timer; .ninja_log gives wall times.
  awk -v cpu_total="$(awk '/^build_cpu/ { print $2 }' "$cost/times.txt" 2>/dev/null)" \
      -v build_wall="$(awk '/^build_wall/ { print $2 }' "$cost/times.txt" 2>/dev/null)" '
    function base(p) { sub(/.*\//, "", p); return p }
    function target_of(p,   t) {
      if (p ~ /\.spv(\.|$)/ || p ~ /\.spv\.inc/) return "shaders"
      if (match(p, /CMakeFiles\/[^\/]+\.dir\//)) return substr(p, RSTART + 11, RLENGTH - 16)
      t = base(p); sub(/^lib/, "", t); sub(/\.(a|so)$/, "", t)
      return t
    }
    function area_of(t) {
      if (t == "shaders") return "shaders"
      if (t == "cv_game") return "game code"
      if (t ~ /^cv_tests_/) return "test program " t
      if (t ~ /test|^cv_synthetic_game$|^cv_boot_run_support$|^cv_fixture$|^crash_subject$/) return "test support"
      if (t ~ /^cv/ || t == "stb") return "product libraries"
      return "other steps (archives, copies, checks)"
    }
    FNR == 1 { file++ }
    file == 1 { sub(/: .*/, ""); in_graph[$0] = 1; next }   # the outputs of the build as it stands
    file == 2 && !/^#/ {            # .ninja_log: start end mtime output hash
      s = $1 / 1000; e = $2 / 1000
      if (!($4 in wall)) { n++; st[n] = s; en[n] = e }
      wall[$4] = e - s
      if (e > last) last = e
      next
    }
    file == 3 {                      # step timer: user sys output
      # A file built again (a folder built more than once) counts at its last
      # build, and only while the build still makes it; steps named only by their
      # tool (archives, copies) add up.
      k = $3; sub("^" dir "/", "", k)
      if (k !~ /\//) tool[k] += $1 + $2
      else if (k in in_graph || k ~ /^\//) cpu[k] = $1 + $2
      next
    }
    END {
      for (k in tool) cpu[k] = tool[k]
      for (k in cpu) {
        sum_cpu += cpu[k]
        area[area_of(target_of(k))] += cpu[k]
        if (k ~ /\.o$/) tu[k] = cpu[k]
      }
      # Serial tail: the wall time during which only one step ran.
      for (i = 1; i <= n; i++) { ev[2 * i - 1] = st[i] " 1"; ev[2 * i] = en[i] " -1" }
      m = 2 * n
      for (i = 1; i <= m; i++) for (j = i; j > 1; j--) {
        split(ev[j], a1, " "); split(ev[j - 1], a0, " ")
        if (a1[1] + 0 < a0[1] + 0 || (a1[1] + 0 == a0[1] + 0 && a1[2] < a0[2])) { t = ev[j]; ev[j] = ev[j - 1]; ev[j - 1] = t } else break
      }
      running = 0; prev = 0; serial = 0; steps_wall = 0
      for (i = 1; i <= m; i++) {
        split(ev[i], p, " ")
        if (running == 1) serial += p[1] - prev
        steps_wall += running * (p[1] - prev)
        running += p[2]; prev = p[1]
      }
      if (sum_cpu <= 0) { print "no step timer records"; exit }
      stretch = steps_wall > 0 ? steps_wall / sum_cpu : 1
      serial_cpu = serial / stretch
      printf "steps timed: %d, their CPU %.0f s; wall of the steps %.0f s (%.2f s of wall per CPU second: 1.0 on two free cores)\n", length(cpu), sum_cpu, steps_wall, stretch
      printf "serial tail (one step running): %.0f s of wall, about %.0f s of CPU\n", serial, serial_cpu
      total = cpu_total > 0 ? cpu_total : sum_cpu
      printf "two-core estimate of the build: %.0f s (%.1f min) = (CPU %.0f - serial %.0f) / 2 + serial\n", (total - serial_cpu) / 2 + serial_cpu, ((total - serial_cpu) / 2 + serial_cpu) / 60, total, serial_cpu
      print ""
      print "CPU per area (s, share of the timed steps):"
      for (a in area) printf "  %8.1f  %5.1f %%  %s\n", area[a], 100 * area[a] / sum_cpu, a | "sort -k3,3 -k1,1nr"
      close("sort -k3,3 -k1,1nr")
      print ""
      print "ten slowest translation units (CPU s):"
      for (t in tu) printf "  %7.1f  %s\n", tu[t], t | "sort -k1,1nr | sed -n 1,10p"
      close("sort -k1,1nr | sed -n 1,10p")
    }' dir="$dir" <(ninja -C "$dir" -t targets all) "$dir/.ninja_log" "$cost/steps.txt"
  if [[ -f "$cost/tests.txt" ]]; then
    echo
    cat "$cost/tests.txt"
  fi
}

if [[ -n "$report_only" ]]; then
  report "$report_only"
  exit 0
fi

if [[ -z "$build_dir" ]]; then
  build_dir=$(mktemp -d "${TMPDIR:-/tmp}/cv-build-cost.XXXXXX")
  [[ $keep -eq 1 ]] || trap 'rm -rf "$build_dir"' EXIT
else
  [[ ! -e "$build_dir/CMakeCache.txt" ]] || { echo "build_cost: $build_dir is not empty: give a new folder" >&2; exit 1; }
  mkdir -p "$build_dir"
  build_dir=$(cd "$build_dir" && pwd)
fi
cost="$build_dir/build_cost"
mkdir -p "$cost"

# The step timer: runs one command of a build step and appends its CPU time and
# its output ("-o" argument, a shader header, else the tool's name) to the log.
cat > "$cost/step.sh" <<'STEP'
#!/usr/bin/env bash
log=$1; shift
out="" prev=""
for a in "$@"; do
  [[ "$prev" == "-o" && -z "$out" ]] && out=$a
  [[ "$a" == -DHEADER=* ]] && out=${a#-DHEADER=}
  prev=$a
done
[[ -n "$out" ]] || out=${1##*/}
# The time keyword writes "user sys output" to the log, the command's own error
# output going to the step's as before.
TIMEFORMAT="%3U %3S ${out//%/%%}"
{ time "$@" 2>&3 3>&-; } 3>&2 2>> "$log"
rc=$?
exit $rc
STEP
chmod +x "$cost/step.sh"
: > "$cost/steps.txt"
cat > "$cost/launch.cmake" <<EOF
foreach(_rule COMPILE LINK CUSTOM)
  set_property(GLOBAL PROPERTY RULE_LAUNCH_\${_rule} "$cost/step.sh $cost/steps.txt")
endforeach()
EOF

# No compiler cache: every step is really done.
unset CMAKE_C_COMPILER_LAUNCHER CMAKE_CXX_COMPILER_LAUNCHER
export CCACHE_DISABLE=1
load() { cut -d' ' -f1-3 /proc/loadavg; }
TIMEFORMAT='%R %U %S'
{
  echo "source: $source_dir ($(git -C "$source_dir" rev-parse --short HEAD 2>/dev/null || echo "not a git checkout"))"
  echo "cores: $cores, jobs: $jobs, $(nproc --all) cores on the machine"
  echo "load average before: $(load)"
} | tee "$cost/times.txt"

# The compiler as the test command chooses it for a new folder (an older tree
# without the choice: CMake's default).
compiler=()
if [[ -f "$source_dir/tools/compiler.sh" ]]; then
  source "$source_dir/tools/compiler.sh"
  read -ra compiler <<< "$(cv_compiler_args "$build_dir")"
fi
configure=$( { time taskset -c "$cores" cmake -S "$source_dir" -B "$build_dir" -G Ninja "${compiler[@]}" \
  -DCV_WERROR=ON -DCV_DEBUG_INFO=OFF -DCV_BUILD_BENCH=OFF \
  -DCMAKE_PROJECT_INCLUDE="$cost/launch.cmake" "${extra[@]}" > "$cost/configure.log" 2>&1; } 2>&1 )
read -r cw cu cs <<< "$configure"
build=$( { time taskset -c "$cores" ninja -C "$build_dir" -j "$jobs" "${targets[@]}" > "$cost/build.log" 2>&1; } 2>&1 ) || {
  tail -n 30 "$cost/build.log"; echo "build_cost: the build failed (log: $cost/build.log)" >&2; exit 1; }
read -r bw bu bs <<< "$build"
{
  awk -v w="$cw" -v u="$cu" -v s="$cs" 'BEGIN { printf "configure_wall %.1f s, CPU %.1f s\n", w, u + s }'
  awk -v w="$bw" -v u="$bu" -v s="$bs" 'BEGIN { printf "build_wall %.1f s (%.1f min)\nbuild_cpu %.1f s (user %.1f, sys %.1f)\n", w, w / 60, u + s, u, s }'
  echo "load average after the build: $(load)"
} | tee -a "$cost/times.txt"

if [[ $run_tests -eq 1 ]]; then
  # As tools/test.sh runs them: the program runs a few at a time (a third of the
  # cores, at least two), and, as on a bare CI machine, the GPU driver's shader
  # cache empty at the start (lavapipe keeps compiled pipelines there: a warm cache
  # from earlier runs on this machine makes the program runs several times cheaper).
  slots=$(( jobs / 3 > 2 ? jobs / 3 : 2 ))
  printf '{"version": {"major": 1, "minor": 0}, "local": [{"program_runs": [{"id": "0", "slots": %d}]}]}\n' "$slots" \
    > "$cost/ctest_resources.json"
  mkdir -p "$cost/gpu_shader_cache"
  tests=$( { time MESA_SHADER_CACHE_DIR="$cost/gpu_shader_cache" taskset -c "$cores" \
      ctest --test-dir "$build_dir" -j "$jobs" --timeout 600 --resource-spec-file "$cost/ctest_resources.json" \
      > "$cost/ctest.log" 2>&1; } 2>&1 ) || true
  read -r tw tu ts <<< "$tests"
  {
    awk -v w="$tw" -v u="$tu" -v s="$ts" 'BEGIN { printf "test run: wall %.1f s (%.1f min), CPU %.1f s\n", w, w / 60, u + s }'
    grep -E "tests passed|tests failed" "$cost/ctest.log" || true
    echo "load average after the tests: $(load)"
    echo "ten slowest tests (wall s):"
    awk '/ Test +#[0-9]+: / { for (i = 1; i <= NF; i++) if ($i == "sec") printf "  %8.2f  %s\n", $(i - 1), $4 }' \
      "$cost/ctest.log" | sort -k1,1nr | sed -n 1,10p
  } > "$cost/tests.txt"
fi

report "$build_dir"
