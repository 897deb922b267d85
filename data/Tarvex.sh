#!/bin/sh
# Starts Tarvex of this runnable tree with the kernel's Python modules
# (TarvexData/Python) first on Python's search path, for the interpreter
# "Python" and its ".py" scripts.
here=$(dirname "$(readlink -f "$0")")
PYTHONPATH="$here/TarvexData/Python${PYTHONPATH:+:$PYTHONPATH}"
export PYTHONPATH
exec "$here/Tarvex" "$@"
