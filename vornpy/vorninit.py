"""Start-up names of the Python interpreter of Tarvex.

The interpreter runs ``from vorninit import *`` when it starts, so scripts
use the kernel's constructors and point types by the names the script
language gives them (``point(1, 2, 3)``, ``ctlpt(E3, 0, 0, 1)``, ...) and
``viewobj(obj)`` puts a copy of a kernel object into the active scene.
Python's own names (``list`` among them) are left alone: the kernel's list
constructor stays ``vorn.list``.
"""
import sys

import vorn

_KERNEL_NAMES = [
    "number", "point", "vector", "plane", "ctlpt", "poly",
    "box", "gbox", "sphere", "cylin", "cone", "con2", "torus", "circpoly", "extrude", "resolution",
    "load", "save",
] + ["%s%d" % (kind, n) for kind in "EP" for n in range(1, 10)]

globals().update({name: getattr(vorn, name) for name in _KERNEL_NAMES})


def viewobj(obj):
    """Puts a copy of the kernel object obj into the active scene, named
    after the variable of the script that holds it."""
    show = getattr(sys.stdout, "viewobj", None)
    if show is None:
        raise RuntimeError("viewobj: only a script that Tarvex runs can put objects into its scene")
    return show(obj)


__all__ = _KERNEL_NAMES + ["viewobj"]
