/* The planar cubic Hermite curve editor: a chain of points with one-sided
 * tangents, edited by moves of points and tangent handles, insertion,
 * deletion and continuity, and written out as a cubic B-spline. */
#include <algorithm>
#include <cmath>
#include <vector>

#include "vorn/bzr_lib.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/user_hc_edit.h"

namespace {

// A point of the chain. T1 is the tangent arriving at P and T2 the one leaving it, both
// derivatives per unit of the parameter u, so they keep their meaning when a neighbouring span
// changes.
struct HCPt {
    double P[2], T1[2], T2[2];
    double u;
    int Cont; /* 0: C0, 1: C1. */
};

} // namespace

// The editor's state. Pts is ordered by increasing u, and the segments are not stored but derived
// from neighbouring points, so an edit of a point reshapes both segments at it.
struct UserHCEditStruct {
    std::vector<HCPt> Pts;
    bool Periodic = false;
    double ClosingSpan = 1.0; /* The parameter length of the closing segment. */
    // The element picked by the last grab: the point's index, or -1 for none, and its handle
    // numbered as in HandlePos. Insertion and deletion reset the index because they shift the
    // points.
    int GrabIdx = -1, GrabHandle = 0;
    UserHCEditDrawCtlptFuncType DrawFunc = nullptr;
    void *DrawData = nullptr;
};

namespace {

/* The segments: from point i to the next (the last one, when periodic,   */
/* back to the first over the closing span).                               */
int NumSegs(const UserHCEditStruct *HC)
{
    const int n = static_cast<int>(HC->Pts.size());
    // Four points make three segments when open and four when periodic.
    return HC->Periodic ? n : n - 1;
}

double SegStart(const UserHCEditStruct *HC, int i)
{
    return HC->Pts[i].u;
}

double SegEnd(const UserHCEditStruct *HC, int i)
{
    // The last point has no successor to give an end parameter, so the closing span is added to
    // its own: a last u of 3 and a span of 2 end at 5.
    return i + 1 < static_cast<int>(HC->Pts.size()) ? HC->Pts[i + 1].u : HC->Pts.back().u + HC->ClosingSpan;
}

const HCPt &SegEndPt(const UserHCEditStruct *HC, int i)
{
    return HC->Pts[(i + 1) % HC->Pts.size()];
}

double DomainMin(const UserHCEditStruct *HC)
{
    return HC->Pts.front().u;
}

double DomainMax(const UserHCEditStruct *HC)
{
    // For an open chain this is the last point's u; for a periodic one the closing span comes on
    // top.
    return SegEnd(HC, NumSegs(HC) - 1);
}

/* The cubic Bezier points of segment i. */
void SegBezier(const UserHCEditStruct *HC, int i, double B[4][2])
{
    const HCPt &A = HC->Pts[i], &E = SegEndPt(HC, i);
    // A cubic Bezier over a span h starts with the derivative 3 (B1 - B0) / h, so the inner points
    // lie h / 3 tangents away from the ends. With h = 2 and an outgoing tangent of 3, B1 is 2
    // beyond the point.
    const double h = SegEnd(HC, i) - SegStart(HC, i);
    for (int c = 0; c < 2; c++) {
        B[0][c] = A.P[c];
        B[1][c] = A.P[c] + h * A.T2[c] / 3.0;
        B[2][c] = E.P[c] - h * E.T1[c] / 3.0;
        B[3][c] = E.P[c];
    }
}

/* Segment i at the share s of its span: the point and the derivative (per */
/* unit of the parameter).                                                   */
void SegEval(const UserHCEditStruct *HC, int i, double s, double Pt[2], double Der[2])
{
    double B[4][2];
    SegBezier(HC, i, B);
    const double h = SegEnd(HC, i) - SegStart(HC, i), r = 1.0 - s;
    for (int c = 0; c < 2; c++) {
        Pt[c] = r * r * r * B[0][c] + 3 * r * r * s * B[1][c] + 3 * r * s * s * B[2][c] + s * s * s * B[3][c];
        // The division by h turns the derivative by the share s into one by the curve's parameter,
        // the unit in which T1 and T2 are kept.
        Der[c] = 3 * (r * r * (B[1][c] - B[0][c]) + 2 * r * s * (B[2][c] - B[1][c]) + s * s * (B[3][c] - B[2][c])) / h;
    }
}

/* The segment holding parameter t and the share of its span. */
int SegOf(const UserHCEditStruct *HC, double t, double *s)
{
    const int m = NumSegs(HC);
    int i = 0;
    // A parameter on a joint goes to the later segment, with share 0. The last segment is never
    // passed, so the end of the domain gets share 1 there.
    while (i + 1 < m && t >= SegEnd(HC, i))
        i++;
    *s = std::clamp((t - SegStart(HC, i)) / (SegEnd(HC, i) - SegStart(HC, i)), 0.0, 1.0);
    return i;
}

/* The parameter of the curve's point nearest (x, y) and its distance:    */
/* samples of every segment, then golden-section search about the best.   */
double NearestParam(const UserHCEditStruct *HC, double x, double y, double *t)
{
    const int N = 64;
    double Best = HUGE_VAL, BestT = DomainMin(HC);
    auto Dist = [&](int i, double s) {
        double P[2], D[2];
        SegEval(HC, i, s, P, D);
        return std::hypot(P[0] - x, P[1] - y);
    };
    for (int i = 0; i < NumSegs(HC); i++)
        for (int k = 0; k <= N; k++) {
            const double d = Dist(i, k / double(N));
            // The strict comparison keeps the earliest of equally near samples.
            if (d < Best) {
                Best = d;
                BestT = SegStart(HC, i) + k / double(N) * (SegEnd(HC, i) - SegStart(HC, i));
            }
        }
    double s;
    const int i = SegOf(HC, BestT, &s);
    // The bracket reaches one sample step to either side of the best sample but stays inside its
    // segment.
    double Lo = std::max(0.0, s - 1.0 / N), Hi = std::min(1.0, s + 1.0 / N);
    // The bracket is cut at its thirds and loses one of them in each pass, so 60 passes leave
    // about 3e-11 of its width.
    for (int It = 0; It < 60; It++) {
        const double m1 = Lo + (Hi - Lo) / 3, m2 = Hi - (Hi - Lo) / 3;
        if (Dist(i, m1) < Dist(i, m2))
            Hi = m2;
        else
            Lo = m1;
    }
    const double sb = (Lo + Hi) / 2, d = Dist(i, sb);
    // The refined point replaces the sample when it is nearer, so the search cannot worsen the
    // result.
    if (d < Best) {
        Best = d;
        BestT = SegStart(HC, i) + sb * (SegEnd(HC, i) - SegStart(HC, i));
    }
    *t = BestT;
    return Best;
}

/* The position of element Handle (0 point, 1 incoming, 2 outgoing) of Q. */
void HandlePos(const HCPt &Q, int Handle, double H[2])
{
    // The incoming handle lies behind the point, against T1, and the outgoing one ahead of it
    // along T2. UserHCEditMoveCtl inverts these formulas, so the two must change together.
    for (int c = 0; c < 2; c++)
        H[c] = Handle == 0   ? Q.P[c]
               : Handle == 1 ? Q.P[c] - USER_HC_TAN_SCALE * Q.T1[c]
                             : Q.P[c] + USER_HC_TAN_SCALE * Q.T2[c];
}

/* Whether point i shows handle Handle: the ends of an open chain have    */
/* only their inner tangent.                                                */
bool HasHandle(const UserHCEditStruct *HC, int i, int Handle)
{
    if (Handle == 0 || HC->Periodic)
        return true;
    return Handle == 1 ? i > 0 : i + 1 < static_cast<int>(HC->Pts.size());
}

/* The nearest point or handle to (x, y): its point, handle and distance. */
double NearestElement(const UserHCEditStruct *HC, double x, double y, int *Idx, int *Handle)
{
    // With no points the index stays -1 and the distance HUGE_VAL; callers test the index for
    // this.
    double Best = HUGE_VAL;
    *Idx = -1;
    *Handle = 0;
    for (int i = 0; i < static_cast<int>(HC->Pts.size()); i++)
        for (int h = 0; h < 3; h++) {
            if (!HasHandle(HC, i, h))
                continue;
            double H[2];
            HandlePos(HC->Pts[i], h, H);
            const double d = std::hypot(H[0] - x, H[1] - y);
            // On a tie the first element wins. The point is tried before its handles, so a zero
            // tangent, whose handle sits on the point, yields the point.
            if (d < Best) {
                Best = d;
                *Idx = i;
                *Handle = h;
            }
        }
    return Best;
}

/* Appends the Hermite points of a polynomial Bezier piece over [a, b],    */
/* halving it until each half's cubic Hermite segment lies within Tol of it */
/* (exact for orders up to four). The first point of a piece merges with   */
/* the last one appended.                                                   */
void AppendPiece(const CagdCrvStruct *Bzr, double a, double b, double Tol, int Depth, std::vector<HCPt> &Out)
{
    const int k = Bzr->Order, n = CAGD_NUM_OF_PT_COORD(Bzr->PType);
    // A coordinate that the curve lacks reads as 0, so a curve with x alone lies on the x axis.
    auto Coord = [&](int c, int i) { return c < n ? Bzr->Points[c + 1][i] : 0.0; };
    HCPt S = {}, E = {};
    for (int c = 0; c < 2; c++) {
        S.P[c] = Coord(c, 0);
        E.P[c] = Coord(c, k - 1);
        // The end derivative of a Bezier piece of order k, brought to the span [a, b]. For k = 4
        // and a span of 2, a first control leg of 2 gives a tangent of 3 * 2 / 2 = 3.
        S.T2[c] = k > 1 ? (k - 1) * (Coord(c, 1) - Coord(c, 0)) / (b - a) : 0.0;
        E.T1[c] = k > 1 ? (k - 1) * (Coord(c, k - 1) - Coord(c, k - 2)) / (b - a) : 0.0;
    }
    S.u = a;
    E.u = b;
    // Up to order four the end points and end tangents fix the polynomial, so no test is needed.
    // The depth limit ends the halving even when Tol is never reached.
    if (k > 4 && Depth < 30) {
        /* The Hermite segment against the piece at inner samples. */
        UserHCEditStruct Seg;
        S.T1[0] = S.T2[0];
        S.T1[1] = S.T2[1];
        E.T2[0] = E.T1[0];
        E.T2[1] = E.T1[1];
        Seg.Pts = {S, E};
        double Worst = 0;
        // Both curves are compared at the same parameter, not at their nearest points. The piece
        // runs over 0 to 1 while its span is [a, b], hence the plain share j / 16 for both.
        for (int j = 1; j < 16; j++) {
            double P[2], D[2], Q[CAGD_MAX_PT_SIZE];
            SegEval(&Seg, 0, j / 16.0, P, D);
            CagdCrvEvalToData(Bzr, j / 16.0, Q);
            Worst = std::max(Worst, std::hypot(P[0] - Q[1], P[1] - (n > 1 ? Q[2] : 0.0)));
        }
        if (Worst > Tol) {
            CagdCrvStruct *Halves = BzrCrvSubdivAtParam(Bzr, 0.5);
            if (Halves != nullptr && Halves->Pnext != nullptr) {
                // The first half must go in before the second, since each piece continues from the
                // last point in Out.
                AppendPiece(Halves, a, (a + b) / 2, Tol, Depth + 1, Out);
                AppendPiece(Halves->Pnext, (a + b) / 2, b, Tol, Depth + 1, Out);
                CagdCrvFreeList(Halves);
                return;
            }
            // Without two halves the piece is appended whole, although it misses the tolerance.
            CagdCrvFreeList(Halves);
        }
    }
    // The very first piece brings its own start point. A later one starts where the last point
    // already lies and just sets that point's outgoing tangent, so a corner between two pieces
    // keeps both its tangents.
    if (Out.empty()) {
        S.T1[0] = S.T2[0];
        S.T1[1] = S.T2[1];
        Out.push_back(S);
    } else
        std::copy(S.T2, S.T2 + 2, Out.back().T2);
    // The end point's outgoing tangent is provisional: the next piece overwrites it, and at the
    // end of the chain it stays equal to the incoming one.
    E.T2[0] = E.T1[0];
    E.T2[1] = E.T1[1];
    Out.push_back(E);
}

/* C1 where the two tangents agree (relative to their size). */
void SetContinuities(std::vector<HCPt> &Pts)
{
    for (HCPt &Q : Pts) {
        const double Size = std::max(std::hypot(Q.T1[0], Q.T1[1]), std::hypot(Q.T2[0], Q.T2[1]));
        // Tangents of length 5 may differ by 5e-10; two zero tangents count as C1.
        Q.Cont = std::hypot(Q.T1[0] - Q.T2[0], Q.T1[1] - Q.T2[1]) <= 1e-10 * std::max(Size, 1e-300) ? 1 : 0;
    }
}

} // namespace

// Builds an editor from a curve, which is left unchanged. Returns null for a rational curve, an
// order below 2, a type other than Bezier or B-spline, a Tol that is not positive, or a failed
// conversion. The caller releases the result with UserHCEditDelete.
UserHCEditStruct *UserHCEditFromCurve(const CagdCrvStruct *Crv, CagdRType Tol)
{
    if (Crv == nullptr || !(Tol > 0.0) || CAGD_IS_RATIONAL_PT(Crv->PType) || Crv->Order < 2 ||
        (Crv->GType != CAGD_CBEZIER_TYPE && Crv->GType != CAGD_CBSPLINE_TYPE))
        return nullptr;
    CagdCrvStruct *Open = Crv->GType == CAGD_CBSPLINE_TYPE ? CagdCnvrtBsp2OpenCrv(Crv) : CagdCrvCopy(Crv);
    if (Open == nullptr)
        return nullptr;
    /* The pieces and their spans: one per non-empty knot span. */
    std::vector<double> Breaks;
    if (Open->GType == CAGD_CBSPLINE_TYPE) {
        // The domain runs from knot Order - 1 to knot Length, and repeated knots add no break.
        // Order 4 with knots 0 0 0 0 1 1 2 2 2 2 has Length 6 and gives the breaks 0, 1, 2, hence
        // two pieces.
        for (int i = Open->Order - 1; i <= Open->Length; i++)
            if (Breaks.empty() || Open->KnotVector[i] > Breaks.back())
                Breaks.push_back(Open->KnotVector[i]);
    } else
        Breaks = {0.0, 1.0};
    CagdCrvStruct *Pieces = Open->GType == CAGD_CBSPLINE_TYPE ? CagdCnvrtBsp2BzrCrv(Open) : CagdCrvCopy(Open);
    CagdCrvFree(Open);
    auto *HC = new UserHCEditStruct;
    int j = 0;
    // Piece j belongs to the span from break j to break j + 1, so the two lists advance together.
    for (const CagdCrvStruct *P = Pieces; P != nullptr && j + 1 < static_cast<int>(Breaks.size()); P = P->Pnext, j++)
        AppendPiece(P, Breaks[j], Breaks[j + 1], Tol, 0, HC->Pts);
    CagdCrvFreeList(Pieces);
    if (HC->Pts.size() < 2) {
        delete HC;
        return nullptr;
    }
    /* A periodic input closes the chain at its first point, over the span */
    /* of its last segment.                                                 */
    if (HC->Pts.size() > 3 && Crv->Periodic) {
        // The last point repeats the first one, so it is dropped after handing over its incoming
        // tangent and its span. More than three points are asked for so that three remain, the
        // least a periodic chain may have.
        HCPt Last = HC->Pts.back();
        HC->Pts.pop_back();
        HC->ClosingSpan = Last.u - HC->Pts.back().u;
        std::copy(Last.T1, Last.T1 + 2, HC->Pts.front().T1);
        HC->Periodic = true;
    } else
        HC->ClosingSpan = (HC->Pts.back().u - HC->Pts.front().u) / (HC->Pts.size() - 1);
    // This has to follow the closing, which may change the first point's incoming tangent.
    SetContinuities(HC->Pts);
    return HC;
}

void UserHCEditDelete(UserHCEditStruct *HC)
{
    delete HC;
}

// Closing needs three points and adds a segment from the last point to the first; opening drops
// that segment and leaves the points alone. Returns false when the chain is too short.
CagdBType UserHCEditSetPeriodic(UserHCEditStruct *HC, CagdBType Periodic)
{
    if (HC == nullptr || (Periodic && HC->Pts.size() < 3))
        return false;
    if (static_cast<bool>(Periodic) != HC->Periodic) {
        HC->Periodic = Periodic;
        // The closing segment gets the mean span of the others: points at 0, 1 and 4 give 2, so
        // the domain ends at 6.
        if (Periodic)
            HC->ClosingSpan = (HC->Pts.back().u - HC->Pts.front().u) / (HC->Pts.size() - 1);
    }
    return true;
}

CagdBType UserHCEditIsPeriodic(const UserHCEditStruct *HC)
{
    return HC != nullptr && HC->Periodic;
}

int UserHCEditNumCtlpts(const UserHCEditStruct *HC)
{
    return HC == nullptr ? 0 : static_cast<int>(HC->Pts.size());
}

CagdCrvStruct *UserHCEditGetCrvRepresentation(const UserHCEditStruct *HC, CagdBType UnitDomain)
{
    if (HC == nullptr)
        return nullptr;
    // Neighbouring segments share an end point, so each one adds three control points to the
    // first.
    const int m = NumSegs(HC), Len = 3 * m + 1;
    CagdCrvStruct *Crv = BspCrvNew(Len, 4, CAGD_PT_E2_TYPE);
    if (Crv == nullptr)
        return nullptr;
    const double Min = DomainMin(HC), Max = DomainMax(HC);
    auto Map = [&](double u) { return UnitDomain ? (u - Min) / (Max - Min) : u; };
    // A shared point is written twice, as the end of one segment and the start of the next, with
    // the same position both times.
    for (int i = 0; i < m; i++) {
        double B[4][2];
        SegBezier(HC, i, B);
        for (int q = 0; q < 4; q++)
            for (int c = 0; c < 2; c++)
                Crv->Points[c + 1][3 * i + q] = B[q][c];
    }
    /* Knots: the ends four times, each inner point's parameter three times. */
    double *KV = Crv->KnotVector;
    // The triple inner knots make each span exactly the Bezier segment written above. Two segments
    // give 7 control points and 11 knots: four at the start, three at the joint, four at the end.
    for (int q = 0; q < 4; q++)
        KV[q] = Map(Min);
    for (int i = 1; i < m; i++)
        for (int q = 0; q < 3; q++)
            KV[4 + 3 * (i - 1) + q] = Map(SegStart(HC, i));
    for (int q = 0; q < 4; q++)
        KV[Len + q] = Map(Max);
    return Crv;
}

// Data is handed back as the last argument of each call of Func. A null Func turns the drawing
// off.
void UserHCEditSetDrawCtlptFunc(UserHCEditStruct *HC, UserHCEditDrawCtlptFuncType Func, void *Data)
{
    if (HC == nullptr)
        return;
    HC->DrawFunc = Func;
    HC->DrawData = Data;
}

void UserHCEditDrawCtlpts(const UserHCEditStruct *HC, CagdBType DrawTans)
{
    if (HC == nullptr || HC->DrawFunc == nullptr)
        return;
    const int n = static_cast<int>(HC->Pts.size());
    for (int i = 0; i < n; i++) {
        const HCPt &Q = HC->Pts[i];
        // The callback gets the stored tangents, not the handle positions, and null for a tangent
        // that is not wanted or that an open end does not have.
        HC->DrawFunc(i, n, Q.P, DrawTans && HasHandle(HC, i, 1) ? Q.T1 : nullptr,
                     DrawTans && HasHandle(HC, i, 2) ? Q.T2 : nullptr, HC->DrawData);
    }
}

// One drag takes several calls: mode 0 grabs the element nearest the old position, mode 1 moves it
// to the new one, and modes 2 and 3 let it go. The grab is kept in the editor in between, so mode
// 1 returns false without an earlier mode 0.
CagdBType UserHCEditMoveCtl(UserHCEditStruct *HC, CagdRType OldX, CagdRType OldY, CagdRType NewX, CagdRType NewY,
                            int Mode, CagdRType *MinDist)
{
    if (HC == nullptr)
        return false;
    switch (Mode) {
    case 0: {
        // There is no distance limit here; a caller that wants one can look at MinDist, which the
        // other modes leave unset.
        const double d = NearestElement(HC, OldX, OldY, &HC->GrabIdx, &HC->GrabHandle);
        if (MinDist != nullptr)
            *MinDist = d;
        return HC->GrabIdx >= 0;
    }
    case 1: {
        if (HC->GrabIdx < 0 || HC->GrabIdx >= static_cast<int>(HC->Pts.size()))
            return false;
        HCPt &Q = HC->Pts[HC->GrabIdx];
        const double New[2] = {NewX, NewY};
        // A moved point takes its handles along, since the tangents are stored relative to it. A
        // moved handle is turned back into a tangent by undoing HandlePos.
        for (int c = 0; c < 2; c++)
            if (HC->GrabHandle == 0)
                Q.P[c] = New[c];
            else if (HC->GrabHandle == 1)
                Q.T1[c] = (Q.P[c] - New[c]) / USER_HC_TAN_SCALE;
            else
                Q.T2[c] = (New[c] - Q.P[c]) / USER_HC_TAN_SCALE;
        // At a C1 point the tangent on the other side follows the one that was moved, which keeps
        // the two equal.
        if (Q.Cont == 1 && HC->GrabHandle == 1)
            std::copy(Q.T1, Q.T1 + 2, Q.T2);
        else if (Q.Cont == 1 && HC->GrabHandle == 2)
            std::copy(Q.T2, Q.T2 + 2, Q.T1);
        return true;
    }
    case 2:
    case 3: HC->GrabIdx = -1; return true;
    default: return false;
    }
}

// Removes the point nearest (x, y) at whatever distance; handles are not considered. An open chain
// keeps at least two points and a periodic one three.
CagdBType UserHCEditDeleteCtlpt(UserHCEditStruct *HC, CagdRType x, CagdRType y)
{
    if (HC == nullptr || HC->Pts.size() <= (HC->Periodic ? 3u : 2u))
        return false;
    int Idx = -1;
    double Best = HUGE_VAL;
    for (int i = 0; i < static_cast<int>(HC->Pts.size()); i++) {
        const double d = std::hypot(HC->Pts[i].P[0] - x, HC->Pts[i].P[1] - y);
        if (d < Best) {
            Best = d;
            Idx = i;
        }
    }
    /* The closing segment keeps its length when the last point goes. */
    if (HC->Periodic && Idx == static_cast<int>(HC->Pts.size()) - 1)
        HC->ClosingSpan += HC->Pts[Idx].u - HC->Pts[Idx - 1].u;
    else if (HC->Periodic && Idx == 0)
        HC->ClosingSpan += HC->Pts[1].u - HC->Pts[0].u;
    // The spans are read before this, while the point still exists. Points at 0, 1, 3, 4 with a
    // closing span of 1 have period 5; without the last point the span becomes 2 and the period
    // stays 5.
    HC->Pts.erase(HC->Pts.begin() + Idx);
    HC->GrabIdx = -1;
    return true;
}

CagdBType UserHCEditIsNearCtlPt(const UserHCEditStruct *HC, CagdRType *x, CagdRType *y, int *Index, int *Handle,
                                CagdRType MaxDist)
{
    if (HC == nullptr || x == nullptr || y == nullptr)
        return false;
    int Idx, H;
    // The index test matters for an infinite MaxDist, which an empty search would also satisfy. On
    // failure x and y keep their values; on success they snap to the element.
    if (!(NearestElement(HC, *x, *y, &Idx, &H) <= MaxDist) || Idx < 0)
        return false;
    double Pos[2];
    HandlePos(HC->Pts[Idx], H, Pos);
    *x = Pos[0];
    *y = Pos[1];
    if (Index != nullptr)
        *Index = Idx;
    if (Handle != nullptr)
        *Handle = H;
    return true;
}

CagdBType UserHCEditSetCtlPtCont(UserHCEditStruct *HC, int Index, int Cont)
{
    if (HC == nullptr || Index < 0 || Index >= static_cast<int>(HC->Pts.size()) || (Cont != 0 && Cont != 1))
        return false;
    HCPt &Q = HC->Pts[Index];
    // C0 leaves the tangents as they are and lets the handles move apart. C1 sets both to their
    // mean: (2, 0) and (0, 2) become (1, 1).
    Q.Cont = Cont;
    if (Cont == 1)
        for (int c = 0; c < 2; c++)
            Q.T1[c] = Q.T2[c] = (Q.T1[c] + Q.T2[c]) / 2.0;
    return true;
}

int UserHCEditGetCtlPtCont(const UserHCEditStruct *HC, int Index)
{
    return HC == nullptr || Index < 0 || Index >= static_cast<int>(HC->Pts.size()) ? -1 : HC->Pts[Index].Cont;
}

CagdBType UserHCEditIsNearCrv(const UserHCEditStruct *HC, CagdRType x, CagdRType y, CagdRType *t, CagdRType Dist,
                              CagdBType UnitDomain)
{
    if (HC == nullptr || t == nullptr)
        return false;
    double u;
    // The parameter is written just when the curve is within Dist.
    if (!(NearestParam(HC, x, y, &u) <= Dist))
        return false;
    *t = UnitDomain ? (u - DomainMin(HC)) / (DomainMax(HC) - DomainMin(HC)) : u;
    return true;
}

// Adds a point on the curve at t and returns its index, or -1 when it would fall on an existing
// point. The position (x, y) counts when t lies outside the domain or is NaN; then the nearest
// curve point is taken.
int UserHCEditInsertCtlpt(UserHCEditStruct *HC, CagdRType x, CagdRType y, CagdRType t)
{
    if (HC == nullptr)
        return -1;
    if (!(t >= DomainMin(HC) && t <= DomainMax(HC)))
        NearestParam(HC, x, y, &t);
    double s;
    const int i = SegOf(HC, t, &s);
    const double h = SegEnd(HC, i) - SegStart(HC, i);
    // A point this close to a segment's end would leave a segment of almost no span, and SegEval
    // divides by the span.
    if (s * h <= 1e-12 * h || (1 - s) * h <= 1e-12 * h)
        return -1;
    HCPt Q = {};
    // Position and derivative at the split describe the same cubic on both sides. As tangents are
    // per unit of the parameter, the neighbours need no rescaling and the curve keeps its shape.
    SegEval(HC, i, s, Q.P, Q.T2);
    std::copy(Q.T2, Q.T2 + 2, Q.T1);
    Q.u = SegStart(HC, i) + s * h;
    Q.Cont = 1;
    /* The closing segment's share after the new point moves to its end. */
    if (HC->Periodic && i == static_cast<int>(HC->Pts.size()) - 1)
        HC->ClosingSpan = (1 - s) * h;
    // In the closing segment i + 1 is the end of the list, so the new point becomes the last one.
    // A last u of 3 with span 2, split at 0.25, gives a point at 3.5 and a span of 1.5.
    HC->Pts.insert(HC->Pts.begin() + i + 1, Q);
    HC->GrabIdx = -1;
    return i + 1;
}
