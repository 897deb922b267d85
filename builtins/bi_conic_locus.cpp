/* The conic-like locus of two curves (CONICSEC of two curves): the pairs
 * of parameters whose normal lines meet at a point whose distances to the
 * two feet add up to, or differ by, the distance asked. */
#include <algorithm>
#include <cmath>

#include "vorn/cagd_lib.h"
#include "vorn/geom_lib.h"
#include "vorn/symb_reflect.h"

#include "bi_common.h"
#include "bi_contour.h"

namespace {

const VrnPlaneType LocusPlane = {1, 0, 0, 1.30106e-08};

/* The point where the normal rays of C1 at t1 and C2 at t2 meet, and its */
/* distances to the feet; false when they meet behind either foot. Normal */
/* lines that are parallel meet only when they are one line: the point is */
/* then the middle of the feet.                                           */
bool Midpoint(const CagdCrvStruct *C1, const CagdCrvStruct *C2, double t1, double t2, double Q[3], double &d1,
              double &d2)
{
    CagdRType P1[3], P2[3], N1[4], N2[4];
    CagdCrvEvalE3(C1, t1, P1);
    CagdCrvEvalE3(C2, t2, P2);
    if (CagdCrvNormalXYToData(C1, t1, true, N1) == nullptr || CagdCrvNormalXYToData(C2, t2, true, N2) == nullptr)
        return false;
    const double *n1 = N1 + 1, *n2 = N2 + 1;
    VrnPtType A, B;
    if (!GM2PointsFromLineLine(P1, n1, P2, n2, A, B)) {
        /* One line when P2 lies on the first within rounding of the feet. */
        const double W[3] = {P2[0] - P1[0], P2[1] - P1[1], P2[2] - P1[2]};
        const double Along = W[0] * n1[0] + W[1] * n1[1] + W[2] * n1[2];
        const double Off = std::sqrt(std::max(0.0, W[0] * W[0] + W[1] * W[1] + W[2] * W[2] - Along * Along));
        if (Off > 1e-9 * (1.0 + std::fabs(Along)))
            return false;
        for (int c = 0; c < 3; c++)
            A[c] = B[c] = (P1[c] + P2[c]) / 2;
    }
    const double s = (A[0] - P1[0]) * n1[0] + (A[1] - P1[1]) * n1[1] + (A[2] - P1[2]) * n1[2],
                 u = (B[0] - P2[0]) * n2[0] + (B[1] - P2[1]) * n2[1] + (B[2] - P2[2]) * n2[2];
    if (s < 0.0 || u < 0.0)
        return false;
    for (int c = 0; c < 3; c++)
        Q[c] = (A[c] + B[c]) / 2;
    d1 = std::sqrt((P1[0] - Q[0]) * (P1[0] - Q[0]) + (P1[1] - Q[1]) * (P1[1] - Q[1]) + (P1[2] - Q[2]) * (P1[2] - Q[2]));
    d2 = std::sqrt((P2[0] - Q[0]) * (P2[0] - Q[0]) + (P2[1] - Q[1]) * (P2[1] - Q[1]) + (P2[2] - Q[2]) * (P2[2] - Q[2]));
    return true;
}

/* Keeps the vertices whose midpoint's distances add up to, or differ by, */
/* Dist within a tenth of it, moved to the midpoint's x and y; the kept   */
/* polylines go back in front of the object's list, so their order turns. */
void KeepLocusPoints(const CagdCrvStruct *C1, const CagdCrvStruct *C2, double Dist, IPObjectStruct *Cntr)
{
    IPPolygonStruct *Pls = Cntr->U.Pl, *Kept = nullptr;
    while (Pls != nullptr) {
        IPPolygonStruct *Pl = Pls;
        Pls = Pls->Pnext;
        IPVertexStruct *In = Pl->PVertex, *Out = nullptr, **Tail = &Out;
        while (In != nullptr) {
            IPVertexStruct *V = In;
            In = In->Pnext;
            V->Pnext = nullptr;
            double Q[3], d1, d2;
            if (Midpoint(C1, C2, V->Coord[0], V->Coord[1], Q, d1, d2) &&
                (std::fabs(d1 + d2 - Dist) / Dist <= 0.1 || std::fabs(std::fabs(d2 - d1) - Dist) / Dist <= 0.1)) {
                V->Coord[0] = Q[0];
                V->Coord[1] = Q[1];
                *Tail = V;
                Tail = &V->Pnext;
            } else
                IPFreeVertex(V);
        }
        Pl->PVertex = Out;
        if (Out == nullptr)
            IPFreePolygon(Pl);
        else {
            Pl->Pnext = Kept;
            Kept = Pl;
        }
    }
    Cntr->U.Pl = Kept;
}

} // namespace

/* CONICSEC(list(C1, C2), _, Dist, Mode): mode 0 the distance surface,    */
/* mode 1 its zero contours as parameter pairs (t1, t2, 0), else the      */
/* locus points.                                                           */
IPObjectStruct *BiConicLocusOfCurves(const CagdCrvStruct *C1, const CagdCrvStruct *C2, double Dist, int Mode)
{
    if (!(Dist > 0.0)) {
        TarvexInterpPutStr("Expecting positive distance");
        return nullptr;
    }
    CagdRType T1a, T1b, T2a, T2b;
    CagdCrvDomain(C1, &T1a, &T1b);
    CagdCrvDomain(C2, &T2a, &T2b);
    CagdSrfStruct *Field = SymbConicDistCrvCrv(C1, C2, Dist);
    if (Field == nullptr)
        return nullptr;
    IPObjectStruct *FieldObj = IPGenSRFObject(Field);
    if (Mode == 0)
        return FieldObj;
    IPObjectStruct *Cntr = ContourFreeformAtPlane(FieldObj, LocusPlane, GetGlobalResolution());
    IPFreeObject(FieldObj);
    if (Cntr == nullptr)
        return nullptr;
    for (IPPolygonStruct *Pl = Cntr->U.Pl; Pl != nullptr; Pl = Pl->Pnext)
        for (IPVertexStruct *V = Pl->PVertex; V != nullptr; V = V->Pnext) {
            V->Coord[0] = std::clamp(V->Coord[0], T1a, T1b);
            V->Coord[1] = std::clamp(V->Coord[1], T2a, T2b);
        }
    if (Mode != 1)
        KeepLocusPoints(C1, C2, Dist, Cntr);
    return Cntr;
}
