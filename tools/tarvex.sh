#!/usr/bin/env bash
# Set-up, build, start and test of Tarvex on Debian 12 (run as root).
#   tools/tarvex.sh start   install what is missing, build, start Tarvex
#   tools/tarvex.sh test    install what is missing, build, run every test
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="$ROOT/build"
SAN_BUILD="$ROOT/build-sanitize"
JOBS="$(nproc)"

PACKAGES=(
  libwxgtk3.2-dev libwxgtk-webview3.2-dev libglew-dev libcurl4-openssl-dev libpng-dev zlib1g-dev
  libopenni-dev libopencv-dev python3-dev libfreetype-dev libeigen3-dev
  ocl-icd-opencl-dev opencl-headers pocl-opencl-icd clinfo
  xvfb xauth mesa-utils libgl1-mesa-dri libegl-dev libegl1-mesa-dev
  imagemagick x11-apps x11-utils ccache ninja-build cmake g++ pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev libx11-dev libxfixes-dev
)
# Independent readers that the tests use to check the files we write, and
# xdotool to type into the running program and to move the pointer of drags
# that come from another program; GNU time measures the benchmarks' peak
# memory beside the peers'; clang-format checks the tree's one style.
TEST_PACKAGES=(admesh assimp-utils ghostscript occt-draw libocct-draw-dev view3dscene gpx xdotool ffmpeg time
  clang-format)

install_missing() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    apt-get update
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
  fi
}

configure() {
  local dir="$1"; shift
  cmake -S "$ROOT" -B "$dir" -G Ninja -DPython3_EXECUTABLE=/usr/bin/python3 "$@"
}
configure_and_build() {
  configure "$@"
  cmake --build "$1" -j "$JOBS"
}

XVFB_PIDS=()
# Starts one virtual X server; its display number goes to the variable
# named by $1.
start_xvfb() {
  local fdfile pid
  fdfile="$(mktemp)"
  # -noreset: a server that resets when its last client leaves drops the
  # connections of clients that arrive meanwhile, which a test run makes
  # happen between one program and the next.
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$fdfile" >/dev/null 2>&1 &
  pid=$!
  XVFB_PIDS+=("$pid")
  for _ in $(seq 100); do
    [[ -s "$fdfile" ]] && break
    sleep 0.1
  done
  [[ -s "$fdfile" ]] || { echo "Xvfb did not start" >&2; rm -f "$fdfile"; return 1; }
  printf -v "$1" '%s' "$(cat "$fdfile")"
  rm -f "$fdfile"
}
stop_xvfb() {
  ((${#XVFB_PIDS[@]})) && kill "${XVFB_PIDS[@]}" 2>/dev/null || true
}

test_environment() {
  XDG_RUNTIME_DIR="$(mktemp -d)"
  chmod 700 "$XDG_RUNTIME_DIR"
  export XDG_RUNTIME_DIR QT_QPA_PLATFORM=offscreen TARVEX_NONINTERACTIVE=1 GDK_BACKEND=x11 NO_AT_BRIDGE=1
  export POCL_CACHE_DIR="$ROOT/build/pocl-cache"
}

cmd_start() {
  install_missing "${PACKAGES[@]}"
  configure_and_build "$BUILD" -DCMAKE_BUILD_TYPE=Release
  if [[ ! -x "$BUILD/bin/Tarvex" || ! -x "$BUILD/bin/Tarvex.sh" ]]; then
    echo "Built so far:"; ls "$BUILD/bin"
    return 0
  fi
  if [[ -z "${DISPLAY:-}" ]]; then
    echo "No DISPLAY set: starting Tarvex on a virtual X server."
    local n
    start_xvfb n
    export DISPLAY=":$n"
    trap stop_xvfb EXIT
  fi
  # The launcher puts the kernel's Python modules on PYTHONPATH.
  "$BUILD/bin/Tarvex.sh" "$@"
}

# Every C++ file of the tree is in the style of .clang-format.
check_format() {
  (cd "$ROOT" && git ls-files -z '*.cpp' '*.h' '*.c' | xargs -0 -P "$JOBS" -n 50 clang-format --dry-run --Werror) || {
    echo "Files above are not formatted: run clang-format -i on them." >&2
    return 1
  }
}

cmd_test() {
  install_missing "${PACKAGES[@]}" ${TEST_PACKAGES[@]+"${TEST_PACKAGES[@]}"}
  check_format
  # The kernel and every reader of outside input once more under ASan/UBSan.
  # That build and then its tests run at the lowest priority beside the main
  # build and its tests, which leave cores idle while they link or wait on
  # the program; the build's output is shown if it fails, the tests' output
  # at the end. They get a process group of their own (to be stopped whole)
  # but stay in this session: the scheduler weighs nice values only within
  # one session.
  configure "$SAN_BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVEX_GUI=OFF -DTARVEX_SANITIZE=ON
  local san_log="$SAN_BUILD/build.log" san_test_log="$SAN_BUILD/test.log"
  test_environment
  set -m
  (
    nice -n 19 cmake --build "$SAN_BUILD" -j "$JOBS" >"$san_log" 2>&1 || exit 2
    cd "$SAN_BUILD" && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
      nice -n 19 ctest -j "$JOBS" --output-on-failure -L kernel >"$san_test_log" 2>&1 || exit 1
  ) &
  SAN_PID=$!
  set +m
  trap 'kill -- -"$SAN_PID" 2>/dev/null || true; stop_xvfb' EXIT
  # The kernel's tests run in the sanitizer build alone: the same tests,
  # stricter, and not built and run twice.
  configure_and_build "$BUILD" -DCMAKE_BUILD_TYPE=Release -DTARVEX_KERNEL_TESTS=OFF
  # Tests that need a display each get an X server of their own; about two
  # thirds of their time is spent waiting on the program, so they run a few
  # more at a time than there are cores (on two cores, six at a time keep
  # both busy).
  local servers=$((JOBS + 4)) spec="$BUILD/xdisplays.json" ids="" n
  for _ in $(seq "$servers"); do
    start_xvfb n
    ids+="${ids:+,}{\"id\": \"$n\", \"slots\": 1}"
  done
  export DISPLAY=":$n"
  printf '{"version": {"major": 1, "minor": 0}, "local": [{"xdisplay": [%s]}]}\n' "$ids" >"$spec"
  local rc=0 san_rc=0
  (cd "$BUILD" && ctest -j "$servers" --resource-spec-file "$spec" --output-on-failure) || rc=1
  wait "$SAN_PID" || san_rc=$?
  if ((san_rc == 2)); then
    cat "$san_log"
    echo "The sanitizer build failed (its output is above)." >&2
    rc=1
  else
    echo "Tests of the sanitizer build:"
    cat "$san_test_log"
    ((san_rc == 0)) || rc=1
  fi
  return $rc
}

case "${1:-}" in
  start) shift; cmd_start "$@" ;;
  test) shift; cmd_test "$@" ;;
  *) echo "usage: $0 start|test" >&2; exit 2 ;;
esac
