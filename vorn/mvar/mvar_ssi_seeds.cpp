/* Newton's method on the difference of two surfaces, and the points where
 * intersection curves cross a face of a cell: the face's edge curve
 * against the other surface's region, both subdivided until their
 * bounding boxes part or they are below the subdivision tolerance, where
 * Newton's method from their middles gives the points. */
#include <algorithm>
#include <cmath>

#include "mvar/mvar_ssi.h"

namespace vrn_ssi {

namespace {

double MaxAbs(const double *v, int n)
{
    // Starting from 0, the result is 0 for an all-zero vector, so callers can compare it directly
    // with a tolerance.
    double m = 0.0;
    for (int i = 0; i < n; i++)
        m = std::max(m, std::fabs(v[i]));
    return m;
}

/* Solves the 4 x 4 system M x = r in place (partial pivoting); false when */
/* M is singular to working precision (a pivot below Rel of its largest   */
/* entry).                                                                  */
bool Solve4(double M[4][4], double r[4], double Rel = 1e-14)
{
    // Big is taken before elimination, so the pivot test is relative to the original entries and
    // scaling the whole system does not change its outcome. An all-zero matrix is turned away
    // first.
    double Big = 0.0;
    for (int i = 0; i < 4; i++)
        Big = std::max(Big, MaxAbs(M[i], 4));
    if (!(Big > 0.0))
        return false;
    for (int c = 0; c < 4; c++) {
        int p = c;
        for (int i = c + 1; i < 4; i++)
            if (std::fabs(M[i][c]) > std::fabs(M[p][c]))
                p = i;
        if (!(std::fabs(M[p][c]) > Rel * Big))
            return false;
        // The right side changes rows together with M, or the equations would no longer match.
        std::swap(M[p], M[c]);
        std::swap(r[p], r[c]);
        for (int i = c + 1; i < 4; i++) {
            const double f = M[i][c] / M[c][c];
            for (int k = c; k < 4; k++)
                M[i][k] -= f * M[c][k];
            r[i] -= f * r[c];
        }
    }
    // M is now upper triangular. Going upward, each r[k] with k > c already holds a solved
    // unknown, so r ends as the solution.
    for (int c = 3; c >= 0; c--) {
        for (int k = c + 1; k < 4; k++)
            r[c] -= M[c][k] * r[k];
        r[c] /= M[c][c];
    }
    return true;
}

/* x inside the domain, or outside by rounding only (then clamped in). */
bool ClampInside(const Problem &P, Pt4 &x)
{
    for (int d = 0; d < 4; d++) {
        // The slack follows the domain's width: on [0, 2] it is 2e-12. Coordinates before a
        // failing one may already be clamped when false is returned.
        const double Slack = 1e-12 * (P.Hi[d] - P.Lo[d]);
        if (x[d] < P.Lo[d] - Slack || x[d] > P.Hi[d] + Slack)
            return false;
        x[d] = std::clamp(x[d], P.Lo[d], P.Hi[d]);
    }
    return true;
}

// A box holds its three minima, then its three maxima. Boxes that just touch, or lie apart by no
// more than Slack, still meet.
bool BoxesMeet(const double *A, const double *B, double Slack)
{
    for (int c = 0; c < 3; c++)
        if (A[c + 3] < B[c] - Slack || B[c + 3] < A[c] - Slack)
            return false;
    return true;
}

double Diagonal(const double *B)
{
    return std::hypot(B[3] - B[0], B[4] - B[1], B[5] - B[2]);
}

double NetSpan(const Patch &P, int Dir)
{
    /* The largest distance between the ends of a row along Dir. */
    double L = 0.0;
    // Rows run along Dir and are counted in the other direction. Only the two end points of each
    // are compared, after division by their weight in entry 0, which is enough for choosing a
    // split direction.
    const int Rows = Dir == 0 ? P.KV : P.KU, Last = (Dir == 0 ? P.KU : P.KV) - 1;
    for (int r = 0; r < Rows; r++) {
        const double *a = Dir == 0 ? P.At(0, r) : P.At(r, 0), *b = Dir == 0 ? P.At(Last, r) : P.At(r, Last);
        L = std::max(L, std::hypot(b[1] / b[0] - a[1] / a[0], b[2] / b[0] - a[2] / a[0], b[3] / b[0] - a[3] / a[0]));
    }
    return L;
}

/* Where the surfaces touch: the difference has no part along the second */
/* surface's partials, and the first's partials are normal to the         */
/* second's normal.                                                        */
void ContactResidual(const Problem &P, const Pt4 &x, double G[4])
{
    double A[3], AU[3], AV[3], B[3], BU[3], BV[3];
    P.S[0]->Eval(x[0], x[1], A, AU, AV);
    P.S[1]->Eval(x[2], x[3], B, BU, BV);
    // The second surface's normal, not scaled to unit length; only the vanishing of its products
    // with AU and AV matters.
    const double N[3] = {BU[1] * BV[2] - BU[2] * BV[1], BU[2] * BV[0] - BU[0] * BV[2], BU[0] * BV[1] - BU[1] * BV[0]};
    G[0] = G[1] = G[2] = G[3] = 0.0;
    for (int c = 0; c < 3; c++) {
        G[0] += (A[c] - B[c]) * BU[c];
        G[1] += (A[c] - B[c]) * BV[c];
        G[2] += AU[c] * N[c];
        G[3] += AV[c] * N[c];
    }
}

} // namespace

// Starts from the middle of the two regions and adds at most one point to Seeds; every failure
// leaves Seeds as it was.
void ContactSeed(const Problem &P, const Region &A, const Region &B, std::vector<Pt4> &Seeds)
{
    const double Lo[4] = {A.Lo[0], A.Lo[1], B.Lo[0], B.Lo[1]}, Hi[4] = {A.Hi[0], A.Hi[1], B.Hi[0], B.Hi[1]};
    Pt4 x;
    for (int d = 0; d < 4; d++)
        x[d] = 0.5 * (Lo[d] + Hi[d]);
    /* Newton's method with forward differences; the start's cell, grown */
    /* by its size each way, bounds it.                                   */
    bool Converged = false;
    for (int It = 0; It < 30 && !Converged; It++) {
        double G[4], M[4][4], Step[4];
        ContactResidual(P, x, G);
        if (!std::isfinite(MaxAbs(G, 4)))
            return;
        for (int d = 0; d < 4; d++) {
            // The difference step follows each parameter's width: a domain of [0, 2] gives h =
            // 2e-7.
            const double h = 1e-7 * (P.Hi[d] - P.Lo[d]);
            Pt4 y = x;
            y[d] += h;
            double Gh[4];
            ContactResidual(P, y, Gh);
            for (int i = 0; i < 4; i++)
                M[i][d] = (Gh[i] - G[i]) / h;
        }
        // Solve4 overwrites its right side with the solution, so Step goes in as the negated
        // residual and comes out as the Newton step.
        for (int i = 0; i < 4; i++)
            Step[i] = -G[i];
        /* An ill-posed system: the surfaces touch along a curve, if at all. */
        if (!Solve4(M, Step, 1e-6))
            return;
        Converged = true;
        for (int d = 0; d < 4; d++) {
            x[d] += Step[d];
            // With a cell of [0.4, 0.5], W is 0.1 and the iterate may move between 0.3 and 0.6
            // before the start is given up.
            const double W = Hi[d] - Lo[d];
            if (!(x[d] >= Lo[d] - W && x[d] <= Hi[d] + W))
                return;
            Converged = Converged && std::fabs(Step[d]) <= 1e-13 * (P.Hi[d] - P.Lo[d]);
        }
    }
    // The contact equations also hold where the surfaces are parallel but apart, so the real
    // distance has to be checked before the point counts. Clamping precedes Excluded, which thus
    // sees the point that would be stored.
    double F[3], J[3][4];
    P.Residual(x, F, J);
    if (!Converged || !(MaxAbs(F, 3) <= P.NumTol) || !ClampInside(P, x) || (P.Excluded && P.Excluded(x)))
        return;
    // A point is a duplicate only when all four parameters agree within CoverTol; one differing
    // parameter makes it a new seed.
    if (std::none_of(Seeds.begin(), Seeds.end(), [&](const Pt4 &s) {
            for (int d = 0; d < 4; d++)
                if (std::fabs(s[d] - x[d]) > P.CoverTol)
                    return false;
            return true;
        }))
        Seeds.push_back(x);
}

// F is first minus second surface, hence the negated partials in the last two columns of J.
void Problem::Residual(const Pt4 &x, double F[3], double J[3][4]) const
{
    double A[3], AU[3], AV[3], B[3], BU[3], BV[3];
    S[0]->Eval(x[0], x[1], A, AU, AV);
    S[1]->Eval(x[2], x[3], B, BU, BV);
    for (int c = 0; c < 3; c++) {
        F[c] = A[c] - B[c];
        J[c][0] = AU[c];
        J[c][1] = AV[c];
        J[c][2] = -BU[c];
        J[c][3] = -BV[c];
    }
}

// Unlike ClampInside, this allows no slack for rounding; the bounds themselves count as inside.
bool Problem::Inside(const Pt4 &x) const
{
    for (int d = 0; d < 4; d++)
        if (!(x[d] >= Lo[d] && x[d] <= Hi[d]))
            return false;
    return true;
}

// Newton's method on the three coordinate differences plus the plane A.x = b, which makes the
// system square. x is updated in place and stays changed when false is returned.
bool Correct(const Problem &P, const double A[4], double b, Pt4 &x)
{
    double F[3], J[3][4];
    for (int It = 0; It < 16; It++) {
        P.Residual(x, F, J);
        const double r = MaxAbs(F, 3);
        if (!std::isfinite(r))
            return false;
        // The iteration aims at a hundredth of NumTol, while the exits below accept NumTol itself.
        // Only the distance is tested, not the plane; FaceSeeds starts on the plane, and full
        // steps keep to it because it is linear.
        if (r <= 0.01 * P.NumTol)
            return true;
        double M[4][4], Rhs[4] = {-F[0], -F[1], -F[2], b};
        for (int c = 0; c < 3; c++)
            std::copy(J[c], J[c] + 4, M[c]);
        std::copy(A, A + 4, M[3]);
        // The plane's remaining error, b - A.x. For A = (1, 0, 0, 0), b = 0.5 and x[0] = 0.5 it is
        // 0, so the step leaves x[0] alone.
        for (int d = 0; d < 4; d++)
            Rhs[3] -= A[d] * x[d];
        if (!Solve4(M, Rhs))
            return r <= P.NumTol;
        double Step = 0.0, Size = 1.0;
        for (int d = 0; d < 4; d++) {
            x[d] += Rhs[d];
            Step = std::max(Step, std::fabs(Rhs[d]));
            Size = std::max(Size, std::fabs(x[d]));
            /* Far outside the domain: no root of this start. */
            if (std::fabs(x[d] - 0.5 * (P.Lo[d] + P.Hi[d])) > 1.5 * (P.Hi[d] - P.Lo[d]))
                return false;
        }
        // Steps at rounding level cannot improve x further, so the final residual decides.
        if (Step <= 1e-15 * Size)
            break;
    }
    P.Residual(x, F, J);
    return MaxAbs(F, 3) <= P.NumTol;
}

void FaceSeeds(const Problem &P, int Dim, double Value, const std::vector<CrvPiece> &Edge, const Region &Other,
               std::vector<Pt4> &Seeds)
{
    // Dim = 2 gives Own = 1, Free = 3 and Oth = 0: the second surface's first parameter is fixed,
    // its other one runs along the edge, and the first surface's pair starts at 0.
    const int Own = Dim / 2, Free = 2 * Own + 1 - Dim % 2, Oth = 2 * (1 - Own);
    const double Tol = P.SubdivTol, Slack = 1e-10 * std::max(P.S[0]->Scale, P.S[1]->Scale);
    struct Pair {
        CrvPiece C;
        Patch S;
        double CB[6], SB[6];
    };
    // Each pair carries its boxes, so a split recomputes only the box of the side that was halved.
    std::vector<Pair> Stack;
    for (const CrvPiece &C : Edge)
        for (const Patch &S : Other.Pieces) {
            Stack.push_back({C, S, {}, {}});
            BoxOf(C.H.data(), C.K, Stack.back().CB);
            BoxOf(S.H.data(), S.KU * S.KV, Stack.back().SB);
        }
    const double Axis[4] = {Dim == 0 ? 1.0 : 0.0, Dim == 1 ? 1.0 : 0.0, Dim == 2 ? 1.0 : 0.0, Dim == 3 ? 1.0 : 0.0};
    // Each pair popped draws on the work budget. When that runs out the loop ends with pairs
    // untried, keeping the seeds found so far.
    while (!Stack.empty() && P.Work->Take()) {
        Pair Q = std::move(Stack.back());
        Stack.pop_back();
        if (!BoxesMeet(Q.CB, Q.SB, Slack))
            continue;
        if (P.Skip) {
            double Lo[4], Hi[4];
            // The cell given to Skip has no width in Dim, since the whole search stays on the
            // face.
            Lo[Dim] = Hi[Dim] = Value;
            Lo[Free] = Q.C.Lo;
            Hi[Free] = Q.C.Hi;
            for (int d = 0; d < 2; d++) {
                Lo[Oth + d] = Q.S.Lo[d];
                Hi[Oth + d] = Q.S.Hi[d];
            }
            if (P.Skip(Lo, Hi))
                continue;
        }
        const bool CanC = Q.C.Hi - Q.C.Lo > Tol, CanU = Q.S.Hi[0] - Q.S.Lo[0] > Tol, CanV = Q.S.Hi[1] - Q.S.Lo[1] > Tol;
        if (!CanC && !CanU && !CanV) {
            Pt4 x;
            x[Dim] = Value;
            x[Free] = 0.5 * (Q.C.Lo + Q.C.Hi);
            x[Oth] = 0.5 * (Q.S.Lo[0] + Q.S.Hi[0]);
            x[Oth + 1] = 0.5 * (Q.S.Lo[1] + Q.S.Hi[1]);
            const bool Found = Correct(P, Axis, Value, x);
            x[Dim] = Value; /* Exactly on the face, whatever the rounding. */
            // Neighbouring pairs can converge to the same root, so a point within CoverTol of a
            // stored seed is dropped.
            if (Found && ClampInside(P, x) && !(P.Excluded && P.Excluded(x)) &&
                std::none_of(Seeds.begin(), Seeds.end(), [&](const Pt4 &s) {
                    for (int d = 0; d < 4; d++)
                        if (std::fabs(s[d] - x[d]) > P.CoverTol)
                            return false;
                    return true;
                }))
                Seeds.push_back(x);
            continue;
        }
        /* The larger in space is halved, where it may be. */
        const bool SplitC = CanC && (!(CanU || CanV) || Diagonal(Q.CB) >= Diagonal(Q.SB));
        if (SplitC) {
            Pair H1{{}, Q.S, {}, {}}, H2{{}, Q.S, {}, {}};
            SplitCrv(Q.C, 0.5, H1.C, H2.C);
            for (Pair *H : {&H1, &H2}) {
                BoxOf(H->C.H.data(), H->C.K, H->CB);
                std::copy(Q.SB, Q.SB + 6, H->SB);
                Stack.push_back(std::move(*H));
            }
        } else {
            // Halves the direction whose rows span more, u on a tie, unless only one direction is
            // still above the tolerance.
            const int Dir = CanU && (!CanV || NetSpan(Q.S, 0) >= NetSpan(Q.S, 1)) ? 0 : 1;
            Pair H1{Q.C, {}, {}, {}}, H2{Q.C, {}, {}, {}};
            SplitPatch(Q.S, Dir, 0.5, H1.S, H2.S);
            for (Pair *H : {&H1, &H2}) {
                BoxOf(H->S.H.data(), H->S.KU * H->S.KV, H->SB);
                std::copy(Q.CB, Q.CB + 6, H->CB);
                Stack.push_back(std::move(*H));
            }
        }
    }
}

} // namespace vrn_ssi
