/* Curvature of surfaces as exact fields: the three fundamental forms,
 * Gaussian and mean curvature, evolutes, focal surfaces and bounds. */
#include <array>
#include <functional>
#include <vector>

#include "cagd/cagd_internal.h"
#include "symb/symb_poly.h"
#include "vorn/cagd_records.h"
#include "vorn/lib_errors.h"
#include "vorn/symb_lib.h"

using namespace vrn_symb;

namespace {

using P3 = Poly3;

Poly Mul(const Poly &a, const Poly &b)
{
    return PolyMul(a, b);
}
Poly Sub(const Poly &a, const Poly &b)
{
    return PolyAdd(a, b, -1.0);
}
Poly Add(const Poly &a, const Poly &b)
{
    return PolyAdd(a, b);
}
P3 AddV(const P3 &a, const P3 &b)
{
    return {Add(a[0], b[0]), Add(a[1], b[1]), Add(a[2], b[2])};
}
P3 SubV(const P3 &a, const P3 &b)
{
    return {Sub(a[0], b[0]), Sub(a[1], b[1]), Sub(a[2], b[2])};
}
P3 DerivV(const P3 &a, int Dir, double w)
{
    return {PolyDeriv(a[0], Dir, w), PolyDeriv(a[1], Dir, w), PolyDeriv(a[2], Dir, w)};
}
Poly Det3(const Poly &a, const Poly &b, const Poly &c, const Poly &d, const Poly &e, const Poly &f, const Poly &g,
          const Poly &h, const Poly &i)
{
    return Add(Sub(Mul(a, Sub(Mul(e, i), Mul(f, h))), Mul(b, Sub(Mul(d, i), Mul(f, g)))),
               Mul(c, Sub(Mul(d, h), Mul(e, g))));
}

/* The differential quantities of a piece P / w in polynomial form (w = 1 */
/* for a polynomial piece), so that with U = Pu w - P wu, V = Pv w - P wv  */
/* and Nt = w (Pu x Pv) + wv (P x Pu) + wu (Pv x P):                        */
/*   Su = U / w^2, Sv = V / w^2, n = Su x Sv = Nt / w^3,                    */
/*   E = U.U / w^4 (and F, G), L~ = Duu / w^4 (and M~, N~), where           */
/*   Dxx = det(H, Hu, Hv, Hxx) of the homogeneous point H = (w, P).         */
/* Keeping the powers of w apart holds the degrees of rational fields down. */
struct Forms {
    bool Rat;
    Poly w;
    P3 U, V, Nt;
    Poly E, F, G, Duu, Duv, Dvv;
    /* A value Num / w^k (polynomial pieces: Num). */
    RVec Over(std::vector<Poly> Num, int k) const
    {
        RVec r;
        r.Rat = Rat && k > 0;
        r.X = std::move(Num);
        if (r.Rat) {
            r.W = w;
            for (int i = 1; i < k; i++)
                r.W = PolyMul(r.W, w);
        }
        return r;
    }
};

Forms FormsOf(const RVec &Piece, double du, double dv)
{
    Forms f;
    const RVec S = VecPad(Piece, 3);
    f.Rat = S.Rat;
    f.w = S.Rat ? S.W : PolyConst(1.0);
    const P3 P = {S.X[0], S.X[1], S.X[2]};
    const P3 Pu = DerivV(P, 0, du), Pv = DerivV(P, 1, dv);
    const Poly wu = PolyDeriv(f.w, 0, du), wv = PolyDeriv(f.w, 1, dv);
    f.U = SubV(Poly3Scale(f.w, Pu), Poly3Scale(wu, P));
    f.V = SubV(Poly3Scale(f.w, Pv), Poly3Scale(wv, P));
    f.Nt = AddV(AddV(Poly3Scale(f.w, Poly3Cross(Pu, Pv)), Poly3Scale(wv, Poly3Cross(P, Pu))),
                Poly3Scale(wu, Poly3Cross(Pv, P)));
    f.E = Poly3Dot(f.U, f.U);
    f.F = Poly3Dot(f.U, f.V);
    f.G = Poly3Dot(f.V, f.V);
    /* Cofactors of the last column of [H Hu Hv X], rows (w, x, y, z). */
    const Poly H[4] = {f.w, P[0], P[1], P[2]}, Hu[4] = {wu, Pu[0], Pu[1], Pu[2]}, Hv[4] = {wv, Pv[0], Pv[1], Pv[2]};
    Poly Cof[4];
    for (int r = 0; r < 4; r++) {
        int k[3], n = 0;
        for (int i = 0; i < 4; i++)
            if (i != r)
                k[n++] = i;
        const Poly m = Det3(H[k[0]], Hu[k[0]], Hv[k[0]], H[k[1]], Hu[k[1]], Hv[k[1]], H[k[2]], Hu[k[2]], Hv[k[2]]);
        Cof[r] = (r + 3) % 2 == 0 ? m : PolyScale(m, -1.0);
    }
    auto D = [&Cof](const Poly(&X)[4]) {
        Poly s = Mul(Cof[0], X[0]);
        for (int r = 1; r < 4; r++)
            s = Add(s, Mul(Cof[r], X[r]));
        return s;
    };
    const Poly Huu[4] = {PolyDeriv(wu, 0, du), PolyDeriv(Pu[0], 0, du), PolyDeriv(Pu[1], 0, du),
                         PolyDeriv(Pu[2], 0, du)};
    const Poly Huv[4] = {PolyDeriv(wu, 1, dv), PolyDeriv(Pu[0], 1, dv), PolyDeriv(Pu[1], 1, dv),
                         PolyDeriv(Pu[2], 1, dv)};
    const Poly Hvv[4] = {PolyDeriv(wv, 1, dv), PolyDeriv(Pv[0], 1, dv), PolyDeriv(Pv[1], 1, dv),
                         PolyDeriv(Pv[2], 1, dv)};
    f.Duu = D(Huu);
    f.Duv = D(Huv);
    f.Dvv = D(Hvv);
    return f;
}

/* DuuDvv - Duv^2 = (L~ N~ - M~^2) w^8: of K's sign. */
Poly GaussNumer(const Forms &f)
{
    return Sub(Mul(f.Duu, f.Dvv), Mul(f.Duv, f.Duv));
}

/* U.U Dvv - 2 U.V Duv + V.V Duu = (E N~ - 2 F M~ + G L~) w^8. */
Poly MeanNumer(const Forms &f)
{
    return Add(Sub(Mul(f.E, f.Dvv), PolyScale(Mul(f.F, f.Duv), 2.0)), Mul(f.G, f.Duu));
}

/* The quotient a / b of polynomial scalars or vectors. */
RVec Quot(std::vector<Poly> a, const Poly &b)
{
    RVec r;
    r.Rat = true;
    r.X = std::move(a);
    r.W = b;
    return r;
}

/* K = (DuuDvv - Duv^2) w^4 / |Nt|^4. */
RVec GaussK(const Forms &f)
{
    return Quot({f.Rat ? Mul(GaussNumer(f), PolyPow(f.w, 4)) : GaussNumer(f)}, PolyPow(Poly3Dot(f.Nt, f.Nt), 2));
}

/* H = MeanNumer w / (2 |Nt|^3), so H^2 = MeanNumer^2 w^2 / (4 |Nt|^6). */
RVec MeanSqr(const Forms &f)
{
    const Poly m = f.Rat ? Mul(MeanNumer(f), f.w) : MeanNumer(f);
    return Quot({PolyScale(Mul(m, m), 0.25)}, PolyPow(Poly3Dot(f.Nt, f.Nt), 3));
}

CagdSrfStruct *Field(const CagdSrfStruct *Srf, const std::function<RVec(const Forms &)> &Op)
{
    return SrfMap({Srf},
                  [&Op](const std::vector<RVec> &In, double du, double dv) { return Op(FormsOf(In[0], du, dv)); });
}

bool UDir(CagdSrfDirType Dir)
{
    return Dir == CAGD_CONST_U_DIR;
}

} // namespace

void SymbSrfFff(const CagdSrfStruct *Srf, CagdSrfStruct **DuSrf, CagdSrfStruct **DvSrf, CagdSrfStruct **FffG11,
                CagdSrfStruct **FffG12, CagdSrfStruct **FffG22)
{
    *DuSrf = Field(Srf, [](const Forms &f) { return f.Over({f.U[0], f.U[1], f.U[2]}, 2); });
    *DvSrf = Field(Srf, [](const Forms &f) { return f.Over({f.V[0], f.V[1], f.V[2]}, 2); });
    *FffG11 = Field(Srf, [](const Forms &f) { return f.Over({f.E}, 4); });
    *FffG12 = Field(Srf, [](const Forms &f) { return f.Over({f.F}, 4); });
    *FffG22 = Field(Srf, [](const Forms &f) { return f.Over({f.G}, 4); });
}

void SymbSrfSff(const CagdSrfStruct *DuSrf, const CagdSrfStruct *DvSrf, CagdSrfStruct **SffL11, CagdSrfStruct **SffL12,
                CagdSrfStruct **SffL22, CagdSrfStruct **SNormal)
{
    auto Part = [DuSrf, DvSrf](int Which) {
        return SrfMap({DuSrf, DvSrf}, [Which](const std::vector<RVec> &In, double du, double dv) {
            const RVec Su = VecPad(In[0], 3), Sv = VecPad(In[1], 3), n = VecCross(Su, Sv);
            switch (Which) {
            case 0: return VecDot(VecDeriv(Su, 0, du), n);
            case 1: return VecDot(VecDeriv(Su, 1, dv), n);
            case 2: return VecDot(VecDeriv(Sv, 1, dv), n);
            default: return n;
            }
        });
    };
    *SffL11 = Part(0);
    *SffL12 = Part(1);
    *SffL22 = Part(2);
    *SNormal = Part(3);
}

void SymbSrfTff(const CagdSrfStruct *Srf, CagdSrfStruct **TffL11, CagdSrfStruct **TffL12, CagdSrfStruct **TffL22)
{
    auto Part = [Srf](int Which) {
        return SrfMap({Srf}, [Which](const std::vector<RVec> &In, double du, double dv) {
            /* The unit normal of Nt (a positive multiple of n): for m = Nt, */
            /* m^u . m^v = (mu.mv |m|^2 - (m.mu)(m.mv)) / |m|^4.              */
            const Forms f = FormsOf(In[0], du, dv);
            const P3 nu = DerivV(f.Nt, 0, du), nv = DerivV(f.Nt, 1, dv);
            const P3 &a = Which == 2 ? nv : nu, &b = Which == 0 ? nu : nv;
            const Poly nn = Poly3Dot(f.Nt, f.Nt);
            return Quot({Sub(Mul(Poly3Dot(a, b), nn), Mul(Poly3Dot(f.Nt, a), Poly3Dot(f.Nt, b)))}, Mul(nn, nn));
        });
    };
    *TffL11 = Part(0);
    *TffL12 = Part(1);
    *TffL22 = Part(2);
}

CagdSrfStruct *SymbSrfGaussCurvature(const CagdSrfStruct *Srf, CagdBType NumerOnly)
{
    if (NumerOnly)
        return Field(Srf, [](const Forms &f) { return f.Over({GaussNumer(f)}, 0); });
    return Field(Srf, GaussK);
}

CagdSrfStruct *SymbSrfMeanNumer(const CagdSrfStruct *Srf)
{
    return Field(Srf, [](const Forms &f) { return f.Over({MeanNumer(f)}, 0); });
}

CagdSrfStruct *SymbSrfMeanCurvatureSqr(const CagdSrfStruct *Srf)
{
    return Field(Srf, MeanSqr);
}

CagdSrfStruct *SymbSrfMeanEvolute(const CagdSrfStruct *Srf)
{
    /* n / (|n| H) = 2 Nt |Nt|^2 / (MeanNumer w). */
    return Field(Srf, [](const Forms &f) {
        const P3 v = Poly3Scale(PolyScale(Poly3Dot(f.Nt, f.Nt), 2.0), f.Nt);
        return Quot({v[0], v[1], v[2]}, f.Rat ? Mul(MeanNumer(f), f.w) : MeanNumer(f));
    });
}

CagdSrfStruct *SymbSrfIsoFocalSrf(const CagdSrfStruct *Srf, CagdSrfDirType Dir)
{
    /* S + n E / L~ = (P w^2 Duu + Nt (U.U)) / (w^3 Duu) with P / w = S, */
    /* along v with V.V and Dvv.                                         */
    const bool U = UDir(Dir);
    return SrfMap({Srf}, [U](const std::vector<RVec> &In, double du, double dv) {
        const Forms f = FormsOf(In[0], du, dv);
        const RVec S = VecPad(In[0], 3);
        const Poly &D = U ? f.Duu : f.Dvv;
        const Poly w2D = f.Rat ? Mul(Mul(f.w, f.w), D) : D;
        const P3 v = AddV(Poly3Scale(w2D, {S.X[0], S.X[1], S.X[2]}), Poly3Scale(U ? f.E : f.G, f.Nt));
        return Quot({v[0], v[1], v[2]}, f.Rat ? Mul(D, PolyPow(f.w, 3)) : D);
    });
}

CagdSrfStruct *SymbSrfCurvatureUpperBound(const CagdSrfStruct *Srf)
{
    /* 4 H^2 - 2 K = (m^2 - 2 GaussNumer w^4 |Nt|^2) / |Nt|^6, m = MeanNumer w. */
    return Field(Srf, [](const Forms &f) {
        const Poly m = f.Rat ? Mul(MeanNumer(f), f.w) : MeanNumer(f), nn = Poly3Dot(f.Nt, f.Nt);
        const Poly g = f.Rat ? Mul(GaussNumer(f), PolyPow(f.w, 4)) : GaussNumer(f);
        return Quot({Sub(Mul(m, m), PolyScale(Mul(g, nn), 2.0))}, PolyPow(nn, 3));
    });
}

CagdSrfStruct *SymbSrfIsoDirNormalCurvatureBound(const CagdSrfStruct *Srf, CagdSrfDirType Dir)
{
    /* L~^2 / (|n|^2 E^2) = Duu^2 w^6 / (|Nt|^2 (U.U)^2). */
    const bool U = UDir(Dir);
    return Field(Srf, [U](const Forms &f) {
        const Poly &D = U ? f.Duu : f.Dvv, &I = U ? f.E : f.G;
        const Poly Num = f.Rat ? Mul(Mul(D, D), PolyPow(f.w, 6)) : Mul(D, D);
        return Quot({Num}, Mul(Poly3Dot(f.Nt, f.Nt), Mul(I, I)));
    });
}
