/* Flattening of surfaces into planar strips (PRISA): the surface is cut
 * along iso-lines into strips, each strip is approximated by the ruled
 * triangle strip between its two boundary curves, and that strip is
 * unfolded into the plane keeping every triangle's edge lengths. */
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/symb_lib.h"

namespace {

// Cuts a surface into strips at its distinct knots, with a fixed number of equal strips per knot
// span, and returns them as a linked list of bilinear surfaces. For each strip, one increasing
// list of parameters is refined until both boundary curves are close to their chords, so samples
// on the two sides pair up by index. Those pairs form a triangle strip, which is either kept in
// space or laid out in the plane triangle by triangle from its edge lengths. A separate entry
// point walks a list of surfaces and takes one boundary iso-curve from each, spaced by position in
// the list.
typedef std::array<CagdRType, 3> PrisaPt;

/* The distinct knots of a direction, ends included. */
std::vector<CagdRType> PrisaBreaks(const CagdSrfStruct *Srf, bool AlongU)
{
    CagdRType U0, U1, V0, V1;
    CagdSrfDomain(Srf, &U0, &U1, &V0, &V1);
    const CagdRType Lo = AlongU ? U0 : V0, Hi = AlongU ? U1 : V1;
    std::vector<CagdRType> B = {Lo};
    if (Srf->GType == CAGD_SBSPLINE_TYPE) {
        const CagdRType *KV = AlongU ? Srf->UKnotVector : Srf->VKnotVector;
        const int n = (AlongU ? Srf->ULength : Srf->VLength) + (AlongU ? Srf->UOrder : Srf->VOrder);
        // Comparing with the last break alone drops repeats because knots never decrease: 0 0 0 .5
        // .5 1 1 1 over [0, 1] leaves 0, .5, 1.
        for (int i = 0; i < n; i++)
            if (KV[i] > B.back() && KV[i] < Hi)
                B.push_back(KV[i]);
    }
    B.push_back(Hi);
    return B;
}

// Hides the cutting direction: callers speak of a across the strip (A0 to A1) and w along it, and
// At puts them in u, v order. The surface is borrowed and must outlive the strip.
struct PrisaStrip {
    const CagdSrfStruct *Srf;
    bool CutU; /* Strips between lines u = const (else v = const). */
    CagdRType A0, A1;
    PrisaPt At(CagdRType a, CagdRType w) const
    {
        PrisaPt P;
        CagdSrfEvalE3(Srf, CutU ? a : w, CutU ? w : a, P.data());
        return P;
    }
};

CagdRType PrisaDist(const PrisaPt &a, const PrisaPt &b)
{
    return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

/* Adds parameters after w0 up to w1 along the strip, halving while either */
/* boundary curve strays more than Tol from its chord.                      */
void PrisaSamples(const PrisaStrip &S, CagdRType w0, CagdRType w1, CagdRType Tol, int Depth, std::vector<CagdRType> &W)
{
    // Only interval ends are appended, so the caller must already have put the very first
    // parameter in W.
    const CagdRType m = (w0 + w1) / 2;
    bool Split = false;
    // Both boundaries are tested on the same interval and either can force the split, which keeps
    // one common W for the two sides.
    for (CagdRType a : {S.A0, S.A1}) {
        const PrisaPt P = S.At(a, w0), Q = S.At(a, w1), M = S.At(a, m);
        const PrisaPt Mid = {(P[0] + Q[0]) / 2, (P[1] + Q[1]) / 2, (P[2] + Q[2]) / 2};
        Split = Split || PrisaDist(M, Mid) > Tol;
    }
    // The depth limit ends the recursion where the tolerance cannot be met, at no more than 4096
    // parts per starting interval. Taking the left half first keeps W increasing, as its later use
    // as a knot vector requires.
    if (Split && Depth < 12) {
        PrisaSamples(S, w0, m, Tol, Depth + 1, W);
        PrisaSamples(S, m, w1, Tol, Depth + 1, W);
    } else
        W.push_back(w1);
}

/* The point X with |X - A| = da and |X - B| = db on the side Sign of AB. */
std::array<CagdRType, 2> Trilaterate(const std::array<CagdRType, 2> &A, const std::array<CagdRType, 2> &B, CagdRType da,
                                     CagdRType db, CagdRType Sign)
{
    CagdRType d = std::hypot(B[0] - A[0], B[1] - A[1]);
    // With A and B coincident there is no direction to follow, so the x axis stands in and X lands
    // at distance da from A along y.
    CagdRType e[2] = {1.0, 0.0};
    if (d > 0.0) {
        e[0] = (B[0] - A[0]) / d;
        e[1] = (B[1] - A[1]) / d;
    }
    // x is the foot of X along AB and h its height. For A = (0, 0), B = (4, 0), da = 3, db = 5: x
    // = (9 - 25 + 16) / 8 = 0 and h = 3, so Sign 1 gives (0, 3). The clamp keeps rounding on a
    // flat triangle from producing the root of a negative number.
    const CagdRType x = d > 0.0 ? (da * da - db * db + d * d) / (2 * d) : 0.0,
                    h = std::sqrt(std::max(0.0, da * da - x * x));
    // (-e[1], e[0]) is the direction AB turned left, so a positive Sign puts X to the left of AB.
    return {A[0] + x * e[0] - Sign * h * e[1], A[1] + x * e[1] + Sign * h * e[0]};
}

/* The strip as a bilinear B-spline over its own part of the domain: its  */
/* 3-D triangle strip, or that strip unfolded into z = 0 and moved by     */
/* Offset.                                                                 */
CagdSrfStruct *PrisaPiece(const PrisaStrip &S, const std::vector<CagdRType> &W, bool Flatten, const CagdRType *Offset)
{
    const int n = static_cast<int>(W.size());
    std::vector<PrisaPt> P(n), Q(n);
    for (int k = 0; k < n; k++) {
        P[k] = S.At(S.A0, W[k]);
        Q[k] = S.At(S.A1, W[k]);
    }
    if (Flatten) {
        /* Unfolded with the normal toward +z (u across the strip or along). */
        const CagdRType Sign = S.CutU ? 1.0 : -1.0;
        std::vector<std::array<CagdRType, 2>> p(n), q(n);
        // The first cross edge fixes the layout: it starts at the origin and runs along +x with
        // its true length.
        p[0] = {0.0, 0.0};
        q[0] = {PrisaDist(P[0], Q[0]), 0.0};
        // Each quad is split by the diagonal Q[k] to P[k + 1], and each new point is placed
        // against an edge already laid out. For a unit square with Sign 1, p[1] becomes (0, 1),
        // then q[1] becomes (1, 1). The order matters, as q[k + 1] is measured from p[k + 1].
        for (int k = 0; k + 1 < n; k++) {
            p[k + 1] = Trilaterate(p[k], q[k], PrisaDist(P[k], P[k + 1]), PrisaDist(Q[k], P[k + 1]), Sign);
            q[k + 1] = Trilaterate(p[k + 1], q[k], PrisaDist(P[k + 1], Q[k + 1]), PrisaDist(Q[k], Q[k + 1]), Sign);
        }
        // The spatial points are overwritten only now, since every distance above is measured on
        // them.
        for (int k = 0; k < n; k++) {
            P[k] = {p[k][0] + Offset[0], p[k][1] + Offset[1], Offset[2]};
            Q[k] = {q[k][0] + Offset[0], q[k][1] + Offset[1], Offset[2]};
        }
    }
    // Control points run u fastest, so a pair P[k], Q[k] is adjacent when u crosses the strip and
    // n apart otherwise.
    const int ULen = S.CutU ? 2 : n, VLen = S.CutU ? n : 2;
    CagdSrfStruct *Piece = BspSrfNew(ULen, VLen, 2, 2, CAGD_PT_E3_TYPE);
    for (int k = 0; k < n; k++)
        for (int c = 0; c < 3; c++) {
            Piece->Points[c + 1][S.CutU ? 2 * k : k] = P[k][c];
            Piece->Points[c + 1][S.CutU ? 2 * k + 1 : k + n] = Q[k][c];
        }
    CagdRType *Across = S.CutU ? Piece->UKnotVector : Piece->VKnotVector,
              *Along = S.CutU ? Piece->VKnotVector : Piece->UKnotVector;
    Across[0] = Across[1] = S.A0;
    Across[2] = Across[3] = S.A1;
    // An order 2 direction needs n + 2 knots, so both ends are doubled: W = 0, .5, 1 gives 0 0 .5
    // 1 1. Row k is then reached exactly at W[k], the parameter it was sampled at on the source
    // surface.
    Along[0] = W[0];
    for (int k = 0; k < n; k++)
        Along[k + 1] = W[k];
    Along[n + 1] = W[n - 1];
    return Piece;
}

} // namespace

// The sign of Epsilon picks the output: positive gives flattened strips moved by multiples of
// Space, negative gives the strips in place in 3-D with Space unused. Its magnitude is the chord
// tolerance in both cases. The new list belongs to the caller; bad arguments are reported and give
// NULL.
CagdSrfStruct *SymbAllPrisaSrfs(const CagdSrfStruct *Srf, int SamplesPerCurve, CagdRType Epsilon, CagdSrfDirType Dir,
                                const CagdVType Space)
{
    if (Srf == NULL || (Dir != CAGD_CONST_U_DIR && Dir != CAGD_CONST_V_DIR) || !(Epsilon != 0.0) ||
        !std::isfinite(Epsilon) || SamplesPerCurve < 1) {
        VornFatalErrorPrintf("SymbAllPrisaSrfs: %s", Srf == NULL ? "no surface"
                                                     : Dir != CAGD_CONST_U_DIR && Dir != CAGD_CONST_V_DIR
                                                         ? "the direction must be COL or ROW"
                                                         : "the tolerance must be non-zero and the samples positive");
        return NULL;
    }
    const bool CutU = Dir == CAGD_CONST_U_DIR;
    const std::vector<CagdRType> Cuts = PrisaBreaks(Srf, CutU), Along = PrisaBreaks(Srf, !CutU);
    // Tail points at the link to fill next, so strips are appended in cutting order without a
    // special case for the first.
    CagdSrfStruct *Res = NULL, **Tail = &Res;
    int Index = 0;
    for (size_t s = 0; s + 1 < Cuts.size(); s++)
        for (int k = 0; k < SamplesPerCurve; k++, Index++) {
            // The last strip of a span ends on the knot itself rather than on a computed value, so
            // it meets the next span exactly. For the span [0, .5] with 4 samples, k = 1 covers
            // .125 to .25.
            const CagdRType a0 = Cuts[s] + (Cuts[s + 1] - Cuts[s]) * k / SamplesPerCurve,
                            a1 = k + 1 == SamplesPerCurve
                                     ? Cuts[s + 1]
                                     : Cuts[s] + (Cuts[s + 1] - Cuts[s]) * (k + 1) / SamplesPerCurve;
            const PrisaStrip S = {Srf, CutU, a0, a1};
            std::vector<CagdRType> W = {Along[0]};
            // Every knot along the strip becomes a sample, so no chord spans a knot. Each span
            // starts as eight intervals because the midpoint test alone would accept a symmetric
            // S-shaped curve whose middle lies on its chord.
            for (size_t b = 0; b + 1 < Along.size(); b++)
                for (int i = 0; i < 8; i++)
                    PrisaSamples(S, Along[b] + (Along[b + 1] - Along[b]) * i / 8,
                                 i == 7 ? Along[b + 1] : Along[b] + (Along[b + 1] - Along[b]) * (i + 1) / 8,
                                 std::fabs(Epsilon), 0, W);
            // Index runs on across spans, so strips are spaced evenly over the whole list and the
            // first stays at the origin.
            const CagdRType Offset[3] = {Space[0] * Index, Space[1] * Index, Space[2] * Index};
            *Tail = PrisaPiece(S, W, Epsilon > 0.0, Offset);
            Tail = &(*Tail)->Pnext;
        }
    return Res;
}

CagdCrvStruct *SymbPrisaGetCrossSections(const CagdSrfStruct *RSrfs, CagdSrfDirType Dir, const CagdVType Space)
{
    CagdCrvStruct *Res = NULL, **Tail = &Res;
    int Index = 0;
    // Index also advances past a surface that yields no curve, so each remaining curve keeps the
    // offset of its surface's place in the list.
    for (const CagdSrfStruct *S = RSrfs; S != NULL; S = S->Pnext, Index++) {
        CagdRType U0, U1, V0, V1;
        CagdSrfDomain(S, &U0, &U1, &V0, &V1);
        // The curve is taken at the start of the domain in the chosen direction; any Dir other
        // than CAGD_CONST_U_DIR uses the v start.
        CagdCrvStruct *C = CagdCrvFromSrf(S, Dir == CAGD_CONST_U_DIR ? U0 : V0, Dir);
        if (C == NULL)
            continue;
        const CagdRType Offset[3] = {Space[0] * Index, Space[1] * Index, Space[2] * Index};
        CagdCrvTransform(C, Offset, 1.0);
        *Tail = C;
        Tail = &C->Pnext;
    }
    return Res;
}
