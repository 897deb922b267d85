/* Marching along intersection curves: a predictor step along the unit
 * tangent (the null vector of the difference's Jacobian), a Newton
 * correction in the hyperplane normal to it, and a step halved until the
 * correction is short and the tangent turns little. A curve ends where it
 * leaves the domain (on the boundary, exactly), where it closes, or where
 * no step is possible (a singular point). Every seed a step passes is
 * marked, so each curve is marched once. */
#include <algorithm>
#include <cmath>

#include "mvar/mvar_ssi.h"

namespace vrn_ssi {

namespace {

double Det3(const double A[3][4], int Skip)
{
    int c[3], k = 0;
    for (int j = 0; j < 4; j++)
        if (j != Skip)
            c[k++] = j;
    return A[0][c[0]] * (A[1][c[1]] * A[2][c[2]] - A[1][c[2]] * A[2][c[1]]) -
           A[0][c[1]] * (A[1][c[0]] * A[2][c[2]] - A[1][c[2]] * A[2][c[0]]) +
           A[0][c[2]] * (A[1][c[0]] * A[2][c[1]] - A[1][c[1]] * A[2][c[0]]);
}

double Dot4(const Pt4 &a, const Pt4 &b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2] + a[3] * b[3];
}

double DistInf4(const Pt4 &a, const Pt4 &b)
{
    return std::max({std::fabs(a[0] - b[0]), std::fabs(a[1] - b[1]), std::fabs(a[2] - b[2]), std::fabs(a[3] - b[3])});
}

/* The unit tangent at x: T_j = (-1)^j det(J without column j). False     */
/* where the Jacobian's rank is below 3.                                   */
bool TangentAt(const Problem &P, const Pt4 &x, Pt4 &T)
{
    double F[3], J[3][4], Big = 0.0;
    P.Residual(x, F, J);
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 4; j++)
            Big = std::max(Big, std::fabs(J[i][j]));
    double L = 0.0;
    for (int j = 0; j < 4; j++) {
        T[j] = (j % 2 ? -1.0 : 1.0) * Det3(J, j);
        L += T[j] * T[j];
    }
    L = std::sqrt(L);
    if (!(L > 1e-12 * Big * Big * Big) || !std::isfinite(L))
        return false;
    for (double &t : T)
        t /= L;
    return true;
}

class Marcher {
public:
    Marcher(const Problem &P, const std::vector<Pt4> &Seeds) : P(P), Seeds(Seeds), Used(Seeds.size(), false) {}
    std::vector<Curve> Run();

private:
    enum class Kind { Ok, Exit, Fail };
    const Problem &P;
    const std::vector<Pt4> &Seeds;
    std::vector<bool> Used;

    Kind Advance(const Pt4 &x, const Pt4 &T, double &h, Pt4 &y) const;
    bool ExitPoint(const Pt4 &x, const Pt4 &To, Pt4 &y) const;
    bool OnSegment(const Pt4 &s, const Pt4 &x, const Pt4 &y) const;
    void Cover(const Pt4 &x, const Pt4 &y);
    std::vector<Pt4> March(const Pt4 &Start, double Sign, bool CanClose, bool &Closed);
    int BoundaryFace(const Pt4 &s) const;
};

/* Where the segment x -> To (x inside, To not) leaves the domain, moved  */
/* onto the curve within the face it crosses first.                        */
bool Marcher::ExitPoint(const Pt4 &x, const Pt4 &To, Pt4 &y) const
{
    double Lambda = 1.0;
    int Face = -1;
    double Bound = 0.0;
    for (int d = 0; d < 4; d++) {
        const double B = To[d] < P.Lo[d] ? P.Lo[d] : To[d] > P.Hi[d] ? P.Hi[d] : To[d];
        if (B != To[d] && To[d] != x[d]) {
            const double l = (B - x[d]) / (To[d] - x[d]);
            if (l < Lambda) {
                Lambda = l;
                Face = d;
                Bound = B;
            }
        }
    }
    if (Face < 0)
        return false;
    for (int d = 0; d < 4; d++)
        y[d] = x[d] + Lambda * (To[d] - x[d]);
    y[Face] = Bound;
    const double A[4] = {Face == 0 ? 1.0 : 0.0, Face == 1 ? 1.0 : 0.0, Face == 2 ? 1.0 : 0.0, Face == 3 ? 1.0 : 0.0};
    if (!Correct(P, A, Bound, y))
        return false;
    y[Face] = Bound;
    double Forward = 0.0;
    for (int d = 0; d < 4; d++) {
        const double Slack = 1e-12 * (P.Hi[d] - P.Lo[d]);
        if (y[d] < P.Lo[d] - Slack || y[d] > P.Hi[d] + Slack)
            return false;
        y[d] = std::clamp(y[d], P.Lo[d], P.Hi[d]);
        Forward += (y[d] - x[d]) * (To[d] - x[d]);
    }
    return Forward > 0.0 && DistInf4(x, y) <= 2.0 * DistInf4(x, To) && !(P.Excluded && P.Excluded(y));
}

Marcher::Kind Marcher::Advance(const Pt4 &x, const Pt4 &T, double &h, Pt4 &y) const
{
    const double HMin = 1e-6 * P.Step;
    for (; h >= HMin; h *= 0.5) {
        Pt4 Pred;
        for (int d = 0; d < 4; d++)
            Pred[d] = x[d] + h * T[d];
        if (!P.Inside(Pred)) {
            if (ExitPoint(x, Pred, y))
                return Kind::Exit;
            continue;
        }
        y = Pred;
        Pt4 T2;
        if (!Correct(P, T.data(), Dot4(T, Pred), y) || DistInf4(y, Pred) > 0.5 * h || !TangentAt(P, y, T2) ||
            std::fabs(Dot4(T, T2)) < 0.9)
            continue;
        if (!P.Inside(y)) {
            const Pt4 To = y;
            if (ExitPoint(x, To, y))
                return Kind::Exit;
            continue;
        }
        if (P.Excluded && P.Excluded(y))
            return Kind::Fail;
        return Kind::Ok;
    }
    return Kind::Fail;
}

/* Whether s lies on the curve between x and y: the curve's point in the  */
/* hyperplane through s normal to the chord is s.                          */
bool Marcher::OnSegment(const Pt4 &s, const Pt4 &x, const Pt4 &y) const
{
    Pt4 D, c;
    for (int d = 0; d < 4; d++)
        D[d] = y[d] - x[d];
    const double DD = Dot4(D, D), Len = DistInf4(x, y);
    if (!(DD > 0.0) || DistInf4(s, x) > 2.0 * Len + P.CoverTol)
        return false;
    double Lambda = 0.0;
    for (int d = 0; d < 4; d++)
        Lambda += (s[d] - x[d]) * D[d];
    Lambda /= DD;
    if (Lambda < -0.25 || Lambda > 1.25)
        return false;
    for (int d = 0; d < 4; d++)
        c[d] = x[d] + Lambda * D[d];
    if (DistInf4(c, s) > Len)
        return false;
    return Correct(P, D.data(), Dot4(D, c), c) && DistInf4(c, s) <= P.CoverTol;
}

Pt4 Mirrored(const Pt4 &x)
{
    return {x[2], x[3], x[0], x[1]};
}

void Marcher::Cover(const Pt4 &x, const Pt4 &y)
{
    for (size_t k = 0; k < Seeds.size(); k++)
        if (!Used[k] && (OnSegment(Seeds[k], x, y) || (P.Mirror && OnSegment(Seeds[k], Mirrored(x), Mirrored(y)))))
            Used[k] = true;
}

std::vector<Pt4> Marcher::March(const Pt4 &Start, double Sign, bool CanClose, bool &Closed)
{
    std::vector<Pt4> Pts = {Start};
    Closed = false;
    Pt4 T, x = Start;
    if (!TangentAt(P, x, T))
        return Pts;
    for (double &t : T)
        t *= Sign;
    double h = P.Step;
    while (P.Work->Take()) {
        Pt4 y;
        const Kind K = Advance(x, T, h, y);
        if (K == Kind::Fail)
            break;
        if (CanClose && Pts.size() >= 3 && OnSegment(Start, x, y)) {
            Pts.push_back(Start);
            Closed = true;
            break;
        }
        Pts.push_back(y);
        Cover(x, y);
        if (K == Kind::Exit)
            break;
        Pt4 T2;
        TangentAt(P, y, T2);
        if (Dot4(T2, T) < 0.0)
            for (double &t : T2)
                t = -t;
        x = y;
        T = T2;
        h = std::min(P.Step, 2.0 * h);
    }
    return Pts;
}

/* A face of the domain that s lies on, as 2 d + (1 at Hi), or -1. */
int Marcher::BoundaryFace(const Pt4 &s) const
{
    for (int d = 0; d < 4; d++) {
        if (s[d] == P.Lo[d])
            return 2 * d;
        if (s[d] == P.Hi[d])
            return 2 * d + 1;
    }
    return -1;
}

std::vector<Curve> Marcher::Run()
{
    std::vector<Curve> Out;
    std::vector<Pt4> Lone;
    for (int Pass = 0; Pass < 2; Pass++)
        for (size_t k = 0; k < Seeds.size() && !P.Work->Stopped; k++) {
            const int Face = BoundaryFace(Seeds[k]);
            if (Used[k] || (Pass == 0) != (Face >= 0))
                continue;
            Used[k] = true;
            const Pt4 &s = Seeds[k];
            Curve C;
            if (Face >= 0) {
                /* Inwards from the boundary. */
                Pt4 T;
                double Sign = 1.0;
                if (TangentAt(P, s, T) && T[Face / 2] != 0.0)
                    Sign = (T[Face / 2] > 0.0) == (Face % 2 == 0) ? 1.0 : -1.0;
                C.Pts = March(s, Sign, false, C.Closed);
                if (C.Pts.size() == 1)
                    C.Pts = March(s, -Sign, false, C.Closed);
            } else {
                C.Pts = March(s, 1.0, true, C.Closed);
                if (!C.Closed) {
                    bool Unused;
                    std::vector<Pt4> Back = March(s, -1.0, false, Unused);
                    std::reverse(Back.begin(), Back.end());
                    Back.insert(Back.end(), C.Pts.begin() + 1, C.Pts.end());
                    C.Pts = std::move(Back);
                }
            }
            if (C.Pts.size() > 1)
                Out.push_back(std::move(C));
            else
                Lone.push_back(s);
        }
    /* A seed no step leaves is an isolated point, unless a curve ends     */
    /* near it (the singular point where that curve stopped).              */
    for (const Pt4 &s : Lone)
        if (std::none_of(Out.begin(), Out.end(), [&](const Curve &C) {
                return std::any_of(C.Pts.begin(), C.Pts.end(),
                                   [&](const Pt4 &q) { return DistInf4(q, s) <= 2.0 * P.Step; });
            }))
            Out.push_back({{s}, false});
    return Out;
}

} // namespace

std::vector<Curve> MarchAll(const Problem &P, const std::vector<Pt4> &Seeds)
{
    return Marcher(P, Seeds).Run();
}

} // namespace vrn_ssi
