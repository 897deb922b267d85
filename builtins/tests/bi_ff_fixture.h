/* Free forms for the editing built-ins' tests, made through the kernel and
 * known in closed form: Q(t) = (2t, 4t - 4t^2) on [0, 1], the rational
 * quarter circle CI, and S(u, v) = (u, v, uv), a bicubic 4 x 4 B-spline on
 * [0, 1]^2. Results are read back from the variables the scripts set. */
#ifndef BI_FF_FIXTURE_H
#define BI_FF_FIXTURE_H

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "builtins_fixture.h"
#include "vorn/bsp_lib.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"

class FreeFormEditTest : public BuiltinsTest {
protected:
    void SetUp() override
    {
        BuiltinsTest::SetUp();
        Define("Q", IPGenCRVObject(Parabola()));
        Define("CI", IPGenCRVObject(QuarterCircle()));
        Define("S", IPGenSRFObject(Saddle()));
    }

public:
    static CagdCrvStruct *Parabola()
    {
        CagdCrvStruct *Crv = BspCrvNew(3, 3, CAGD_PT_E2_TYPE);
        const double X[3] = {0, 1, 2}, Y[3] = {0, 2, 0};
        for (int i = 0; i < 3; i++) {
            Crv->Points[1][i] = X[i];
            Crv->Points[2][i] = Y[i];
        }
        BspKnotUniformOpen(3, 3, Crv->KnotVector);
        return Crv;
    }
    static void QAt(double t, double P[3])
    {
        P[0] = 2 * t;
        P[1] = 4 * t - 4 * t * t;
        P[2] = 0;
    }

    static CagdCrvStruct *QuarterCircle()
    {
        CagdCrvStruct *Crv = BspCrvNew(3, 3, CAGD_PT_P2_TYPE);
        const double s = std::sqrt(0.5), W[3] = {1, s, 1}, X[3] = {1, s, 0}, Y[3] = {0, s, 1};
        for (int i = 0; i < 3; i++) {
            Crv->Points[0][i] = W[i];
            Crv->Points[1][i] = X[i];
            Crv->Points[2][i] = Y[i];
        }
        BspKnotUniformOpen(3, 3, Crv->KnotVector);
        return Crv;
    }

    /* z = x y is bilinear, so the Greville net (i/3, j/3, ij/9) holds it. */
    static CagdSrfStruct *Saddle()
    {
        CagdSrfStruct *Srf = BspSrfNew(4, 4, 4, 4, CAGD_PT_E3_TYPE);
        for (int j = 0; j < 4; j++)
            for (int i = 0; i < 4; i++) {
                Srf->Points[1][i + 4 * j] = i / 3.0;
                Srf->Points[2][i + 4 * j] = j / 3.0;
                Srf->Points[3][i + 4 * j] = i * j / 9.0;
            }
        BspKnotUniformOpen(4, 4, Srf->UKnotVector);
        BspKnotUniformOpen(4, 4, Srf->VKnotVector);
        return Srf;
    }

    static const CagdCrvStruct *Crv(const char *Name)
    {
        const IPObjectStruct *o = Var(Name);
        return o != nullptr && IP_IS_CRV_OBJ(o) ? o->U.Crvs : nullptr;
    }
    static const CagdSrfStruct *Srf(const char *Name)
    {
        const IPObjectStruct *o = Var(Name);
        return o != nullptr && IP_IS_SRF_OBJ(o) ? o->U.Srfs : nullptr;
    }
    /* The list member i (from 0) of a variable. */
    static const IPObjectStruct *Member(const char *Name, int i)
    {
        const IPObjectStruct *o = Var(Name);
        return o != nullptr && IP_IS_OLST_OBJ(o) ? IPListObjectGet(o, i) : nullptr;
    }

    /* The largest distance between Crv(Map(t)) and Ref(t) over N even t in */
    /* [a, b]; infinite when Crv is missing.                                */
    static double CrvDev(const CagdCrvStruct *Crv, double a, double b, std::function<double(double)> Map,
                         void (*Ref)(double, double *), int N = 1000)
    {
        if (Crv == nullptr)
            return INFINITY;
        double Max = 0;
        for (int i = 0; i < N; i++) {
            const double t = a + (b - a) * i / (N - 1);
            double P[3], R[3];
            if (!CagdCrvEvalE3(Crv, Map(t), P))
                return INFINITY;
            Ref(t, R);
            Max = std::fmax(Max, std::hypot(P[0] - R[0], P[1] - R[1], P[2] - R[2]));
        }
        return Max;
    }
    /* The same for a surface against (u, v, uv) on a 32 x 32 grid of its */
    /* domain; Swap evaluates it at (v, u).                                */
    static double SrfDev(const CagdSrfStruct *Srf, bool Swap = false)
    {
        if (Srf == nullptr)
            return INFINITY;
        double u0, u1, v0, v1, Max = 0;
        CagdSrfDomain(Srf, &u0, &u1, &v0, &v1);
        for (int i = 0; i < 32; i++)
            for (int j = 0; j < 32; j++) {
                const double u = u0 + (u1 - u0) * i / 31, v = v0 + (v1 - v0) * j / 31;
                double P[3];
                if (!CagdSrfEvalE3(Srf, u, v, P))
                    return INFINITY;
                const double x = Swap ? v : u, y = Swap ? u : v;
                Max = std::fmax(Max, std::hypot(P[0] - x, P[1] - y, P[2] - x * y));
            }
        return Max;
    }
    static std::vector<double> Knots(const CagdCrvStruct *Crv)
    {
        const int Len = Crv->Length + Crv->Order + (Crv->Periodic ? Crv->Order - 1 : 0);
        return std::vector<double>(Crv->KnotVector, Crv->KnotVector + Len);
    }
    /* The control points of a curve, Euclidean x, y, z. */
    static std::vector<std::vector<double>> Points(const CagdCrvStruct *Crv)
    {
        std::vector<std::vector<double>> P;
        for (int i = 0; Crv != nullptr && i < Crv->Length; i++) {
            double E[3];
            CagdCoerceToE3(E, Crv->Points, i, Crv->PType);
            P.push_back({E[0], E[1], E[2]});
        }
        return P;
    }
    /* Q as the fixture made it: control points, knots and no other change. */
    static bool QIntact()
    {
        const CagdCrvStruct *q = Crv("Q");
        CagdCrvStruct *Ref = Parabola();
        const bool Same = q != nullptr && CagdCrvsSame(q, Ref, 0.0);
        CagdCrvFree(Ref);
        return Same;
    }
    static bool SIntact()
    {
        const CagdSrfStruct *s = Srf("S");
        CagdSrfStruct *Ref = Saddle();
        const bool Same = s != nullptr && CagdSrfsSame(s, Ref, 0.0);
        CagdSrfFree(Ref);
        return Same;
    }
};

#endif /* BI_FF_FIXTURE_H */
