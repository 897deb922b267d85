/* Zero sets of one coordinate of a curve, and of any scalar made of its
 * pieces: Bezier subdivision with Newton polishing. */
#include "symb/symb_zeros.h"

#include <algorithm>
#include <cmath>

#include "cagd/cagd_internal.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/lib_errors.h"
#include "vorn/symb_lib.h"

namespace vrn_symb {

namespace {

double Casteljau(std::vector<double> c, double s)
{
    for (size_t n = c.size(); n > 1; n--)
        for (size_t i = 0; i + 1 < n; i++)
            c[i] += s * (c[i + 1] - c[i]);
    return c[0];
}

std::vector<double> Derivative(const std::vector<double> &c)
{
    std::vector<double> d;
    const double n = static_cast<double>(c.size()) - 1.0;
    for (size_t i = 0; i + 1 < c.size(); i++)
        d.push_back(n * (c[i + 1] - c[i]));
    if (d.empty())
        d.push_back(0.0);
    return d;
}

/* The two halves of c at s = 1/2. */
void Halve(const std::vector<double> &c, std::vector<double> &l, std::vector<double> &r)
{
    std::vector<double> w = c;
    const size_t n = c.size();
    l.resize(n);
    r.resize(n);
    for (size_t k = 0; k < n; k++) {
        l[k] = w[0];
        r[n - 1 - k] = w[n - 1 - k];
        for (size_t i = 0; i + 1 < n - k; i++)
            w[i] = 0.5 * (w[i] + w[i + 1]);
    }
}

/* The root of f in [a, b] where f(a) f(b) <= 0: Newton steps, bisection */
/* whenever a step leaves the bracket.                                   */
double Bracketed(const std::vector<double> &c, const std::vector<double> &d, double a, double b)
{
    double fa = Casteljau(c, a);
    if (fa == 0.0)
        return a;
    double t = 0.5 * (a + b);
    for (int i = 0; i < 200 && b - a > 1e-17; i++) {
        const double f = Casteljau(c, t);
        if (f == 0.0)
            return t;
        if ((f < 0.0) == (fa < 0.0)) {
            a = t;
            fa = f;
        } else
            b = t;
        const double df = Casteljau(d, t), Next = df != 0.0 ? t - f / df : a - 1.0;
        const double Old = t;
        t = Next > a && Next < b ? Next : 0.5 * (a + b);
        if (std::fabs(t - Old) < 1e-16)
            break;
    }
    return t;
}

struct Root {
    double s;
    bool Odd;
};

struct Finder {
    std::vector<double> C, D;
    double Tol, Accept, Eps;
    std::vector<Root> Roots;
    std::vector<std::pair<double, double>> Cands;

    void Search(const std::vector<double> &c, double s0, double s1, int Depth)
    {
        bool Pos = true, Neg = true, Flat = true;
        for (double x : c) {
            Pos = Pos && x > Tol;
            Neg = Neg && x < -Tol;
            Flat = Flat && std::fabs(x) <= Tol;
        }
        if (Pos || Neg)
            return;
        /* A vanishing stretch is one candidate, not ever finer halves. */
        if (Flat) {
            Cands.emplace_back(s0, s1);
            return;
        }
        const double c0 = c.front(), cn = c.back();
        if (std::fabs(c0) > Tol && std::fabs(cn) > Tol && (c0 < 0.0) != (cn < 0.0)) {
            int Changes = 0;
            bool Up = true, Down = true;
            for (size_t i = 0; i + 1 < c.size(); i++) {
                Changes += (c[i] < 0.0) != (c[i + 1] < 0.0);
                Up = Up && c[i + 1] > c[i];
                Down = Down && c[i + 1] < c[i];
            }
            if (Changes == 1 && (Up || Down)) {
                Roots.push_back({Bracketed(C, D, s0, s1), true});
                return;
            }
        }
        if (s1 - s0 < Eps || Depth > 60) {
            Cands.emplace_back(s0, s1);
            return;
        }
        std::vector<double> l, r;
        Halve(c, l, r);
        const double m = 0.5 * (s0 + s1);
        Search(l, s0, m, Depth + 1);
        Search(r, m, s1, Depth + 1);
    }

    /* Touching candidate intervals form clusters, each one root at most. */
    void Clusters()
    {
        std::sort(Cands.begin(), Cands.end());
        for (size_t i = 0; i < Cands.size();) {
            double a = Cands[i].first, b = Cands[i].second;
            size_t j = i + 1;
            while (j < Cands.size() && Cands[j].first <= b + 1e-15) {
                b = std::max(b, Cands[j].second);
                j++;
            }
            i = j;
            const double fa = Casteljau(C, a), fb = Casteljau(C, b);
            if (fa != 0.0 && fb != 0.0 && (fa < 0.0) != (fb < 0.0)) {
                const double s = Bracketed(C, D, a, b);
                if (std::fabs(Casteljau(C, s)) <= Accept)
                    Roots.push_back({s, true});
                continue;
            }
            /* No sign change: a root of even multiplicity where the        */
            /* derivative vanishes, or one at the cluster's end (a piece's  */
            /* end, whose sign change the next piece would show).           */
            const std::vector<double> DD = Derivative(D);
            const double da = Casteljau(D, a), db = Casteljau(D, b);
            double s = std::fabs(fa) <= std::fabs(fb) ? a : b;
            bool Odd = true;
            if ((da < 0.0) != (db < 0.0)) {
                const double m = Bracketed(D, DD, a, b);
                if (std::fabs(Casteljau(C, m)) < std::fabs(Casteljau(C, s))) {
                    s = m;
                    Odd = false;
                }
            }
            if (std::fabs(Casteljau(C, s)) <= (Odd ? Tol : Accept))
                Roots.push_back({s, Odd});
        }
    }
};

} // namespace

std::vector<double> CrvScalarZeros(const CagdCrvStruct *Crv, const PieceScalar &F, double Eps, bool WithEnds,
                                   bool OddOnly)
{
    Breaks B;
    CagdCrvStruct *Bsp = CrvAsPieces(Crv, B);
    if (Bsp == nullptr)
        return {};
    const double TMin = B.front(), TMax = B.back(), Width = TMax - TMin;
    const double Step = std::clamp(std::fabs(Eps), 1e-14 * Width, 0.01 * Width);
    std::vector<Root> All;
    std::vector<Poly> Pieces;
    double Scale = 0.0;
    for (size_t s = 0; s + 1 < B.size(); s++) {
        Pieces.push_back(F(CrvPiece(Bsp, B[s], B[s + 1]), B[s + 1] - B[s]));
        for (double x : Pieces.back().C)
            Scale = std::max(Scale, std::fabs(x));
    }
    for (size_t s = 0; s < Pieces.size() && Scale > 0.0; s++) {
        Finder Fd;
        Fd.C = Pieces[s].C;
        Fd.D = Derivative(Fd.C);
        Fd.Tol = 1e-12 * Scale;
        Fd.Accept = 1e-9 * Scale;
        const double w = B[s + 1] - B[s];
        Fd.Eps = Step / w;
        Fd.Search(Fd.C, 0.0, 1.0, 0);
        Fd.Clusters();
        for (const Root &r : Fd.Roots)
            All.push_back({B[s] + r.s * w, r.Odd});
    }
    CagdCrvFree(Bsp);
    std::sort(All.begin(), All.end(), [](const Root &a, const Root &b) { return a.s < b.s; });
    /* A closed curve's start is a point like any other (not so for a   */
    /* scalar function whose end values happen to agree).               */
    const bool Closed = CAGD_NUM_OF_PT_COORD(Crv->PType) >= 2 && [Crv] {
        if (Crv->GType == CAGD_CBSPLINE_TYPE && Crv->Periodic)
            return true;
        CagdRType a[3], b[3];
        CagdCoerceToE3(a, Crv->Points, 0, Crv->PType);
        CagdCoerceToE3(b, Crv->Points, Crv->Length - 1, Crv->PType);
        return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]) <= 1e-12 * (1.0 + std::hypot(a[0], a[1], a[2]));
    }();
    std::vector<double> Res;
    const double Same = std::max(10.0 * Step, 1e-10 * Width), EndTol = std::max(Step, 1e-10 * Width);
    bool EndRoot = false;
    for (size_t i = 0; i < All.size(); i++) {
        Root r = All[i];
        /* A root found by both pieces at a knot, or a cluster's two ends. */
        while (i + 1 < All.size() && All[i + 1].s - r.s <= Same) {
            r.Odd = r.Odd || All[i + 1].Odd;
            i++;
        }
        if (OddOnly && !r.Odd)
            continue;
        const bool AtEnd = r.s - TMin <= EndTol || TMax - r.s <= EndTol;
        if (AtEnd && !WithEnds) {
            EndRoot = EndRoot || Closed;
            continue;
        }
        Res.push_back(AtEnd ? (r.s - TMin <= EndTol ? TMin : TMax) : r.s);
    }
    if (EndRoot)
        Res.insert(Res.begin(), TMin);
    return Res;
}

CagdPtStruct *ParamsToPts(const std::vector<double> &Params)
{
    CagdPtStruct *Head = nullptr;
    for (auto it = Params.rbegin(); it != Params.rend(); ++it) {
        CagdPtStruct *P = CagdPtNew();
        P->Pt[0] = *it;
        P->Pt[1] = P->Pt[2] = 0.0;
        P->Pnext = Head;
        Head = P;
    }
    return Head;
}

} // namespace vrn_symb

using namespace vrn_symb;

namespace {

bool AxisOk(const CagdCrvStruct *Crv, int Axis)
{
    if (!vrn_cagd::CrvOk(Crv))
        return false;
    if (Axis < 1 || Axis > CAGD_NUM_OF_PT_COORD(Crv->PType)) {
        SymbFatalError(LIB_ERR_DIR_NOT_VALID);
        return false;
    }
    return true;
}

} // namespace

CagdPtStruct *SymbCrvZeroSet(const CagdCrvStruct *Crv, int Axis, CagdRType Epsilon, CagdBType WithEnds)
{
    if (!AxisOk(Crv, Axis))
        return nullptr;
    return ParamsToPts(CrvScalarZeros(
        Crv, [Axis](const RVec &P, double) { return P.X[Axis - 1]; }, Epsilon, WithEnds, false));
}

CagdPtStruct *SymbCrvExtremSet(const CagdCrvStruct *Crv, int Axis, CagdRType Epsilon, CagdBType WithEnds)
{
    if (!AxisOk(Crv, Axis))
        return nullptr;
    return ParamsToPts(CrvScalarZeros(
        Crv, [Axis](const RVec &P, double w) { return VecDeriv(P, 0, w).X[Axis - 1]; }, Epsilon, WithEnds, false));
}
