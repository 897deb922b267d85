"""Module vorn under Debian's Python itself: its objects, constructors,
primitives and data files, checked against the mathematics of what each
makes; and the start-up names of vorninit."""
import ctypes
import gc
import math
import os
import re
import tempfile
import unittest

import vorn

VERTEX = re.compile(r"\[V\s+([^\s\]]+)\s+([^\s\]]+)\s+([^\s\]]+)")


def vertices(obj):
    """The vertices of a polygon object, read from the data file it saves as."""
    with tempfile.TemporaryDirectory() as d:
        path = os.path.join(d, "v.vtd")
        vorn.save(path, obj)
        with open(path) as f:
            return [tuple(float(c) for c in m.groups()) for m in VERTEX.finditer(f.read())]


def address(obj):
    return int(re.search(r" at (0x[0-9a-f]+)>$", repr(obj)).group(1), 16)


class Objects(unittest.TestCase):
    def test_constructors_make_their_kernel_types_and_coordinates(self):
        cases = [
            (vorn.number(2.5), 2, "numeric", (2.5,)),
            (vorn.point(1, 2, 3), 3, "point", (1.0, 2.0, 3.0)),
            (vorn.vector(-1, 0.5, 4), 4, "vector", (-1.0, 0.5, 4.0)),
            (vorn.plane(0, 0, 1, -2), 5, "plane", (0.0, 0.0, 1.0, -2.0)),
            (vorn.ctlpt(vorn.E2, 1, 2), 11, "ctlpt", (1.0, 2.0)),
            (vorn.ctlpt(vorn.P3, 2, 4, 6, 8), 11, "ctlpt", (2.0, 4.0, 6.0, 8.0)),
        ]
        for obj, kind, name, coords in cases:
            with self.subTest(repr(obj)):
                self.assertEqual(obj.type, kind)
                self.assertEqual(obj.coords, coords)
                self.assertRegex(repr(obj), r"^<vorn %s at 0x[0-9a-f]+>$" % name)

    def test_point_types_follow_the_kernels_numbering(self):
        for n in range(1, 10):
            self.assertEqual(getattr(vorn, "E%d" % n), 1100 + 2 * (n - 1))
            self.assertEqual(getattr(vorn, "P%d" % n), 1101 + 2 * (n - 1))

    def test_name_and_repr_name_the_object_and_show_its_address(self):
        p = vorn.point(0, 0, 0)
        self.assertIsNone(p.name)
        p.name = "apex"
        self.assertEqual(p.name, "apex")
        self.assertRegex(repr(p), r'^<vorn point "apex" at 0x[0-9a-f]+>$')
        q = vorn.point(0, 0, 0)
        self.assertNotEqual(address(p), address(q))
        p.name = None
        self.assertIsNone(p.name)
        with self.assertRaises(TypeError):
            p.name = 3

    def test_bad_arguments_raise_and_make_nothing(self):
        cases = [
            (vorn.point, (1, 2), TypeError),
            (vorn.point, (1, "2", 3), TypeError),
            (vorn.point, (1, math.nan, 3), ValueError),
            (vorn.vector, (math.inf, 0, 0), ValueError),
            (vorn.ctlpt, (vorn.E3, 1, 2), TypeError),
            (vorn.ctlpt, (vorn.P2, 1, 2), TypeError),
            (vorn.ctlpt, (1099, 1), TypeError),
            (vorn.ctlpt, ("E3", 1, 2, 3), TypeError),
            (vorn.list, (vorn.point(0, 0, 0), 5), TypeError),
            (vorn.sphere, ((0, 0), 1), TypeError),
            (vorn.poly, ([(0, 0, 0), "x", (1, 1, 0)], False), TypeError),
            (vorn.extrude, (vorn.point(0, 0, 0), (0, 0, 1), 3), TypeError),
        ]
        for func, args, error in cases:
            with self.subTest(func=func.__name__, args=args):
                with self.assertRaises(error):
                    func(*args)

    def test_coordinates_of_an_object_without_them_raise(self):
        with self.assertRaises(AttributeError):
            vorn.list().coords
        with self.assertRaises(TypeError):
            len(vorn.point(0, 0, 0))
        self.assertEqual(float(vorn.number(-3)), -3.0)
        with self.assertRaises(TypeError):
            float(vorn.point(0, 0, 0))


class Lists(unittest.TestCase):
    def test_a_list_holds_copies_in_order(self):
        a, b = vorn.point(1, 0, 0), vorn.vector(0, 1, 0)
        a.name = "a"
        l = vorn.list(a, b, vorn.list(a))
        a.name = "changed"
        self.assertEqual(len(l), 3)
        self.assertEqual(l[0].name, "a")
        self.assertEqual(l[1].coords, (0.0, 1.0, 0.0))
        self.assertEqual(l[-1][0].coords, (1.0, 0.0, 0.0))
        self.assertNotEqual(address(l[0]), address(a))
        self.assertEqual(len(vorn.list()), 0)
        with self.assertRaises(IndexError):
            l[3]

    def test_a_member_taken_out_outlives_its_list(self):
        m = vorn.list(vorn.point(4, 5, 6))[0]
        gc.collect()
        self.assertEqual(m.coords, (4.0, 5.0, 6.0))


class Capsule(unittest.TestCase):
    def setUp(self):
        api = ctypes.pythonapi
        api.PyCapsule_GetPointer.restype = ctypes.c_void_p
        api.PyCapsule_GetPointer.argtypes = [ctypes.py_object, ctypes.c_char_p]
        api.PyCapsule_GetContext.restype = ctypes.c_void_p
        api.PyCapsule_GetContext.argtypes = [ctypes.py_object]
        self.api = api

    def test_this_points_at_the_kernel_object_and_keeps_its_wrapper(self):
        p = vorn.point(1, 2, 3)
        kept = address(p)
        this = p.this
        self.assertEqual(self.api.PyCapsule_GetPointer(this, b"vorn.IPObjectStruct"), kept)
        del p
        gc.collect()
        owner = ctypes.cast(self.api.PyCapsule_GetContext(this), ctypes.py_object).value
        self.assertEqual(owner.coords, (1.0, 2.0, 3.0))
        self.assertEqual(address(owner), kept)


class Polygons(unittest.TestCase):
    def test_poly_makes_a_polygon_or_a_polyline_through_the_points(self):
        pts = [(0, 0, 0), vorn.point(1, 0, 0), vorn.vector(1, 1, 0), vorn.ctlpt(vorn.P3, 2, 0, 2, 0)]
        polygon = vorn.poly(pts, False)
        polyline = vorn.poly(pts[:2], True)
        self.assertRegex(repr(polygon), r"^<vorn polygon at ")
        self.assertRegex(repr(polyline), r"^<vorn polyline at ")
        self.assertEqual(set(vertices(polygon)), {(0, 0, 0), (1, 0, 0), (1, 1, 0), (0, 1, 0)})
        with self.assertRaises(ValueError):
            vorn.poly(pts[:2], False)

    def test_box_spans_its_corner_and_widths(self):
        v = vertices(vorn.box((1, 2, 3), 2, 3, 4))
        self.assertEqual(set(v), {(x, y, z) for x in (1, 3) for y in (2, 5) for z in (3, 7)})

    def test_sphere_and_torus_lie_on_their_surfaces(self):
        old = vorn.resolution(16)
        try:
            s = vertices(vorn.sphere((1, -1, 2), 3))
            t = vertices(vorn.torus((0, 0, 1), (0, 0, 1), 2, 0.5))
        finally:
            vorn.resolution(old)
        self.assertGreater(len(s), 32)
        for x, y, z in s:
            self.assertAlmostEqual(math.dist((x, y, z), (1, -1, 2)), 3, places=9)
        for x, y, z in t:
            ring = math.hypot(x, y) - 2
            self.assertAlmostEqual(math.hypot(ring, z - 1), 0.5, places=9)

    def test_extrude_and_cylinder_reach_along_their_direction(self):
        square = vorn.poly([(0, 0, 0), (1, 0, 0), (1, 1, 0), (0, 1, 0)], False)
        zs = {round(z, 12) for _, _, z in vertices(vorn.extrude(square, (0, 0, 2), 3))}
        self.assertEqual(zs, {0, 2})
        for x, y, z in vertices(vorn.cylin((0, 0, 0), (0, 0, 5), 1, 3)):
            self.assertIn(round(z, 12), (0, 5))
            self.assertAlmostEqual(math.hypot(x, y), 1, places=9)

    def test_resolution_is_even_and_at_least_four(self):
        old = vorn.resolution(7)
        try:
            self.assertEqual(vorn.resolution(1), 6)
            self.assertEqual(vorn.resolution(old), 4)
        finally:
            vorn.resolution(old)


class Files(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.addCleanup(self.dir.cleanup)

    def path(self, name):
        return os.path.join(self.dir.name, name)

    def test_saved_objects_load_back_alike(self):
        p = vorn.ctlpt(vorn.P2, 0.5, 1, 2)
        p.name = "cp"
        l = vorn.list(p, vorn.plane(1, 0, 0, 3))
        vorn.save(self.path("l"), l)
        self.assertTrue(os.path.exists(self.path("l.vtd")))
        back = vorn.load(self.path("l"))
        self.assertEqual(len(back), 2)
        self.assertEqual(back[0].name, "cp")
        self.assertEqual(back[0].coords, (0.5, 1.0, 2.0))
        self.assertEqual(back[1].coords, (1.0, 0.0, 0.0, 3.0))
        vorn.save(self.path("b.vbd"), p)
        self.assertEqual(vorn.load(self.path("b.vbd")).coords, (0.5, 1.0, 2.0))

    def test_unreadable_and_unwritable_files_raise(self):
        with open(self.path("bad.vtd"), "w") as f:
            f.write("[OBJECT p [POINT 1 2\n")
        for name in ("missing", "bad.vtd"):
            with self.subTest(name):
                with self.assertRaises(OSError) as e:
                    vorn.load(self.path(name))
                self.assertIn(self.path(name if name.endswith(".vtd") else name + ".vtd"), str(e.exception))
        with self.assertRaises(OSError):
            vorn.save(self.path("no/such/dir/p"), vorn.point(0, 0, 0))
        self.assertFalse(os.path.exists(self.path("no")))


class StartUpNames(unittest.TestCase):
    def test_vorninit_gives_the_script_names_and_leaves_pythons_own(self):
        names = {}
        exec("from vorninit import *", names)
        for name in ("point", "ctlpt", "box", "load", "E3", "P9", "viewobj"):
            self.assertIn(name, names)
        self.assertNotIn("list", names)
        self.assertIs(names["point"], vorn.point)
        with self.assertRaises(RuntimeError):
            names["viewobj"](vorn.point(0, 0, 0))


if __name__ == "__main__":
    unittest.main()
