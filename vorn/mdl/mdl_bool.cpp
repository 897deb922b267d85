/* Booleans of boundary models: every face of one model is intersected
 * with every face of the other, the faces are cut along the curves, the
 * pieces are kept by which side of the other model they lie on, and the
 * kept pieces are stitched into a new model. */
#include <algorithm>
#include <cmath>
#include <memory>

#include "mdl/mdl_bool_internal.h"
#include "vorn/cagd_lib.h"
#include "vorn/freeform_records.h"
#include "vorn/ip_obj.h"
#include "vorn/mdl_lib.h"
#include "vorn/mvar_inter.h"
#include "vorn/mvar_lib.h"
#include "vorn/trim_lib.h"

namespace vorn_mdl {

namespace {

// Computes the union, intersection, subtraction or cut of two boundary models along one shared
// path in which the operation mainly decides which regions survive. The faces of both models go
// into one list, and their indices name them from then on. Surface intersections are clipped to
// the two faces that meet and become pieces; the places where pieces reach face edges are gathered
// as splits before a face is cut. Each cut region is tested at one inner point against triangles
// of the other model, and the survivors are joined into the result.
enum class BoolOp { Union, Intersection, Subtraction, Cut };

/* The straight steps of intersection curves stay this close to both     */
/* surfaces, relative to the models' size.                                 */
constexpr CagdRType CurveTol = 1e-7;

// Shared by the early test for coinciding surfaces and the final test for a closed result.
const char *const OverlapMsg = "faces of the models overlap or touch along curves; no closed result";

typedef std::array<E3, 3> Tri;

/* The closed surfaces of a model as triangles, for inside tests. */
bool ModelTriangles(const MdlModelStruct *Mdl, const char *Caller, std::vector<Tri> &Tris)
{
    TrimSrfStruct *Srfs = ModelToTrimSrfs(Mdl, Caller);
    if (Srfs == nullptr)
        return false;
    bool Ok = true;
    // A failed polygonization ends the loop through Ok, so the lists are still freed below before
    // false is returned.
    for (const TrimSrfStruct *T = Srfs; Ok && T != nullptr; T = T->Pnext) {
        IPPolygonStruct *Pls = TrimSrf2Polygons(T, 24, false, false, false);
        Ok = Pls != nullptr;
        for (const IPPolygonStruct *Pl = Pls; Pl != nullptr; Pl = Pl->Pnext) {
            const IPVertexStruct *V0 = Pl->PVertex;
            // Fans each polygon out from its first vertex: four vertices V0..V3 give (V0,V1,V2)
            // and (V0,V2,V3). Fewer than three vertices give no triangle.
            for (const IPVertexStruct *V = V0 != nullptr ? V0->Pnext : nullptr; V != nullptr && V->Pnext != nullptr;
                 V = V->Pnext) {
                Tri t;
                for (int c = 0; c < 3; c++)
                    t[0][c] = V0->Coord[c], t[1][c] = V->Coord[c], t[2][c] = V->Pnext->Coord[c];
                Tris.push_back(t);
            }
        }
        IPFreePolygonList(Pls);
    }
    TrimSrfFreeList(Srfs);
    return Ok;
}

/* Crossings of the ray P + t D (t > 0) with the triangles; -1 when the   */
/* ray grazes an edge or a triangle's plane, so another ray must decide. */
int RayCrossings(const std::vector<Tri> &Tris, const E3 &P, const E3 &D)
{
    int n = 0;
    for (const Tri &T : Tris) {
        const E3 e1{T[1][0] - T[0][0], T[1][1] - T[0][1], T[1][2] - T[0][2]},
            e2{T[2][0] - T[0][0], T[2][1] - T[0][1], T[2][2] - T[0][2]};
        // Solves P + t D = T[0] + u e1 + v e2 with cross products. The determinant a goes to zero
        // as the ray becomes parallel to the triangle, and it is compared with the side lengths so
        // that the test does not depend on the model's scale.
        const E3 h{D[1] * e2[2] - D[2] * e2[1], D[2] * e2[0] - D[0] * e2[2], D[0] * e2[1] - D[1] * e2[0]};
        const CagdRType a = e1[0] * h[0] + e1[1] * h[1] + e1[2] * h[2],
                        Scale = std::hypot(e1[0], e1[1], e1[2]) * std::hypot(e2[0], e2[1], e2[2]);
        // A triangle with a side of zero length has no area to cross, and a would be a zero
        // divisor below.
        if (Scale == 0)
            continue;
        if (std::fabs(a) < 1e-12 * Scale)
            continue; /* Parallel: no crossing of the plane's interior. */
        const E3 s{P[0] - T[0][0], P[1] - T[0][1], P[2] - T[0][2]};
        const CagdRType u = (s[0] * h[0] + s[1] * h[1] + s[2] * h[2]) / a;
        const E3 q{s[1] * e1[2] - s[2] * e1[1], s[2] * e1[0] - s[0] * e1[2], s[0] * e1[1] - s[1] * e1[0]};
        const CagdRType v = (D[0] * q[0] + D[1] * q[1] + D[2] * q[2]) / a,
                        t = (e2[0] * q[0] + e2[1] * q[1] + e2[2] * q[2]) / a;
        constexpr CagdRType Eps = 1e-9;
        // Clearly outside the triangle, or at or behind the ray's start. This comes before the
        // edge test, so that only edges ahead of P can spoil a ray.
        if (u < -Eps || v < -Eps || u + v > 1 + Eps || t <= 0)
            continue;
        // Neighbouring triangles share this edge, so the hit could be counted twice or not at all
        // and flip the parity. The whole ray is given up instead.
        if (u < Eps || v < Eps || u + v > 1 - Eps)
            return -1;
        n++;
    }
    return n;
}

/* Even-odd inside test by the first ray that meets no edge. */
bool InsideTris(const std::vector<Tri> &Tris, const E3 &P)
{
    // No direction has a zero component, so no ray runs parallel to an axis-aligned plane.
    static const E3 Dirs[] = {{0.5773, 0.3183, 0.7522},
                              {-0.2718, 0.8414, 0.4671},
                              {0.6931, -0.5403, -0.4771},
                              {-0.1234, -0.9123, 0.3904},
                              {0.9101, 0.1011, -0.4018}};
    // Up to three usable rays vote, and an odd crossing count is a vote for inside. Rays that
    // graze an edge are skipped and do not count.
    int Votes = 0, Rays = 0;
    for (const E3 &D : Dirs) {
        const int n = RayCrossings(Tris, P, D);
        if (n < 0)
            continue;
        Votes += n % 2;
        if (++Rays == 3)
            break;
    }
    // A strict majority is needed: 2 votes of 3 give 4 > 3, inside, while 1 of 2 gives 2 > 2,
    // outside. With no usable ray the answer is outside.
    return 2 * Votes > Rays;
}

// The length that tolerances are scaled by: the largest absolute coordinate or box extent of the
// face surfaces. Coordinates count too, so a small model far from the origin gets looser
// tolerances, in step with the rounding of its coordinates.
CagdRType ModelSize(const MdlModelStruct *Mdl)
{
    CagdRType Size = 0;
    for (const MdlTrimSrfStruct *F = Mdl->TrimSrfList; F != nullptr; F = F->Pnext) {
        CagdBBoxStruct B;
        CagdSrfBBox(F->Srf, &B);
        for (int c = 0; c < 3; c++)
            Size = std::max({Size, std::fabs(B.Min[c]), std::fabs(B.Max[c]), B.Max[c] - B.Min[c]});
    }
    // Keeps the size positive even for a model collapsed to the origin.
    return std::max(Size, 1e-300);
}

// A cheap filter before the costly surface intersection. Boxes up to Tol apart still count as
// meeting, so that faces that just touch are not lost.
bool BoxesMeet(const CagdSrfStruct *a, const CagdSrfStruct *b, CagdRType Tol)
{
    CagdBBoxStruct A, B;
    CagdSrfBBox(a, &A);
    CagdSrfBBox(b, &B);
    for (int c = 0; c < 3; c++)
        if (A.Min[c] > B.Max[c] + Tol || B.Min[c] > A.Max[c] + Tol)
            return false;
    return true;
}

/* The fraction along the UV step a -> b where it leaves the face's      */
/* region (crosses one of its loop edges), or 1.                          */
CagdRType LeaveFraction(const BoolFace &F, const UV2 &a, const UV2 &b)
{
    // Solves a + t (b - a) = p + u (q - p) for each loop edge and keeps the smallest t. For a =
    // (0,0), b = (2,0), p = (1,-1), q = (1,1), Den is 4 and both t and u are 0.5, so the step
    // leaves halfway.
    CagdRType Best = 1;
    for (const std::vector<LoopPt> &L : F.Loops)
        for (size_t i = 0; i < L.size(); i++) {
            const UV2 &p = L[i].P, &q = L[(i + 1) % L.size()].P;
            const CagdRType dx = b[0] - a[0], dy = b[1] - a[1], ex = q[0] - p[0], ey = q[1] - p[1],
                            Den = dx * ey - dy * ex;
            // A step parallel to the edge, or an edge of zero length, has no single crossing.
            if (Den == 0)
                continue;
            const CagdRType t = ((p[0] - a[0]) * ey - (p[1] - a[1]) * ex) / Den,
                            u = ((p[0] - a[0]) * dy - (p[1] - a[1]) * dx) / Den;
            if (t >= 0 && t <= 1 && u >= 0 && u <= 1)
                Best = std::min(Best, t);
        }
    return Best;
}

// Both UV pairs move by the same fraction, which keeps the two parameter points matched to each
// other.
Pt4 Lerp(const Pt4 &a, const Pt4 &b, CagdRType f)
{
    return {a[0] + f * (b[0] - a[0]), a[1] + f * (b[1] - a[1]), a[2] + f * (b[2] - a[2]), a[3] + f * (b[3] - a[3])};
}

/* The runs of a traced curve inside both faces, as pieces. */
void ClipToFaces(const std::vector<Pt4> &Crv, bool Closed, const BoolFace &A, int ia, const BoolFace &B, int ib,
                 CagdRType Tol, std::vector<BoolPiece> &Pieces)
{
    // A curve point holds the UV on A in its first two numbers and the UV on B in its last two; it
    // counts only when both faces contain it.
    auto In = [&](const Pt4 &p) { return OnOrInsideFace(A, {p[0], p[1]}) && OnOrInsideFace(B, {p[2], p[3]}); };
    /* Dense first, so that a run's ends, where the curve leaves a face,  */
    /* are as close to the curve as its steps.                            */
    std::vector<Pt4> P = Crv;
    RefineOnBoth(A.Face->Srf, B.Face->Srf, Tol, P);
    std::vector<char> Inside(P.size());
    for (size_t k = 0; k < P.size(); k++)
        Inside[k] = In(P[k]);
    const bool All = std::all_of(Inside.begin(), Inside.end(), [](char c) { return c != 0; });
    /* A closed curve partly outside starts outside, so no run wraps. */
    if (Closed && !All) {
        // The repeated last point is left out of the rotation and rewritten afterwards. With b
        // outside, the points a b c a become b c a b. The flags must turn in the same way to stay
        // aligned with the points.
        const size_t k = std::find(Inside.begin(), Inside.end(), 0) - Inside.begin();
        std::rotate(P.begin(), P.begin() + static_cast<std::ptrdiff_t>(k), P.end() - 1);
        P.back() = P.front();
        std::rotate(Inside.begin(), Inside.begin() + static_cast<std::ptrdiff_t>(k), Inside.end() - 1);
        Inside.back() = Inside.front();
    }
    // The run ends at whichever face is left first, hence the smaller of the two fractions. The
    // step must be given from its inside point to its outside point.
    auto Crossing = [&](const Pt4 &In, const Pt4 &Out) {
        const CagdRType f = std::min(LeaveFraction(A, {In[0], In[1]}, {Out[0], Out[1]}),
                                     LeaveFraction(B, {In[2], In[3]}, {Out[2], Out[3]}));
        return Lerp(In, Out, f);
    };
    std::vector<Pt4> Run;
    auto Flush = [&]() {
        // A single point is no curve and is dropped.
        if (Run.size() >= 2) {
            BoolPiece Pc;
            Pc.Face[0] = ia;
            Pc.Face[1] = ib;
            // A closed curve that was clipped yields open pieces.
            Pc.Closed = Closed && All;
            for (const Pt4 &p : Run) {
                Pc.UV[0].push_back({p[0], p[1]});
                Pc.UV[1].push_back({p[2], p[3]});
                E3 e;
                // The 3D points are taken from A's surface alone and stored once, so both faces
                // see identical coordinates when piece ends are matched.
                CagdSrfEvalE3(A.Face->Srf, p[0], p[1], e.data());
                Pc.E.push_back(e);
            }
            Pieces.push_back(std::move(Pc));
        }
        Run.clear();
    };
    for (size_t k = 0; k < P.size(); k++) {
        if (Inside[k]) {
            // The run is extended back to the face's edge. At k = 0 there is no earlier point, so
            // a curve that begins inside starts at its own first point.
            if (Run.empty() && k > 0)
                Run.push_back(Crossing(P[k], P[k - 1]));
            Run.push_back(P[k]);
        } else if (!Run.empty()) {
            Run.push_back(Crossing(P[k - 1], P[k]));
            Flush();
        }
    }
    // Stores a run that is still open when the curve ends inside both faces.
    Flush();
}

/* Which side of the other model a face's region must lie on to be kept  */
/* (true: inside), or no region of it is kept.                            */
bool KeepInside(BoolOp Op, int Model, bool &Keep)
{
    Keep = true;
    // Subtraction keeps what lies outside the second model from the first, and what lies inside
    // the first model from the second. Cut takes nothing from the second model.
    switch (Op) {
    case BoolOp::Union: return false;
    case BoolOp::Intersection: return true;
    case BoolOp::Subtraction: return Model == 1;
    case BoolOp::Cut: Keep = Model == 0; return false;
    }
    return false;
}

MdlModelStruct *ModelBoolean(const MdlModelStruct *Mdl1, const MdlModelStruct *Mdl2, BoolOp Op, const char *Caller)
{
    if (Mdl1 == nullptr || Mdl2 == nullptr || Mdl1->TrimSrfList == nullptr || Mdl2->TrimSrfList == nullptr) {
        VornFatalErrorPrintf("%s: two models with faces are expected", Caller);
        return nullptr;
    }
    // Inside tests need closed models. A cut never tests against its first model, so that one may
    // be open.
    if ((Op != BoolOp::Cut && !MdlModelIsClosed(Mdl1)) || !MdlModelIsClosed(Mdl2)) {
        VornFatalErrorPrintf("%s: the %s model is open; it bounds no volume", Caller,
                             Op != BoolOp::Cut && !MdlModelIsClosed(Mdl1) ? "first" : "second");
        return nullptr;
    }
    CagdRType SubdivTol, NumerTol, TraceTol;
    MdlBooleanGetTolerances(&SubdivTol, &NumerTol, &TraceTol);
    const MdlModelStruct *Mdls[2] = {Mdl1, Mdl2};
    // First model's faces come first. Pieces store positions in this list, so it must not be
    // reordered once they exist.
    std::vector<BoolFace> Faces;
    for (int m = 0; m < 2; m++)
        for (const MdlTrimSrfStruct *Face = Mdls[m]->TrimSrfList; Face != nullptr; Face = Face->Pnext) {
            Faces.emplace_back();
            if (!ReadBoolFace(Face, m, Caller, Faces.back()))
                return nullptr;
        }
    // One scale serves both models, so a face of either is judged alike. At size 100 curves are
    // refined to 1e-5 and piece ends are joined within 1e-3.
    const CagdRType Size = std::max(ModelSize(Mdl1), ModelSize(Mdl2));

    std::vector<BoolPiece> Pieces;
    for (size_t a = 0; a < Faces.size(); a++)
        for (size_t b = 0; b < Faces.size(); b++) {
            if (Faces[a].Model != 0 || Faces[b].Model != 1 ||
                !BoxesMeet(Faces[a].Face->Srf, Faces[b].Face->Srf, 1e-6 * Size))
                continue;
            // Coinciding surfaces would meet in an area, not in curves, so this is refused before
            // the intersection is tried.
            if (CagdSrfsSame(Faces[a].Face->Srf, Faces[b].Face->Srf, 1e-10 * Size)) {
                VornFatalErrorPrintf("%s: %s", Caller, OverlapMsg);
                return nullptr;
            }
            MvarPolylineStruct *Crvs =
                MvarSrfSrfInterDisc(Faces[a].Face->Srf, Faces[b].Face->Srf, TraceTol, SubdivTol, NumerTol);
            for (const MvarPolylineStruct *Pl = Crvs; Pl != nullptr; Pl = Pl->Pnext) {
                std::vector<Pt4> Pts;
                for (const MvarPtStruct *p = Pl->Pl; p != nullptr; p = p->Pnext)
                    Pts.push_back({p->Pt[0], p->Pt[1], p->Pt[2], p->Pt[3]});
                if (Pts.size() < 2)
                    continue;
                // Closed means that the first point is repeated exactly at the end, after at least
                // three others.
                const bool Closed = Pts.size() > 3 && Pts.front() == Pts.back();
                ClipToFaces(Pts, Closed, Faces[a], static_cast<int>(a), Faces[b], static_cast<int>(b), CurveTol * Size,
                            Pieces);
            }
            MvarPolylineFreeList(Crvs);
        }

    // The splits must be gathered from every face and clustered before the first face is cut,
    // because each CutFace call snaps its chord ends to this one table.
    SegSplits Splits;
    for (size_t f = 0; f < Faces.size(); f++)
        AddBndrySplits(Faces[f], Pieces, static_cast<int>(f), Splits);
    ClusterSplits(Splits);

    std::vector<Tri> Tris[2];
    for (int m = 0; m < 2; m++)
        if (!ModelTriangles(Mdls[m], Caller, Tris[m]))
            return nullptr;

    TrimSrfStruct *Kept = nullptr, *Last = nullptr;
    // The conditional picks the list head or the last link as the place to store T, and Last then
    // moves on to T.
    auto Append = [&](TrimSrfStruct *T) {
        if (T != nullptr)
            Last = (Last == nullptr ? Kept : Last->Pnext) = T;
    };
    for (size_t f = 0; f < Faces.size(); f++) {
        const BoolFace &F = Faces[f];
        bool Keep;
        const bool Inside = KeepInside(Op, F.Model, Keep);
        if (!Keep)
            continue;
        std::vector<BoolRegion> Regions;
        if (!CutFace(F, static_cast<int>(f), Pieces, Splits, 1e-5 * Size, Caller, Regions)) {
            TrimSrfFreeList(Kept);
            return nullptr;
        }
        for (const BoolRegion &R : Regions) {
            E3 P;
            // One point can stand for the whole region, since the face has been cut along its
            // intersection curves with the other model.
            CagdSrfEvalE3(F.Face->Srf, R.Inner[0], R.Inner[1], P.data());
            if (InsideTris(Tris[1 - F.Model], P) != Inside)
                continue;
            TrimSrfStruct *T = RegionToTrimSrf(F, static_cast<int>(f), R, Pieces, Splits);
            // The second model's surface now bounds the result from its other side, so the
            // orientation is turned round.
            if (T != nullptr && Op == BoolOp::Subtraction && F.Model == 1) {
                TrimSrfStruct *Rev = TrimSrfReverse2(T);
                TrimSrfFree(T);
                T = Rev;
            }
            Append(T);
        }
    }
    // Reached, for example, by intersecting two models that lie apart: no region is inside the
    // other model.
    if (Kept == nullptr) {
        VornFatalErrorPrintf("%s: the result is empty", Caller);
        return nullptr;
    }
    MdlModelStruct *Res = MdlCnvrtTrimmedSrf2Mdl(Kept, true);
    TrimSrfFreeList(Kept);
    /* Closed inputs bound a closed result, unless faces overlap or touch */
    /* along curves, which the cut does not handle.                       */
    if (Res != nullptr && Op != BoolOp::Cut && !MdlModelIsClosed(Res)) {
        VornFatalErrorPrintf("%s: %s", Caller, OverlapMsg);
        MdlModelFree(Res);
        return nullptr;
    }
    return Res;
}

} // namespace

} // namespace vorn_mdl

// Keeps the parts of each model outside the other; for models that lie apart these are all their
// faces.
MdlModelStruct *MdlBooleanUnion(const MdlModelStruct *Mdl1, const MdlModelStruct *Mdl2)
{
    return vorn_mdl::ModelBoolean(Mdl1, Mdl2, vorn_mdl::BoolOp::Union, "MdlBooleanUnion");
}

// Keeps the parts of each model inside the other, so it fails with an error when the models share
// no volume.
MdlModelStruct *MdlBooleanIntersection(const MdlModelStruct *Mdl1, const MdlModelStruct *Mdl2)
{
    return vorn_mdl::ModelBoolean(Mdl1, Mdl2, vorn_mdl::BoolOp::Intersection, "MdlBooleanIntersection");
}

// The order matters: Mdl2 is taken out of Mdl1. With boxes 0..2 and 1..3 on each axis, the second
// box's side x = 1 is kept where y and z are in 1..2, reversed, as a wall of the notch.
MdlModelStruct *MdlBooleanSubtraction(const MdlModelStruct *Mdl1, const MdlModelStruct *Mdl2)
{
    return vorn_mdl::ModelBoolean(Mdl1, Mdl2, vorn_mdl::BoolOp::Subtraction, "MdlBooleanSubtraction");
}

// Trims Mdl1 by the volume of Mdl2 without adding walls, so the result may be open and is not
// checked for closure.
MdlModelStruct *MdlBooleanCut(const MdlModelStruct *Mdl1, const MdlModelStruct *Mdl2)
{
    return vorn_mdl::ModelBoolean(Mdl1, Mdl2, vorn_mdl::BoolOp::Cut, "MdlBooleanCut");
}
