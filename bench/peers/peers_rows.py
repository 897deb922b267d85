"""The measures of the peers harness, one row each: our side, the peer's
side (None: ours alone), the kind of figure, how to read it, and the
agreement check that the two sides computed the same thing. Add a measure
by adding a row."""
import json
import os
import subprocess
from dataclasses import dataclass
from typing import Callable, Optional

from peers_sides import Bench, Program, Python, first_int

FIT_SIZES = [5000, 10000, 20000]
MESH_TRIANGLES = 10**6  # a grid of MESH_COLS x MESH_ROWS quads, two triangles each
MESH_COLS, MESH_ROWS = 1000, 500
LOOP_SUM = 10**12  # the sum of 2i - 1 over i = 1 .. 10^6
BOOL_TRIANGLES = 10**5  # each sphere of peers_spheres.h
PYTHON_LINES = [10000, 20000]  # one-line statements of the Python plug-in's text


@dataclass
class Row:
    measure: str  # its name on the command line
    title: str
    kind: str  # "rate", "time", "sweep", "scaling" or "process"
    ours: object
    peer: Optional[object]
    read: str
    agree: Optional[Callable] = None  # (ctx, ours, peer) -> text of the check
    prepare: Optional[Callable] = None  # (ctx) -> None, before the first run
    base: Optional[str] = None  # the measure whose memory this one's is read against
    rounds: Optional[int] = None  # at most this many rounds (rows that run minutes a round)


# ---- the agreement checks -------------------------------------------------

def within(value, tolerance=1e-9):
    return "agree" if value <= tolerance else "DIFFER"


def eval_agreement(name):
    def check(ctx, ours, peer):
        if "eval" not in ctx.cache:
            proc = subprocess.run([os.path.join(ctx.peers, "peers_agree_eval")], capture_output=True, text=True)
            ctx.cache["eval"] = json.loads(proc.stdout) if proc.returncode == 0 else {}
        lines = []
        for key, sums in ctx.cache["eval"].items():
            if key == name or key.startswith(name + "/"):
                lines.append(f"{key}: coordinate sums over {sums['points']} grid points ours {sums['ours']:.12g}, "
                             f"Open CASCADE {sums['peer']:.12g}, largest difference {sums['diff']:.2g}: "
                             f"{within(sums['diff'])}")
        return lines or [f"{name}: no agreement data (peers_agree_eval failed)"]
    return check


def write_fit_data(ctx):
    for n in FIT_SIZES:
        path = fit_data_path(ctx, n)
        with open(path, "w") as out:
            subprocess.run([os.path.join(ctx.peers, "peers_fit_data"), str(n)], stdout=out, check=True)


def fit_data_path(ctx, n):
    return os.path.join(ctx.data, f"curve_{n}.json")


def scipy_agreement(what):
    def check(ctx, ours, peer):
        return [f"{n} points: scipy's control points differ from our kernel's {what} by at most "
                f"{peer[(n,)]['max coeff diff']:.2g} (same knots and parameters): "
                f"{within(peer[(n,)]['max coeff diff'])}"
                for n in FIT_SIZES if "max coeff diff" in peer.get((n,), {})]
    return check


def occt_interp_agreement(ctx, ours, peer):
    lines = []
    for n in FIT_SIZES:
        with open(fit_data_path(ctx, n)) as f:
            data = json.load(f)
        worst = max(data["ours_interp_miss"], data["occt_interp_miss"])
        lines.append(f"{n} points: largest miss at the points ours {data['ours_interp_miss']:.2g}, "
                     f"Open CASCADE {data['occt_interp_miss']:.2g} (same chord-length parameters): "
                     f"{within(worst)}")
    return lines


def script_output(ctx, text):
    """What our program prints running the script text."""
    script = os.path.join(ctx.scratch, "check.vrn")
    with open(script, "w") as f:
        f.write(text)
    proc = subprocess.run([ctx.program, "-m", "-Q", script, "-t"], capture_output=True, text=True,
                          errors="replace", env=ctx.env, cwd=ctx.scratch)
    return proc.stdout + proc.stderr


def ours_triangles(ctx, name):
    """The polygons our program reads from the mesh file."""
    out = script_output(ctx, f"m = load(\"{mesh(ctx, name)}\");\nprintf(\"mesh polygons %d\\n\", list(sizeof(m)));\n")
    return first_int(r"^mesh polygons (\d+)", out)


def triangle_agreement(name, peer_pattern, peer_name):
    """Both programs read the generated mesh's triangles."""
    def check(ctx, ours, peer):
        counts = [ours_triangles(ctx, name), first_int(peer_pattern, peer[()].get("out", ""))]
        verdict = "agree" if counts == [MESH_TRIANGLES] * 2 else "DIFFER"
        return [f"triangles read: ours {counts[0]}, {peer_name} {counts[1]}, written {MESH_TRIANGLES}: {verdict}"]
    return check


def loop_agreement(ctx, ours, peer):
    out = script_output(ctx, "s = 0; for (i = 1, 1, 1000000, s = s + i * 2 - 1);\n"
                             "printf(\"loop sum %.0f\\n\", list(s));\n")
    sums = [first_int(r"^loop sum (\d+)", out), peer[()].get("sum")]
    verdict = "agree" if sums == [LOOP_SUM] * 2 else "DIFFER"
    return [f"loop sum: ours {sums[0]}, CPython {sums[1]}, n squared {LOOP_SUM}: {verdict}"]


def volume_agreement(peer_name):
    """Both unions enclose the same volume; each side's peak memory."""
    def check(ctx, ours, peer):
        a, b = ours[()], peer[()]
        if "volume" not in a or "volume" not in b:
            return [f"volume: not reported (ours {sorted(a)}, {peer_name} {sorted(b)})"]
        rel = abs(a["volume"] - b["volume"]) / abs(b["volume"])
        return [f"volume: ours {a['volume']:.15g}, {peer_name} {b['volume']:.15g}, relative difference {rel:.2g}: "
                f"{within(rel)}",
                f"peak memory of the whole benchmark process: ours {a.get('peak_MiB', 0):.0f} MiB, "
                f"{peer_name} {b.get('peak_MiB', 0):.0f} MiB; result polygons ours {a.get('polygons', 0):.0f}, "
                f"{peer_name} {b.get('polygons', 0):.0f}"]
    return check


def min_sum_agreement(ctx, ours, peer):
    """Both sides' sums of the minima over the same queries, and the queries the peer found none for."""
    a, b = ours[()], peer[()]
    if "min_sum" not in a or "min_sum" not in b:
        return [f"minima: not reported (ours {sorted(a)}, Open CASCADE {sorted(b)})"]
    gap = abs(a["min_sum"] - b["min_sum"])
    return [f"sum of the minima: ours {a['min_sum']:.12g}, Open CASCADE {b['min_sum']:.12g} "
            f"({b.get('missed', 0):.0f} queries without an answer), apart {gap:.2g}: {within(gap)} with 1e-9"]


def crv_inter_agreement(ctx, ours, peer):
    """Every intersection Open CASCADE and dense sampling agree on is ours too."""
    proc = subprocess.run([os.path.join(ctx.peers, "peers_agree_crv_inter")], capture_output=True, text=True)
    try:
        c = json.loads(proc.stdout)
    except json.JSONDecodeError:
        return ["curve intersections: no agreement data (peers_agree_crv_inter failed)"]
    return [f"{c['pairs']} pairs: Open CASCADE {c['occt']} points, dense sampling {c['sampling']}, both "
            f"{c['agreed']}; ours {c['ours']}, of the agreed ones missing {c['missing']} (1e-9): "
            f"{'agree' if c['missing'] == 0 else 'DIFFER'}"]


def ssi_agreement(ctx, ours, peer):
    """Both find the same number of curves; each side's points on both surfaces; no point of Open
    CASCADE's curves or of dense sampling away from ours."""
    a, b = ours[()], peer[()]
    if "curves" not in a or "curves" not in b:
        return [f"curves: not reported (ours {sorted(a)}, Open CASCADE {sorted(b)})"]
    same = "agree" if a["curves"] == b["curves"] else "DIFFER"
    lines = [f"curves over the pairs: ours {a['curves']:.0f}, Open CASCADE {b['curves']:.0f}: {same}",
             f"largest distance of a curve point to the surfaces: ours {a.get('max_dist', 0):.2g} "
             f"({a.get('points', 0):.0f} points; {within(a.get('max_dist', 1), 1e-8)} with 1e-8), "
             f"Open CASCADE {b.get('max_dist', 0):.2g} (21 samples a curve)"]
    proc = subprocess.run([os.path.join(ctx.peers, "peers_agree_ssi")], capture_output=True, text=True)
    try:
        c = json.loads(proc.stdout)
    except json.JSONDecodeError:
        return lines + ["missed branches: no agreement data (peers_agree_ssi failed)"]
    missing = c["occt_missing"] + c["sampled_missing"]
    lines.append(f"missed branches (5e-3 from our curves): of {c['occt_points']} points on Open CASCADE's curves "
                 f"{c['occt_missing']}, of {c['sampled']} by dense sampling {c['sampled_missing']} (farthest "
                 f"{c['worst']:.2g}): {'agree' if missing == 0 else 'DIFFER'}; of our {c['our_points']} points "
                 f"{c['ours_off_occt']} away from Open CASCADE's curves")
    return lines


# ---- the program's runs ------------------------------------------------------

def write_meshes(ctx):
    if not all(os.path.exists(mesh(ctx, name)) for name in ("grid.stl", "grid_text.stl", "grid.obj")):
        subprocess.run([os.path.join(ctx.peers, "peers_meshes"), str(MESH_COLS), str(MESH_ROWS), ctx.data],
                       check=True)


def mesh(ctx, name):
    return os.path.join(ctx.data, name)


def tarvex(*args):
    """Our program as a user runs it: its log echoed (-m), its test exit (-t)."""
    return Program("Tarvex -m " + " ".join(args) + (" " if args else "") + "-t",
                   lambda ctx: [ctx.program, "-m", *(mesh(ctx, a) for a in args), "-t"],
                   needs=(lambda ctx: ctx.program,))


def draw_readstl(ctx):
    script = os.path.join(ctx.scratch, "readstl.tcl")
    with open(script, "w") as f:
        f.write(f"pload XSDRAW MODELING\nreadstl m {mesh(ctx, 'grid.stl')}\nputs [trinfo m]\nexit\n")
    return ["occt-draw", "-b", "-f", script]


# -r: the raw import, without assimp's default post-processing, which
# would make the peer several times slower than a plain read.
def assimp_info(name):
    return Program("assimp info -r", lambda ctx: ["assimp", "info", mesh(ctx, name), "-r"])


ASSIMP_FACES = r"Faces:\s*(\d+)"


def import_row(measure, title, name, peer, peer_pattern, peer_name, versus):
    """Our program loading the mesh file name beside a peer reading it."""
    return Row(measure, f"{title}, 10^6 triangles, vs {peer_name}", "process", tarvex(name), peer,
               f"whole processes to their exit: wall time, CPU time, peak memory; {versus}",
               agree=triangle_agreement(name, peer_pattern, peer_name), prepare=write_meshes, base="import-empty")

ROWS = [
    Row("eval-points", "bicubic 16x16 points", "rate", Bench("BM_SrfPoint"), Bench("BM_OcctSrfPoint"),
        "points per CPU second on a 1000 x 1000 grid walk; vs Open CASCADE's Geom_BSplineSurface::D0",
        agree=eval_agreement("BM_SrfPoint")),
    Row("eval-partials", "bicubic 16x16 point and partials", "rate", Bench("BM_SrfPointAndPartials"),
        Bench("BM_OcctSrfPointAndPartials"), "as above with Su and Sv; vs D1",
        agree=eval_agreement("BM_SrfPointAndPartials")),
    Row("eval-rational-points", "rational bicubic 16x16 points", "rate", Bench("BM_SrfRationalPoint"),
        Bench("BM_OcctSrfRationalPoint"), "weights 1 + 0.3 sin(0.7 k); vs D0",
        agree=eval_agreement("BM_SrfRationalPoint")),
    Row("eval-rational-partials", "rational bicubic 16x16 point and partials", "rate",
        Bench("BM_SrfRationalPointAndPartials"), Bench("BM_OcctSrfRationalPointAndPartials"), "vs D1",
        agree=eval_agreement("BM_SrfRationalPointAndPartials")),
    Row("eval-net", "bicubic points, nets 8^2 .. 128^2", "sweep", Bench("BM_SrfPointNet"), Bench("BM_OcctSrfPointNet"),
        "figure: rate at the largest net over rate at the smallest (1 = independent of the net); "
        "ratio: the rates at the largest net", agree=eval_agreement("BM_SrfPointNet")),
    Row("lstsqr", "least squares, N/10 control points, vs scipy", "time", Bench("BM_CrvLstSqr", FIT_SIZES),
        Python("peers_scipy.py", "BM_ScipyLstSqr", lambda ctx: [fit_data_path(ctx, n) for n in FIT_SIZES]),
        "time of one fit; vs scipy's make_lsq_spline; then our time ratio per doubling of N",
        agree=scipy_agreement("least-squares fit"), prepare=write_fit_data),
    Row("interp-scipy", "cubic interpolation vs scipy", "time", Bench("BM_CrvInterp", FIT_SIZES),
        Python("peers_scipy.py", "BM_ScipyInterp", lambda ctx: [fit_data_path(ctx, n) for n in FIT_SIZES]),
        "time of one interpolant; vs scipy's make_interp_spline",
        agree=scipy_agreement("interpolant"), prepare=write_fit_data),
    Row("interp-occt", "cubic interpolation vs Open CASCADE", "time", Bench("BM_CrvInterp", FIT_SIZES),
        Bench("BM_OcctCrvInterp", FIT_SIZES), "time of one interpolant; vs Open CASCADE's GeomAPI_Interpolate",
        agree=occt_interp_agreement, prepare=write_fit_data),
    Row("import-empty", "program start, no file", "process", tarvex(), None,
        "wall time to the -t exit and peak memory: the base of the import rows' memory"),
    import_row("import-stl-draw", "binary STL", "grid.stl", Program("occt-draw readstl", draw_readstl),
               r"(\d+) triangles", "DRAW", "vs DRAW's readstl (its start-up included)"),
    import_row("import-stl-admesh", "binary STL", "grid.stl",
               Program("admesh -c", lambda ctx: ["admesh", "-c", mesh(ctx, "grid.stl")]),
               r"Number of facets\s*:\s*(\d+)", "admesh", "vs admesh reading without its checks"),
    import_row("import-text-stl", "text STL", "grid_text.stl", assimp_info("grid_text.stl"), ASSIMP_FACES, "assimp",
               "vs assimp info -r (its raw import)"),
    import_row("import-obj", "OBJ", "grid.obj", assimp_info("grid.obj"), ASSIMP_FACES, "assimp", "vs assimp info -r (its raw import)"),
    Row("iges-points", "script loads an IGES of N points", "scaling", Bench("BM_ScriptLoadsIgesPoints"), None,
        "whole program per N; time ratio per doubling of N (at most 2.2)", rounds=1),
    Row("viewobj", "script shows N objects (VIEWOBJ)", "scaling", Bench("BM_ScriptShowsObjects"), None,
        "whole program per N; time ratio per doubling of N", rounds=1),
    Row("log-warnings", "N logged warnings", "scaling", Bench("BM_LogWarnings"), None,
        "time ratio per doubling of N"),
    Row("iges-composite", "IGES composite curve of N segments, load and draw", "scaling",
        Bench("BM_IgesCompositeCurve"), None, "time ratio per doubling of N; the largest N under 3 s"),
    Row("bool-union-cgal", f"union of two spheres of {BOOL_TRIANGLES} triangles, vs CGAL", "time",
        Bench("BM_SpheresUnion"), Bench("BM_CgalSpheresUnion"),
        "CPU time of one union (inputs built outside the timing); vs CGAL's corefine_and_compute_union "
        "(exact predicates, inexact constructions)", agree=volume_agreement("CGAL")),
    Row("bool-union-occt", f"union of two spheres of {BOOL_TRIANGLES} triangles, vs Open CASCADE", "time",
        Bench("BM_SpheresUnion"), Bench("BM_OcctSpheresFuse"),
        "CPU time of one union; vs Open CASCADE's BRepAlgoAPI_Fuse of two solids of one planar face per triangle",
        agree=volume_agreement("Open CASCADE"), rounds=1),
    Row("ccinter-occt", "intersections of 1000 pairs of planar cubic B-splines of 20 control points", "time",
        Bench("BM_CrvCrvInterPairs"), Bench("BM_OcctCrvCrvInterPairs"),
        "CPU time of all 1000 pairs; ours by subdivision (CCINTER's method 0, Eps 1e-6), vs Open CASCADE's "
        "Geom2dAPI_InterCurveCurve (tolerance 1e-9)", agree=crv_inter_agreement),
    Row("offset-occt", "offset by 0.1 of a planar cubic B-spline of 50 spans at tolerances 1e-2 .. 1e-6, "
        "vs Open CASCADE", "time", Bench("BM_CrvOffsetAccuracy"), Bench("BM_OcctCrvOffsetAccuracy"),
        "CPU time per tolerance 10^-n (SymbCrvSubdivOffset); vs GeomConvert_ApproxCurve (C2, cubic) of a "
        "Geom_OffsetCurve; each side's points and error are its counters"),
    Row("ssinter-occt", "surface-surface intersection, 100 pairs of bicubic 8x8 surfaces, vs Open CASCADE", "time",
        Bench("BM_SrfSrfInter2"), Bench("BM_OcctSrfSrfInter"),
        "CPU time of all 100 pairs (MvarSrfSrfInter as SSINTR2 calls it: step 0.02, subdivision 0.01, "
        "numeric 1e-10); vs GeomAPI_IntSS at 1e-7", agree=ssi_agreement),
    Row("trim-tess-occt", "planar face with 100 round holes, deflection 1e-3, vs Open CASCADE", "rate",
        Bench("BM_TrimmedFace100Holes"), Bench("BM_OcctIncmesh100Holes"),
        "triangles per second (ours CPU time; the peer's incmesh timed inside DRAW); vs BRepMesh_IncrementalMesh"),
    Row("trmsrfs-scaling", "trimmed surfaces from n circular contours", "scaling", Bench("BM_TrimSrfsFromCircles"),
        None, "time ratio per doubling of n (2 is linear)"),
    Row("srfptdst-occt", "nearest points of 100 points on a bicubic 8x8 surface, vs Open CASCADE", "time",
        Bench("BM_SrfPointDist"), Bench("BM_OcctSrfPointDist"),
        "CPU time of all 100 queries, no prepared handle (SRFPTDST's MvarDistSrfPoint, 1e-10 and 1e-12); vs "
        "GeomAPI_ProjectPointOnSurf", agree=min_sum_agreement),
    Row("mindist2ff-occt", "minimal distances of 20 pairs of cubic space B-splines of 8 control points, "
        "vs Open CASCADE", "time", Bench("BM_CrvCrvMinimalDist"), Bench("BM_OcctCrvCrvMinimalDist"),
        "CPU time of all 20 pairs (MINDIST2FF's MvarCrvCrvMinimalDist, 1e-10); vs GeomAPI_ExtremaCurveCurve's "
        "total lower distance (ends included)", agree=min_sum_agreement),
    Row("scalar-loop", "scalar loop, 10^6 iterations", "time", Bench("BM_ScalarForLoop"),
        Python("peers_cpython_loop.py", "BM_CPythonScalarForLoop"),
        "CPU time of the loop at a script's top level; vs CPython 3 running the same loop as module code",
        agree=loop_agreement),
    Row("python-exec", "Python text of N one-line statements, vs CPython", "time",
        Bench("BM_PythonExecuteText", PYTHON_LINES),
        Python("peers_python_exec.py", "BM_CPythonExecLines", lambda ctx: [str(n) for n in PYTHON_LINES]),
        "CPU time of the Python plug-in running the text statement by statement (each printed apart); vs CPython 3 "
        "compiling and running each line by itself; then our time ratio per doubling of N"),
]
