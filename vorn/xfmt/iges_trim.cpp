/* IGES trimmed (144) and bounded (143) surfaces and bounded planes (108)  */
/* as trimmed surfaces: each loop's parameter curves brought into our     */
/* surface's parameters, or its model-space curves projected there (into */
/* the frame of a plane, exactly); gaps between consecutive curves (the  */
/* edges a file leaves out at poles) closed by straight segments.        */
#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "vorn/cagd_lib.h"
#include "vorn/cagd_prim.h"
#include "vorn/cagd_records.h"
#include "vorn/freeform_records.h"
#include "vorn/ip_obj.h"
#include "xfmt/iges_read.h"

namespace xfmt::iges {

namespace {

/* A parameter curve of the file through the surface's maps. */
struct PCurveFn {
    const CagdCrvStruct *Crv;
    const ParamMap *U, *V;
    double Shift[2];
    static bool Eval(void *Data, double t, double P[3], double D[3])
    {
        auto *F = static_cast<PCurveFn *>(Data);
        double Dv[2][3], du, dv;
        if (!CagdCrvEvalDerivsE3(F->Crv, t, 1, Dv))
            return false;
        P[0] = F->U->Eval(Dv[0][0] + F->Shift[0], &du);
        P[1] = F->V->Eval(Dv[0][1] + F->Shift[1], &dv);
        D[0] = du * Dv[1][0], D[1] = dv * Dv[1][1];
        P[2] = D[2] = 0;
        return true;
    }
};

/* A model-space curve followed on the surface by point inversion, each   */
/* point started from the nearest one found before.                      */
struct ProjectFn {
    const CagdCrvStruct *Crv;
    const CagdSrfStruct *Srf;
    double Tol;
    std::map<double, std::array<double, 2>> Seen;
    bool Invert(double t, double UV[2])
    {
        double P[3];
        CagdCrvEvalE3(Crv, t, P);
        const double *Start = nullptr;
        auto It = Seen.lower_bound(t);
        if (It == Seen.end() && !Seen.empty())
            --It;
        if (It != Seen.end()) {
            if (It != Seen.begin() && std::prev(It)->first - t > t - It->first)
                --It;
            Start = It->second.data();
        }
        if (!InvertPoint(Srf, P, Start, Tol, UV) && (Start == nullptr || !InvertPoint(Srf, P, nullptr, Tol, UV)))
            return false;
        Seen[t] = {UV[0], UV[1]};
        return true;
    }
    static bool Eval(void *Data, double t, double P[3], double D[3])
    {
        auto *F = static_cast<ProjectFn *>(Data);
        double UV[2], Dc[2][3], S[3][3];
        if (!F->Invert(t, UV) || !CagdCrvEvalDerivsE3(F->Crv, t, 1, Dc) ||
            !CagdSrfEvalDerivsE3(F->Srf, UV[0], UV[1], 1, S))
            return false;
        /* C' = Su u' + Sv v' in the least-squares sense. */
        double a = 0, b = 0, c = 0, r = 0, s = 0;
        for (int k = 0; k < 3; k++) {
            a += S[1][k] * S[1][k], b += S[1][k] * S[2][k], c += S[2][k] * S[2][k];
            r += S[1][k] * Dc[1][k], s += S[2][k] * Dc[1][k];
        }
        double Det = a * c - b * b;
        P[0] = UV[0], P[1] = UV[1], P[2] = D[2] = 0;
        if (Det > 1e-12 * (a * c + 1e-300)) {
            D[0] = (c * r - b * s) / Det, D[1] = (a * s - b * r) / Det;
            return true;
        }
        /* At a pole: the derivative of the inversion itself. */
        double t0, t1, h, A[2], B[2];
        CagdCrvDomain(F->Crv, &t0, &t1);
        h = 1e-7 * (t1 - t0);
        if (!F->Invert(std::fmin(t + h, t1), A) || !F->Invert(std::fmax(t - h, t0), B))
            return false;
        double w = std::fmin(t + h, t1) - std::fmax(t - h, t0);
        D[0] = (A[0] - B[0]) / w, D[1] = (A[1] - B[1]) / w;
        return true;
    }
};

std::vector<double> Knots(const CagdCrvStruct *C)
{
    std::vector<double> K(C->KnotVector, C->KnotVector + C->Length + C->Order);
    K.erase(std::unique(K.begin(), K.end()), K.end());
    return K;
}

/* The first two coordinates of Crv as a parameter curve (E2 or P2). */
CagdCrvStruct *Planar(const CagdCrvStruct *Crv)
{
    return CagdCoerceCrvTo(Crv, CAGD_MAKE_PT_TYPE(CAGD_IS_RATIONAL_PT(Crv->PType), 2), false);
}

/* u = (p - Org).E1, v = (p - Org).E2 on the homogeneous points: exact. */
CagdCrvStruct *IntoFrame(const CagdCrvStruct *Crv, const Surface &S)
{
    bool Rational = CAGD_IS_RATIONAL_PT(Crv->PType);
    CagdCrvStruct *R = CagdCoerceCrvTo(Crv, CAGD_MAKE_PT_TYPE(Rational, 2), false);
    for (int i = 0; i < Crv->Length; i++) {
        double w = Rational ? Crv->Points[0][i] : 1.0, q[3];
        for (int j = 0; j < 3; j++)
            q[j] = Crv->Points[j + 1][i] - w * S.Org[j];
        R->Points[1][i] = q[0] * S.E1[0] + q[1] * S.E1[1] + q[2] * S.E1[2];
        R->Points[2][i] = q[0] * S.E2[0] + q[1] * S.E2[1] + q[2] * S.E2[2];
    }
    return R;
}

/* The multiple of a full turn that brings [Lo, Hi] into the map's range */
/* (the smallest one that does, within round-off of the file).          */
double TurnsBack(const ParamMap &M, double Lo, double Hi)
{
    if (!M.Angle)
        return 0;
    double Tol = 1e-6 * (M.Last() - M.First()), Best = 0, BestOut = HUGE_VAL;
    for (int k : {0, -1, 1, -2, 2, -3, 3}) {
        double s = 2 * M_PI * k, Out = std::fmax(0, M.First() - (Lo + s)) + std::fmax(0, (Hi + s) - M.Last());
        if (Out < BestOut - Tol)
            BestOut = Out, Best = s;
    }
    return Best;
}

/* A parameter curve of the file in our parameters: exact where both maps */
/* are affine or along lines of constant u or v, fitted within 1e-10 of */
/* the domain otherwise.                                                 */
CagdCrvStruct *MapPCurve(const CagdCrvStruct *Crv, const Surface &S)
{
    double Lo[2] = {HUGE_VAL, HUGE_VAL}, Hi[2] = {-HUGE_VAL, -HUGE_VAL};
    for (int i = 0; i < Crv->Length; i++) {
        double p[3];
        CagdCoerceToE3(p, Crv->Points, i, Crv->PType);
        for (int j = 0; j < 2; j++)
            Lo[j] = std::fmin(Lo[j], p[j]), Hi[j] = std::fmax(Hi[j], p[j]);
    }
    PCurveFn Fn{Crv, &S.U, &S.V, {TurnsBack(S.U, Lo[0], Hi[0]), TurnsBack(S.V, Lo[1], Hi[1])}};
    /* Lines of constant u or v stay such lines (the maps are monotone and  */
    /* separable): their control points map exactly.                        */
    bool Iso = Crv->Order == 2 &&
               (Hi[0] - Lo[0] <= 1e-14 * (1 + std::fabs(Lo[0])) || Hi[1] - Lo[1] <= 1e-14 * (1 + std::fabs(Lo[1])));
    if (Iso && !CAGD_IS_RATIONAL_PT(Crv->PType)) {
        CagdCrvStruct *R = Planar(Crv);
        for (int i = 0; i < R->Length; i++) {
            R->Points[1][i] = S.U.Eval(R->Points[1][i] + Fn.Shift[0]);
            R->Points[2][i] = S.V.Eval(R->Points[2][i] + Fn.Shift[1]);
        }
        return R;
    }
    if (S.U.IsAffine() && S.V.IsAffine()) {
        CagdCrvStruct *R = Planar(Crv);
        bool Rational = CAGD_IS_RATIONAL_PT(R->PType);
        const MapPiece *P[2] = {&S.U.Pieces[0], &S.V.Pieces[0]};
        for (int i = 0; i < R->Length; i++) {
            double w = Rational ? R->Points[0][i] : 1.0;
            for (int j = 0; j < 2; j++) {
                double Sc = (P[j]->S1 - P[j]->S0) / (P[j]->T1 - P[j]->T0);
                R->Points[j + 1][i] = P[j]->S0 * w + Sc * (R->Points[j + 1][i] + w * (Fn.Shift[j] - P[j]->T0));
            }
        }
        return R;
    }
    double Dom[4], t0, t1;
    CagdSrfDomain(S.Srf, &Dom[0], &Dom[1], &Dom[2], &Dom[3]);
    CagdCrvDomain(Crv, &t0, &t1);
    return FitCurve(PCurveFn::Eval, &Fn, t0, t1, Knots(Crv), 2, 1e-10 * std::hypot(Dom[1] - Dom[0], Dom[3] - Dom[2]));
}

/* The curves chained end to start, each next one the nearest (reversed  */
/* when its end is nearer): files order a closed surface's edges by their */
/* model-space ends, which need not meet in parameter space. Straight      */
/* segments close the gaps left (the edges a file leaves out at poles).   */
void ChainLoop(std::vector<CagdCrvStruct *> &Segs, double Tol)
{
    auto End = [](const CagdCrvStruct *C, bool Last, double *P) {
        double a, b;
        CagdCrvDomain(C, &a, &b);
        CagdCrvEvalE3(C, Last ? b : a, P);
    };
    auto Dist = [](const double *P, const double *Q) { return std::hypot(P[0] - Q[0], P[1] - Q[1]); };
    std::vector<CagdCrvStruct *> Out, Left(Segs.begin() + 1, Segs.end());
    Out.push_back(Segs[0]);
    while (true) {
        double P[3], Q[3], First[3];
        End(Out.back(), true, P);
        End(Out.front(), false, First);
        size_t Best = 0;
        bool Flip = false;
        double D = HUGE_VAL;
        for (size_t i = 0; i < Left.size(); i++)
            for (bool f : {false, true}) {
                End(Left[i], f, Q);
                if (Dist(P, Q) < D - Tol)
                    D = Dist(P, Q), Best = i, Flip = f;
            }
        End(Out.back(), true, P);
        CagdCrvStruct *Next = nullptr;
        if (!Left.empty()) {
            Next = Left[Best];
            Left.erase(Left.begin() + long(Best));
            if (Flip) {
                CagdCrvStruct *R = CagdCrvReverse(Next);
                CagdCrvFree(Next);
                Next = R;
            }
            End(Next, false, Q);
        } else {
            std::copy(First, First + 3, Q);
        }
        if (Dist(P, Q) > Tol) {
            CagdCrvStruct *L = BspCrvNew(2, 2, CAGD_PT_E2_TYPE);
            for (int k = 0; k < 4; k++)
                L->KnotVector[k] = k < 2 ? 0 : 1;
            L->Points[1][0] = P[0], L->Points[2][0] = P[1], L->Points[1][1] = Q[0], L->Points[2][1] = Q[1];
            Out.push_back(L);
        }
        if (Next == nullptr)
            break;
        Out.push_back(Next);
    }
    Segs = Out;
}

/* The parameter box of a loop's control points (it holds the loop). */
void LoopBox(const TrimCrvStruct *Loop, double Box[4])
{
    Box[0] = Box[2] = HUGE_VAL, Box[1] = Box[3] = -HUGE_VAL;
    for (const TrimCrvSegStruct *Seg = Loop->TrimCrvSegList; Seg; Seg = Seg->Pnext)
        for (int i = 0; i < Seg->UVCrv->Length; i++) {
            double uv[2];
            CagdCoerceToE2(uv, Seg->UVCrv->Points, i, Seg->UVCrv->PType);
            Box[0] = std::fmin(Box[0], uv[0]), Box[1] = std::fmax(Box[1], uv[0]);
            Box[2] = std::fmin(Box[2], uv[1]), Box[3] = std::fmax(Box[3], uv[1]);
        }
}

void FreeAll(std::vector<CagdCrvStruct *> &Segs)
{
    for (CagdCrvStruct *C : Segs)
        CagdCrvFree(C);
    Segs.clear();
}

} // namespace

bool Reader::LoopCurves(Entity &E, std::vector<const Curve *> &Out)
{
    std::vector<Entity *> Parts;
    long long N;
    if (E.Type == 102 && ToInt(E.P.empty() ? Param() : E.P[0], N) && N >= 1 && N < (long long)E.P.size()) {
        /* A composite's members are the loop's segments. */
        for (long long i = 0; i < N; i++) {
            Entity *S = RefAt(E, size_t(i + 1), "segment");
            if (S == nullptr)
                return false;
            Parts.push_back(S);
        }
    } else {
        Parts.push_back(&E);
    }
    for (Entity *P : Parts) {
        const Curve *C = CurveOf(*P);
        if (C == nullptr)
            return false;
        Out.push_back(C);
    }
    return true;
}

/* One loop in our parameters from a 142 curve on surface, a 141 boundary */
/* or (of bounded planes) a model-space curve. Srf is NULL for a plane.  */
TrimCrvStruct *Reader::Loop(Entity &E, const Surface &S, CagdSrfStruct *Srf)
{
    std::vector<CagdCrvStruct *> Segs;
    bool Ok = true;
    /* The parameter curves of PE, or (without them) the model curve ME  */
    /* projected, in order (reversed by Reverse).                         */
    auto Add = [&](Entity *PE, Entity *ME, bool Reverse) {
        std::vector<const Curve *> Cs;
        std::vector<CagdCrvStruct *> Part;
        bool ByParams = PE != nullptr && S.U.Known && S.V.Known && Srf != nullptr && LoopCurves(*PE, Cs);
        for (const Curve *C : Cs) {
            CagdCrvStruct *M = MapPCurve(C->Crv, S);
            ByParams = ByParams && M != nullptr;
            Part.push_back(M);
        }
        if (!ByParams) {
            FreeAll(Part);
            Cs.clear();
            if (ME == nullptr || !LoopCurves(*ME, Cs)) {
                Warn(E, "a trimming curve has neither usable parameter nor model-space curves");
                return false;
            }
            for (const Curve *C : Cs) {
                CagdCrvStruct *M = nullptr;
                if (Srf == nullptr) {
                    M = IntoFrame(C->Crv, S);
                } else {
                    double t0, t1, Dom[4];
                    CagdSrfDomain(Srf, &Dom[0], &Dom[1], &Dom[2], &Dom[3]);
                    CagdCrvDomain(C->Crv, &t0, &t1);
                    ProjectFn Fn{C->Crv, Srf, 1e-6 * SrfSize(Srf), {}};
                    M = FitCurve(ProjectFn::Eval, &Fn, t0, t1, Knots(C->Crv), 2,
                                 1e-9 * std::hypot(Dom[1] - Dom[0], Dom[3] - Dom[2]));
                }
                if (M == nullptr) {
                    Warn(E, "a model-space trimming curve does not lie on its surface");
                    FreeAll(Part);
                    return false;
                }
                Part.push_back(M);
            }
        }
        if (Reverse) {
            std::reverse(Part.begin(), Part.end());
            for (CagdCrvStruct *&C : Part) {
                CagdCrvStruct *R = CagdCrvReverse(C);
                CagdCrvFree(C);
                C = R;
            }
        }
        Segs.insert(Segs.end(), Part.begin(), Part.end());
        return true;
    };
    if (E.Type == 142) {
        long long Bptr, Cptr;
        if (!Int(E, 2, Bptr) || !Int(E, 3, Cptr))
            return nullptr;
        Ok = Add(Bptr ? Ref(Bptr, E, "parameter curve") : nullptr, Cptr ? Ref(Cptr, E, "model curve") : nullptr, false);
    } else if (E.Type == 141) {
        long long N;
        if (!Int(E, 3, N))
            return nullptr;
        size_t At = 4;
        for (long long k = 0; Ok && k < N; k++) {
            long long Sense, K;
            Entity *ME = RefAt(E, At, "model curve");
            if (!Int(E, At + 1, Sense) || !Int(E, At + 2, K) || K < 0 || K > (long long)E.P.size()) {
                Ok = false;
                break;
            }
            Entity *PE = K >= 1 ? RefAt(E, At + 3, "parameter curve") : nullptr;
            Ok = (ME != nullptr || PE != nullptr) && Add(PE, ME, Sense == 2);
            At += 3 + size_t(K);
        }
    } else {
        Ok = Add(nullptr, &E, false);
    }
    if (!Ok || Segs.empty()) {
        FreeAll(Segs);
        return nullptr;
    }
    double Diag = 0;
    if (Srf != nullptr) {
        double Dom[4];
        CagdSrfDomain(Srf, &Dom[0], &Dom[1], &Dom[2], &Dom[3]);
        Diag = std::hypot(Dom[1] - Dom[0], Dom[3] - Dom[2]);
    } else {
        for (CagdCrvStruct *C : Segs)
            Diag = std::fmax(Diag, CrvSize(C));
    }
    ChainLoop(Segs, 1e-9 * Diag);
    TrimCrvSegStruct *List = nullptr;
    for (size_t i = Segs.size(); i-- > 0;) {
        TrimCrvSegStruct *Seg = TrimCrvSegNew(Segs[i], nullptr);
        Seg->Pnext = List;
        List = Seg;
    }
    return TrimCrvNew(List);
}

IPObjectStruct *Reader::MakeTrimmed(Entity &E, const Surface &S, std::vector<Entity *> Outer,
                                    std::vector<Entity *> Inner, bool OuterIsDomain)
{
    bool IsPlane = S.Kind == SrfShape::Plane;
    CagdSrfStruct *Srf = IsPlane ? nullptr : CagdSrfCopy(S.Srf);
    TrimCrvStruct *OuterLoop = nullptr, *Inners = nullptr;
    if (!Outer.empty()) {
        OuterLoop = Outer[0] ? Loop(*Outer[0], S, Srf) : nullptr;
        if (OuterLoop == nullptr && !IsPlane) {
            Warn(E, "outer boundary unusable: the surface's domain bounds it");
            OuterIsDomain = true;
        }
    }
    for (Entity *I : Inner) {
        TrimCrvStruct *L = I ? Loop(*I, S, Srf) : nullptr;
        if (L != nullptr)
            Inners = static_cast<TrimCrvStruct *>(CagdListAppend(Inners, L));
    }
    if (IsPlane) {
        /* The patch over the box of the loops, in the frame's coordinates. */
        if (OuterLoop == nullptr) {
            Warn(E, "a plane without a usable outer boundary");
            TrimCrvFreeList(Inners);
            return nullptr;
        }
        double Box[4];
        LoopBox(OuterLoop, Box);
        if (!(Box[1] > Box[0]) || !(Box[3] > Box[2])) {
            Warn(E, "a plane's outer boundary encloses no area");
            TrimCrvFreeList(OuterLoop);
            TrimCrvFreeList(Inners);
            return nullptr;
        }
        double Pt[4][3];
        for (int k = 0; k < 4; k++)
            for (int j = 0; j < 3; j++)
                Pt[k][j] = S.Org[j] + Box[k / 2] * S.E1[j] + Box[2 + k % 2] * S.E2[j];
        CagdSrfStruct *Patch = CagdBilinearSrf(Pt[0], Pt[1], Pt[2], Pt[3], CAGD_PT_E3_TYPE);
        Srf = CagdSrfSetDomain(CagdCnvrtBzr2BspSrf(Patch), Box[0], Box[1], Box[2], Box[3]);
        CagdSrfFree(Patch);
    } else if (Prm.ClipTrimmedSrfs && OuterLoop != nullptr) {
        /* The parameter box of the outer loop's control points. */
        double Box[4];
        LoopBox(OuterLoop, Box);
        double Dom[4];
        CagdSrfDomain(Srf, &Dom[0], &Dom[1], &Dom[2], &Dom[3]);
        for (int d = 0; d < 2; d++) {
            double a = std::fmax(Box[2 * d], Dom[2 * d]), b = std::fmin(Box[2 * d + 1], Dom[2 * d + 1]);
            if (a < b && (a > Dom[2 * d] || b < Dom[2 * d + 1])) {
                CagdSrfStruct *R = CagdSrfRegionFromSrf(Srf, a, b, d == 0 ? CAGD_CONST_U_DIR : CAGD_CONST_V_DIR);
                CagdSrfFree(Srf);
                Srf = R;
            }
        }
    }
    TrimSrfStruct *TS;
    if (OuterLoop != nullptr && !OuterIsDomain) {
        OuterLoop->Pnext = Inners;
        TS = TrimSrfNew(Srf, OuterLoop, true);
    } else {
        TrimCrvFreeList(OuterLoop);
        TS = TrimSrfNew(Srf, Inners, false);
    }
    if (TS == nullptr) {
        Warn(E, "the trimming loops do not make a trimmed surface");
        return nullptr;
    }
    return IPGenTRIMSRFObject(TS);
}

/* 144 (outer loop or the surface's domain, inner loops) and 143 (its     */
/* boundaries, each a 141).                                               */
IPObjectStruct *Reader::Trimmed(Entity &E)
{
    bool Bounded = E.Type == 143;
    long long N1 = 1, N2, Pto = 0;
    if (!Int(E, 2, N2) || (!Bounded && (!Int(E, 1, N1) || !Int(E, 3, Pto))))
        return nullptr;
    size_t First = Bounded ? 3 : 4;
    if (N2 < 0 || N2 > (long long)E.P.size() - (long long)First) {
        Warn(E, "%lld boundaries with %zu parameters", N2, E.P.size());
        return nullptr;
    }
    Entity *SE = RefAt(E, Bounded ? 1 : 0, "surface");
    const Surface *S = SE ? SurfaceOf(*SE) : nullptr;
    if (S == nullptr)
        return nullptr;
    std::vector<Entity *> Outer, Inner;
    for (long long i = 0; i < N2; i++)
        Inner.push_back(RefAt(E, First + size_t(i), Bounded ? "boundary" : "inner boundary"));
    if (Bounded) {
        /* The loops are read even-odd: which one is outer does not matter. */
        if (Inner.empty()) {
            Warn(E, "bounded surface without boundaries");
            return nullptr;
        }
        Outer.push_back(Inner.front());
        Inner.erase(Inner.begin());
    } else if (N1 != 0) {
        Outer.push_back(Ref(Pto, E, "outer boundary"));
    } else if (S->Kind == SrfShape::Plane) {
        /* A bounded plane's own curve is the domain it gives. */
        long long Ptr = 0;
        Entity *C = nullptr;
        if (SE->Type == 108 && SE->P.size() > 4 && ToInt(SE->P[4], Ptr) && Ptr != 0)
            C = Ref(Ptr, *SE, "bounding curve");
        if (C == nullptr) {
            Warn(E, "an unbounded plane needs an outer boundary");
            return nullptr;
        }
        Outer.push_back(C);
    }
    return MakeTrimmed(E, *S, Outer, Inner, !Bounded && N1 == 0 && S->Kind != SrfShape::Plane);
}

IPObjectStruct *Reader::BoundedPlane(Entity &E)
{
    long long Ptr = 0;
    const Surface *S = SurfaceOf(E);
    if (S == nullptr)
        return nullptr;
    if (E.P.size() < 5 || !Int(E, 4, Ptr) || Ptr == 0) {
        Warn(E, "an unbounded plane is not a surface of its own; skipped");
        return nullptr;
    }
    Entity *C = Ref(Ptr, E, "bounding curve");
    return C ? MakeTrimmed(E, *S, {C}, {}, false) : nullptr;
}

} // namespace xfmt::iges
