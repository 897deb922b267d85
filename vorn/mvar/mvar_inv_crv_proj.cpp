/* Inverse projection of a curve on a surface: the nearest points of the
 * surface to adaptive samples of the curve, joined into curves over the
 * surface's domain and cut where the nearest point jumps. */
#include <algorithm>
#include <cmath>
#include <vector>

#include "vorn/bsp_lib.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/lib_errors.h"
#include "vorn/mvar_crv_proj.h"

/* Samples of the surface on a regular grid of its domain, and its first */
/* and second partials for Newton's method.                               */
struct MvarInverseCrvOnSrfProjStruct {
    const CagdSrfStruct *Srf;
    CagdRType U0, U1, V0, V1;
    int Nu, Nv;
    std::vector<CagdRType> Pos; /* x, y, z of node (i, j) at 3 (i + j (Nu + 1)). */
    CagdSrfStruct *Su = nullptr, *Sv = nullptr, *Suu = nullptr, *Suv = nullptr, *Svv = nullptr;
    ~MvarInverseCrvOnSrfProjStruct()
    {
        for (CagdSrfStruct *D : {Su, Sv, Suu, Suv, Svv})
            CagdSrfFree(D);
    }
};

namespace {

/* Grid nodes per direction: enough for every polynomial piece. */
constexpr int InvProjNodesPerPiece = 6;
constexpr int InvProjMaxDepth = 24;

struct InvFoot {
    double t, u, v, Dist;
    CagdRType P[3];
    bool Jump = false; /* The curve is cut before this foot. */
};

double Dist3(const CagdRType *a, const CagdRType *b)
{
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

double Dot3(const CagdRType *a, const CagdRType *b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

/* The nearest point of the surface to Q from the start (u, v): Newton's */
/* method on the two tangency conditions, Gauss-Newton where the distance */
/* is not convex, clamped into the domain.                                */
void NearestFrom(const MvarInverseCrvOnSrfProjStruct &Pr, const CagdRType Q[3], double u, double v, InvFoot &Best)
{
    const CagdSrfStruct *S = Pr.Srf;
    for (int k = 0; k < 60; k++) {
        CagdRType P[3], a[3], b[3], aa[3], ab[3], bb[3];
        CagdSrfEvalE3(S, u, v, P);
        CagdSrfEvalE3(Pr.Su, u, v, a);
        CagdSrfEvalE3(Pr.Sv, u, v, b);
        CagdSrfEvalE3(Pr.Suu, u, v, aa);
        CagdSrfEvalE3(Pr.Suv, u, v, ab);
        CagdSrfEvalE3(Pr.Svv, u, v, bb);
        const CagdRType d[3] = {Q[0] - P[0], Q[1] - P[1], Q[2] - P[2]};
        const double gu = Dot3(d, a), gv = Dot3(d, b);
        const double E = Dot3(a, a), F = Dot3(a, b), G = Dot3(b, b);
        double Huu = E - Dot3(d, aa), Huv = F - Dot3(d, ab), Hvv = G - Dot3(d, bb);
        if (!(Huu > 0.0 && Huu * Hvv - Huv * Huv > 1e-14 * (E * G + 1e-300)))
            Huu = E, Huv = F, Hvv = G;
        const double Det = Huu * Hvv - Huv * Huv;
        double du, dv;
        if (Det > 1e-300 && Det > 1e-14 * (Huu * Hvv)) {
            du = (Hvv * gu - Huv * gv) / Det;
            dv = (Huu * gv - Huv * gu) / Det;
        } else {
            /* A collapsed point: move along the larger tangent alone. */
            du = E > 0.0 && E >= G ? gu / E : 0.0;
            dv = G > 0.0 && G > E ? gv / G : 0.0;
        }
        const double nu = std::clamp(u + du, Pr.U0, Pr.U1), nv = std::clamp(v + dv, Pr.V0, Pr.V1);
        const bool Done =
            std::fabs(nu - u) <= 1e-15 * (1.0 + std::fabs(u)) && std::fabs(nv - v) <= 1e-15 * (1.0 + std::fabs(v));
        u = nu;
        v = nv;
        if (Done)
            break;
    }
    InvFoot F;
    F.u = u;
    F.v = v;
    CagdSrfEvalE3(S, u, v, F.P);
    F.Dist = Dist3(F.P, Q);
    if (F.Dist < Best.Dist) {
        Best.u = F.u;
        Best.v = F.v;
        Best.Dist = F.Dist;
        std::copy(F.P, F.P + 3, Best.P);
    }
}

/* The nearest point to C(t), searched from the nearest grid node and from */
/* Hint (the foot of a neighbouring sample) when given.                    */
InvFoot FootOf(const MvarInverseCrvOnSrfProjStruct &Pr, const CagdCrvStruct *Crv, double t, const InvFoot *Hint)
{
    CagdRType Q[3];
    CagdCrvEvalE3(Crv, t, Q);
    InvFoot Best;
    Best.t = t;
    Best.Dist = HUGE_VAL;
    int BestNode = 0;
    double BestD = HUGE_VAL;
    for (int n = 0; n < (Pr.Nu + 1) * (Pr.Nv + 1); n++) {
        const double d = Dist3(&Pr.Pos[3 * n], Q);
        if (d < BestD) {
            BestD = d;
            BestNode = n;
        }
    }
    const int i = BestNode % (Pr.Nu + 1), j = BestNode / (Pr.Nu + 1);
    NearestFrom(Pr, Q, Pr.U0 + (Pr.U1 - Pr.U0) * i / Pr.Nu, Pr.V0 + (Pr.V1 - Pr.V0) * j / Pr.Nv, Best);
    if (Hint != nullptr)
        NearestFrom(Pr, Q, Hint->u, Hint->v, Best);
    Best.t = t;
    return Best;
}

/* The feet of the curve's samples between a and b (a included), refined */
/* until the chord's image is within Tol of the middle foot; where the   */
/* chord does not shrink the nearest point jumps, and b is marked.        */
void Refine(const MvarInverseCrvOnSrfProjStruct &Pr, const CagdCrvStruct *Crv, const InvFoot &a, const InvFoot &b,
            double Tol, int Depth, std::vector<InvFoot> &Out)
{
    const InvFoot m = FootOf(Pr, Crv, (a.t + b.t) / 2, &a);
    CagdRType Mid[3];
    CagdSrfEvalE3(Pr.Srf, (a.u + b.u) / 2, (a.v + b.v) / 2, Mid);
    if (Dist3(Mid, m.P) <= Tol) {
        Out.push_back(a);
        return;
    }
    if (Depth >= InvProjMaxDepth) {
        Out.push_back(a);
        InvFoot Cut = b;
        Cut.Jump = true;
        Out.push_back(Cut);
        return;
    }
    Refine(Pr, Crv, a, m, Tol, Depth + 1, Out);
    Refine(Pr, Crv, m, b, Tol, Depth + 1, Out);
}

/* A run of feet as the linear B-spline over the curve's parameters. */
CagdCrvStruct *RunCurve(const std::vector<InvFoot> &Run, bool Euclidean)
{
    const int n = static_cast<int>(Run.size());
    CagdCrvStruct *Crv = BspCrvNew(n, 2, Euclidean ? CAGD_PT_E3_TYPE : CAGD_PT_E2_TYPE);
    if (Crv == nullptr)
        return nullptr;
    for (int i = 0; i < n; i++) {
        Crv->KnotVector[i + 1] = Run[i].t;
        if (Euclidean)
            for (int c = 0; c < 3; c++)
                Crv->Points[c + 1][i] = Run[i].P[c];
        else {
            Crv->Points[1][i] = Run[i].u;
            Crv->Points[2][i] = Run[i].v;
        }
    }
    Crv->KnotVector[0] = Run.front().t;
    Crv->KnotVector[n + 1] = Run.back().t;
    return Crv;
}

} // namespace

MvarInverseCrvOnSrfProjStruct *MvarInverseCrvOnSrfProjPrep(const CagdSrfStruct *Srf)
{
    if (Srf == nullptr) {
        MvarFatalError(LIB_ERR_NULL_ARGUMENT);
        return nullptr;
    }
    auto *Pr = new MvarInverseCrvOnSrfProjStruct;
    Pr->Srf = Srf;
    Pr->Su = CagdSrfDerive(Srf, CAGD_CONST_U_DIR);
    Pr->Sv = CagdSrfDerive(Srf, CAGD_CONST_V_DIR);
    Pr->Suu = Pr->Su != nullptr ? CagdSrfDerive(Pr->Su, CAGD_CONST_U_DIR) : nullptr;
    Pr->Suv = Pr->Su != nullptr ? CagdSrfDerive(Pr->Su, CAGD_CONST_V_DIR) : nullptr;
    Pr->Svv = Pr->Sv != nullptr ? CagdSrfDerive(Pr->Sv, CAGD_CONST_V_DIR) : nullptr;
    if (Pr->Suu == nullptr || Pr->Suv == nullptr || Pr->Svv == nullptr) {
        delete Pr;
        return nullptr;
    }
    CagdSrfDomain(Srf, &Pr->U0, &Pr->U1, &Pr->V0, &Pr->V1);
    Pr->Nu = InvProjNodesPerPiece * std::max(1, Srf->ULength - Srf->UOrder + 1);
    Pr->Nv = InvProjNodesPerPiece * std::max(1, Srf->VLength - Srf->VOrder + 1);
    Pr->Pos.resize(3 * (size_t)(Pr->Nu + 1) * (Pr->Nv + 1));
    for (int j = 0; j <= Pr->Nv; j++)
        for (int i = 0; i <= Pr->Nu; i++)
            CagdSrfEvalE3(Srf, Pr->U0 + (Pr->U1 - Pr->U0) * i / Pr->Nu, Pr->V0 + (Pr->V1 - Pr->V0) * j / Pr->Nv,
                          &Pr->Pos[3 * (i + (size_t)j * (Pr->Nu + 1))]);
    return Pr;
}

void MvarInverseCrvOnSrfProjFree(MvarInverseCrvOnSrfProjStruct *Prep)
{
    delete Prep;
}

CagdCrvStruct *MvarInverseCrvOnSrfProj(const CagdCrvStruct *Crv, const CagdSrfStruct *Srf,
                                       const MvarInverseCrvOnSrfProjStruct *Prep, CagdRType Tol, CagdBType Euclidean,
                                       CagdRType MaxDist)
{
    if (Crv == nullptr || Srf == nullptr || Prep == nullptr || Prep->Srf != Srf) {
        MvarFatalError(LIB_ERR_NULL_ARGUMENT);
        return nullptr;
    }
    if (!(Tol > 0.0)) {
        MvarFatalError(LIB_ERR_PARAM_OUT_DOMAIN);
        return nullptr;
    }
    CagdRType T0, T1;
    CagdCrvDomain(Crv, &T0, &T1);
    const int Samples = 8 * std::max(1, Crv->Length - Crv->Order + 1);
    std::vector<InvFoot> Feet;
    InvFoot Prev = FootOf(*Prep, Crv, T0, nullptr);
    for (int k = 1; k <= Samples; k++) {
        const InvFoot Next = FootOf(*Prep, Crv, T0 + (T1 - T0) * k / Samples, &Prev);
        Refine(*Prep, Crv, Prev, Next, Tol, 0, Feet);
        Prev = Next;
    }
    Feet.push_back(Prev);
    /* Runs between jumps and beyond MaxDist. */
    CagdCrvStruct *Head = nullptr, **Tail = &Head;
    std::vector<InvFoot> Run;
    const auto EndRun = [&]() {
        if (Run.size() >= 2 && (*Tail = RunCurve(Run, Euclidean != 0)) != nullptr)
            Tail = &(*Tail)->Pnext;
        Run.clear();
    };
    for (const InvFoot &f : Feet) {
        if (f.Jump)
            EndRun();
        if (MaxDist > 0.0 && f.Dist > MaxDist) {
            EndRun();
            continue;
        }
        if (!Run.empty() && Run.back().t == f.t)
            continue;
        Run.push_back(f);
    }
    EndRun();
    return Head;
}
