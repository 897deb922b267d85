#!/bin/sh
# Runs a test that needs an X server on the one ctest allotted to it: the
# test command starts several and hands ctest their display numbers as the
# ids of its "xdisplay" resource. Run without that allotment (a plain ctest
# or the executable by hand), tests take turns on $DISPLAY.
set -eu
if [ -n "${CTEST_RESOURCE_GROUP_0_XDISPLAY:-}" ]; then
  id=${CTEST_RESOURCE_GROUP_0_XDISPLAY#id:}
  DISPLAY=":${id%%,*}"
  export DISPLAY
  exec "$@"
fi
: "${DISPLAY:?no X server: set DISPLAY or run the tests through tools/tarvex.sh test}"
exec flock "${TMPDIR:-/tmp}/tarvex-display-${DISPLAY#:}.lock" "$@"
