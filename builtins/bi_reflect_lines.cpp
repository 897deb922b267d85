/* RFLCTLN: highlight lines, reflection lines and reflection circles of a
 * surface, each field contoured and its points kept where the light is
 * seen. */
#include <algorithm>
#include <cmath>

#include "vorn/cagd_lib.h"
#include "vorn/geom_lib.h"
#include "vorn/symb_reflect.h"

#include "bi_common.h"
#include "bi_contour.h"

namespace {

/* The zero lines of the fields, a hair off zero where they touch it. */
const VrnPlaneType ReflectPlane = {1, 0, 0, 1.280791e-06};

double Dot(const double *a, const double *b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

/* The light line of the line mode; none in circle mode. */
struct LightLine {
    const double *Q = nullptr, *D = nullptr;
};

/* Whether the vertex at (u, v) is kept, and its output coordinates. A   */
/* view along the tangent plane (|V . N^| < 0.01) sees nothing; in line   */
/* mode the light must lie ahead on the reflected ray S + t R, t > 0.    */
bool KeepVertex(const CagdSrfStruct *Srf, const double *V, const LightLine &L, bool UVOut, double u, double v,
                double Out[3])
{
    CagdRType P[3];
    CagdSrfEvalE3(Srf, u, v, P);
    if (UVOut)
        Out[0] = u, Out[1] = v, Out[2] = 0.0;
    else
        std::copy(P, P + 3, Out);
    if (Dot(V, V) == 0.0)
        return true;
    CagdRType N[4];
    if (CagdSrfNormalToData(Srf, u, v, true, N) == nullptr)
        return false;
    const double w = Dot(V, N + 1);
    if (std::fabs(w) < 0.01)
        return false;
    if (L.Q == nullptr)
        return true;
    const double R[3] = {2 * w * N[1] - V[0], 2 * w * N[2] - V[1], 2 * w * N[3] - V[2]};
    VrnPtType A, B;
    if (!GM2PointsFromLineLine(P, R, L.Q, L.D, A, B))
        return false;
    const double AP[3] = {A[0] - P[0], A[1] - P[1], A[2] - P[2]};
    return Dot(AP, R) > 0.0;
}

/* The contour's polylines of (u, v) with the dropped vertices cut out:   */
/* the runs between them become polylines of their own, in order.        */
void FilterPolylines(const CagdSrfStruct *Srf, const double *V, const LightLine &L, bool UVOut, IPObjectStruct *Cntr)
{
    CagdRType U0, U1, V0, V1;
    CagdSrfDomain(Srf, &U0, &U1, &V0, &V1);
    IPPolygonStruct *Kept = nullptr;
    for (IPPolygonStruct *Pl = Cntr->U.Pl; Pl != nullptr; Pl = Pl->Pnext) {
        IPVertexStruct *Run = nullptr, **Tail = &Run;
        auto EndRun = [&]() {
            if (Run != nullptr)
                Kept = IPAppendPolyLists(Kept, IPAllocPolygon(0, Run, nullptr));
            Run = nullptr;
            Tail = &Run;
        };
        for (const IPVertexStruct *Vx = Pl->PVertex; Vx != nullptr; Vx = Vx->Pnext) {
            const double u = std::clamp(Vx->Coord[0], U0, U1), v = std::clamp(Vx->Coord[1], V0, V1);
            double Out[3];
            if (!KeepVertex(Srf, V, L, UVOut, u, v, Out)) {
                EndRun();
                continue;
            }
            IPVertexStruct *New = IPAllocVertex2(nullptr);
            std::copy(Out, Out + 3, New->Coord);
            *Tail = New;
            Tail = &New->Pnext;
        }
        EndRun();
    }
    IPFreePolygonList(Cntr->U.Pl);
    Cntr->U.Pl = Kept;
}

/* Contours the field (freed here), filters it and appends what is left. */
void AddContour(IPObjectStruct *Res, CagdSrfStruct *Field, const CagdSrfStruct *Srf, const double *V,
                const LightLine &L, bool UVOut, double Resolution)
{
    if (Field == nullptr)
        return;
    IPObjectStruct *FieldObj = IPGenSRFObject(Field);
    IPObjectStruct *Cntr = ContourFreeformAtPlane(FieldObj, ReflectPlane, Resolution);
    IPFreeObject(FieldObj);
    if (Cntr == nullptr)
        return;
    FilterPolylines(Srf, V, L, UVOut, Cntr);
    if (Cntr->U.Pl != nullptr)
        BiListAppend(Res, Cntr);
    else
        IPFreeObject(Cntr);
}

/* The list (Head, list L) with Head of the type Is accepts, else NULL. */
const IPObjectStruct *LightsOf(const IPObjectStruct *Spec, bool (*Is)(const IPObjectStruct *))
{
    if (!IP_IS_OLST_OBJ(Spec) || IPListObjectLength(Spec) < 2 || !Is(IPListObjectGet(Spec, 0)))
        return nullptr;
    const IPObjectStruct *L = IPListObjectGet(Spec, 1);
    return IP_IS_OLST_OBJ(L) ? L : nullptr;
}

} // namespace

/* RFLCTLN(Srf, ViewDir, Lights, OutputMode): with a zero view, list(D,   */
/* list(points)) gives highlight lines; else list(D, list(points))        */
/* reflection lines and list(Centre, list(angles)) reflection circles.    */
IPObjectStruct *BiReflectionLines(void **Args)
{
    const double Resolution = GetGlobalResolution();
    IPObjectStruct *Res = IPGenLISTObject(nullptr);
    const BiMultMethodScope Mult(0);
    CagdSrfStruct *Srf = BiObj(Args, 0)->U.Srfs;
    const double *V = BiVec(Args, 1);
    const IPObjectStruct *Spec = BiObj(Args, 2);
    const bool UVOut = std::fabs(BiNum(Args, 3)) < 1e-5, Highlight = Dot(V, V) == 0.0;
    const auto IsVec = [](const IPObjectStruct *O) { return IP_IS_VEC_OBJ(O); };
    const auto IsPt = [](const IPObjectStruct *O) { return IP_IS_POINT_OBJ(O); };
    if (const IPObjectStruct *Lights = LightsOf(Spec, IsVec)) {
        const double *D = IPListObjectGet(Spec, 0)->U.Vec;
        for (int i = 0; i < IPListObjectLength(Lights); i++) {
            const IPObjectStruct *Q = IPListObjectGet(Lights, i);
            if (!IP_IS_POINT_OBJ(Q)) {
                VornNonFatalError("Expecting a point on reflection line.");
                continue;
            }
            CagdSrfStruct *F = Highlight ? SymbHighlightLnGen(Srf, Q->U.Pt, D) : SymbRflctLnGen(Srf, V, Q->U.Pt, D);
            AddContour(Res, F, Srf, V, LightLine{Q->U.Pt, D}, UVOut, Resolution);
        }
        if (Highlight)
            SymbHighlightLnFree(Srf);
        else
            SymbRflctLnFree(Srf);
    } else if (const IPObjectStruct *Angles = LightsOf(Spec, IsPt)) {
        const double *C = IPListObjectGet(Spec, 0)->U.Pt;
        for (int i = 0; i < IPListObjectLength(Angles); i++) {
            const IPObjectStruct *A = IPListObjectGet(Angles, i);
            if (!IP_IS_NUM_OBJ(A)) {
                VornNonFatalError("Expecting a cone's opening angle for reflection circle.");
                continue;
            }
            AddContour(Res, SymbRflctCircGen(Srf, V, C, A->U.R), Srf, V, LightLine{}, UVOut, Resolution);
        }
        SymbRflctCircFree(Srf);
    }
    return Res;
}
