"""scipy's side of the curve-fitting measures:
    python3 peers_scipy.py DATA.json...
times make_lsq_spline and make_interp_spline on the points, parameters and
knots of each file (written by peers_fit_data) and reports, beside the
time, the largest difference between scipy's control points and our
kernel's, and the largest distance between a point and scipy's
interpolant at its parameter."""
import json
import sys

import numpy as np
from scipy.interpolate import make_interp_spline, make_lsq_spline

from peers_timing import print_benchmarks


def entries(path):
    with open(path) as f:
        data = json.load(f)
    x, y = np.array(data["params"]), np.array(data["points"])
    n = len(x)
    fits = (("lstsqr", "BM_ScipyLstSqr", lambda t, k: make_lsq_spline(x, y, t, k)),
            ("interp", "BM_ScipyInterp", lambda t, k: make_interp_spline(x, y, k, t=t)))
    for key, name, fit in fits:
        ours = data[key]
        t, k = np.array(ours["knots"]), ours["order"] - 1

        def counters(fit=fit, t=t, k=k, ours=ours):
            spline = fit(t, k)
            return {"max coeff diff": float(np.max(np.abs(spline.c - np.array(ours["coeffs"])))),
                    "max miss": float(np.max(np.linalg.norm(spline(x) - y, axis=1)))}

        yield f"{name}/{n}", lambda fit=fit, t=t, k=k: fit(t, k), counters


if __name__ == "__main__":
    print_benchmarks([e for path in sys.argv[1:] for e in entries(path)])
