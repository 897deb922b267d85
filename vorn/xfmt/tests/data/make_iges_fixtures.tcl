# Writes the IGES fixtures of the reader's tests with Open CASCADE's DRAW:
#   cd vorn/xfmt/tests/data && occt-draw -b -f make_iges_fixtures.tcl
# Faces mode (trimmed surfaces 144 over analytic entities: 120 revolutions,
# 122 extrusions, 108 planes, 140 offsets) unless named otherwise.
pload MODELING XSDRAW

psphere sphere 3
brepiges sphere sphere_occt.igs

pcylinder cyl 2 5
brepiges cyl cylinder_faces_occt.igs

pcone cone 3 1 4
brepiges cone cone_occt.igs

ptorus torus 5 1.5
brepiges torus torus_occt.igs

# A rational cubic profile in the XZ plane turned by 270 degrees about +Z.
bsplinecurve prof 3 3 0 4 1 1 2 4  1.5 0 0 1  3 0 1 1  2 0 2 1.3  1.2 0 3 1  2 0 4 1
mkedge profedge prof
revol revolved profedge 0 0 0 0 0 1 270
brepiges revolved revolved_bspline_occt.igs

# A quadratic curve over [0, 3] in the XY plane extruded by (0, 0, 7).
bsplinecurve base 2 3 0 3 1.5 1 3 3  1 0 0 1  2 3 0 1  4 -1 0 1  6 1 0 1
mkedge baseedge base
prism prism baseedge 0 0 7
brepiges prism prism_bspline_occt.igs

# The rectangle [0, 10] x [0, 6] with a hole of radius 1.5 about (4, 3).
polyline rect 0 0 0 10 0 0 10 6 0 0 6 0 0 0 0
circle hole 4 3 0 1.5
mkedge holeedge hole
wire holewire holeedge
mkplane holed rect
add holewire holed
brepiges holed holed_plane_occt.igs

# The sphere of radius 2 offset outwards by 0.5.
sphere s2 0 0 0 2
offset s25 s2 0.5
mkface offsetsphere s25
brepiges offsetsphere offset_sphere_occt.igs

# Conic edges: an ellipse arc about (1, 2), a hyperbola and a parabola arc.
ellipse el 1 2 0 5 3
trim el el 0.3 2.5
hyperbola hy 0 0 0 3 2
trim hy hy -1 1.5
parabola pa 0 0 0 1
trim pa pa -2 3
mkedge e1 el
mkedge e2 hy
mkedge e3 pa
compound e1 e2 e3 conics
brepiges conics conics_occt.igs

# The sphere again as a solid boundary representation (186 and its parts).
param write.iges.brep.mode 1
brepiges sphere sphere_brep_occt.igs
exit
