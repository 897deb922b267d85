/* The search for closed curves of zeros: boxes of the domain are halved
 * until each either holds no zero or holds no closed curve, and the points
 * where curves cross the faces between boxes start the tracer. A box holds
 * no closed curve when, with v the tangent at its centre, the tangent's
 * part along v keeps its sign throughout it: every curve in it then moves
 * strictly along v and leaves it. */
#include <algorithm>
#include <cmath>

#include "mvar/mvar_internal.h"
#include "mvar/mvar_zero_internal.h"
#include "vorn/mvar_lib.h"

namespace vrn_mvar {

namespace {

/* <T(x), v> is det M(x), M the gradients of the equalities over the row  */
/* v. M(x) is regular over all of B when the hulls of the partials keep   */
/* || I - M(c)^-1 M(B) || below one (row sums), c the centre; the        */
/* numerators serve for rational constraints, whose zeros and tangents    */
/* they share.                                                             */
bool LoopFree(const BzrBox &B, const std::vector<BzrLayout> &Lay, const std::vector<int> &EqIdx, int n)
{
    /* Per-thread room, as this runs for every box. */
    thread_local std::vector<double> Room;
    Room.resize(static_cast<size_t>(n) * (4 * n + 1));
    double *M = Room.data(), *Y = M + n * n, *MLo = Y + n * n, *MHi = MLo + n * n, *c = MHi + n * n;
    for (int d = 0; d < n; d++)
        c[d] = 0.5 * (B.Lo[d] + B.Hi[d]);
    for (int i = 0; i < n - 1; i++) {
        const std::vector<double> &F = B.F[EqIdx[i]];
        BzrGradient(F, Lay[EqIdx[i]], B, c, &M[i * n]);
        for (int d = 0; d < n; d++) {
            const auto [Lo, Hi] = BzrDerivRange(F, Lay[EqIdx[i]], d, B.Hi[d] - B.Lo[d]);
            MLo[i * n + d] = Lo;
            MHi[i * n + d] = Hi;
        }
    }
    double *v = &M[(n - 1) * n];
    if (!CurveTangent(M, n, v))
        return false;
    for (int d = 0; d < n; d++)
        MLo[(n - 1) * n + d] = MHi[(n - 1) * n + d] = v[d];
    if (!InvertInPlace(M, n, Y))
        return false;
    for (int i = 0; i < n; i++) {
        double Sum = 0.0;
        for (int j = 0; j < n; j++) {
            double Lo = i == j ? 1.0 : 0.0, Hi = Lo;
            for (int k = 0; k < n; k++) {
                const double a = -Y[i * n + k] * MLo[k * n + j], b = -Y[i * n + k] * MHi[k * n + j];
                Lo += std::min(a, b);
                Hi += std::max(a, b);
            }
            Sum += std::max(std::fabs(Lo), std::fabs(Hi));
        }
        if (!(Sum < 1.0))
            return false;
    }
    return true;
}

/* The constraints of B on its face where direction Dir is at its Lo (End */
/* 0) or Hi, in the n - 1 other directions (first fastest, as in B).      */
void FaceBox(const BzrBox &B, const std::vector<BzrLayout> &Lay, int Dir, int End, BzrBox &Face,
             std::vector<BzrLayout> &FaceLay)
{
    const int n = static_cast<int>(B.Lo.size());
    Face.Lo.clear();
    Face.Hi.clear();
    for (int d = 0; d < n; d++)
        if (d != Dir) {
            Face.Lo.push_back(B.Lo[d]);
            Face.Hi.push_back(B.Hi[d]);
        }
    Face.Depth = 0;
    Face.F.assign(B.F.size(), {});
    Face.W.assign(B.F.size(), {});
    FaceLay.assign(B.F.size(), BzrLayout());
    for (size_t i = 0; i < B.F.size(); i++) {
        const BzrLayout &L = Lay[i];
        BzrLayout &FL = FaceLay[i];
        for (int d = 0; d < n; d++)
            if (d != Dir) {
                FL.Len.push_back(L.Len[d]);
                FL.Stride.push_back(FL.Size);
                FL.Size *= L.Len[d];
            }
        FL.Noise = L.Noise;
        const int Len = L.Len[Dir], S = L.Stride[Dir], Layer = End ? Len - 1 : 0;
        for (int k = 0; k < L.Size; k++)
            if ((k / S) % Len == Layer) {
                Face.F[i].push_back(B.F[i][k]);
                if (!B.W[i].empty())
                    Face.W[i].push_back(B.W[i][k]);
            }
    }
}

/* The points of the curves of zeros on that face of B, appended to Seeds. */
void FaceSeeds(const ZeroInput &In, const ConstraintAt &At, const BzrBox &B, const std::vector<BzrLayout> &Lay, int Dir,
               int End, std::vector<Point> &Seeds, bool *Stopped)
{
    const int n = In.Dim;
    const double Value = End ? B.Hi[Dir] : B.Lo[Dir];
    ZeroInput Sub;
    Sub.Types = In.Types;
    Sub.SubdivTol = In.SubdivTol;
    Sub.NumTol = In.NumTol;
    Sub.Dim = n - 1;
    for (int d = 0; d < n; d++)
        if (d != Dir) {
            Sub.Lo.push_back(In.Lo[d]);
            Sub.Hi.push_back(In.Hi[d]);
        }
    const ConstraintAt OnFace = [&](int i, const double *t, double *Grad) {
        double x[MVAR_MAX_DIM], G[MVAR_MAX_DIM];
        for (int d = 0, k = 0; d < n; d++)
            x[d] = d == Dir ? Value : t[k++];
        const double f = At(i, x, Grad != nullptr ? G : nullptr);
        if (Grad != nullptr)
            for (int d = 0, k = 0; d < n; d++)
                if (d != Dir)
                    Grad[k++] = G[d];
        return f;
    };
    std::vector<BzrBox> Faces(1);
    std::vector<BzrLayout> FaceLay;
    FaceBox(B, Lay, Dir, End, Faces[0], FaceLay);
    bool S = false;
    for (Point p : SolveBoxes0D(Sub, OnFace, FaceLay, std::move(Faces), &S)) {
        p.insert(p.begin() + Dir, Value);
        Seeds.push_back(std::move(p));
    }
    *Stopped = *Stopped || S;
}

} // namespace

std::vector<Point> LoopSeeds(const ZeroInput &In, const std::vector<ZeroField> &Fields, bool *Stopped)
{
    const int n = In.Dim;
    std::vector<BzrLayout> Lay;
    std::vector<BzrBox> Stack;
    if (!BzrRootBoxes(Fields, In, Lay, Stack))
        return {};
    std::vector<int> EqIdx;
    for (size_t i = 0; i < In.Types.size(); i++)
        if (In.Types[i] == MVAR_CNSTRNT_ZERO)
            EqIdx.push_back(static_cast<int>(i));
    const ConstraintAt At = FieldsAt(Fields);
    std::vector<Point> Seeds;
    /* A closed curve over several knot cells crosses the faces between  */
    /* them: the lower faces of each cell inside the domain.              */
    for (const BzrBox &B : Stack)
        if (!BzrExcluded(B, Lay, In))
            for (int d = 0; d < n; d++)
                if (B.Lo[d] > In.Lo[d])
                    FaceSeeds(In, At, B, Lay, d, 0, Seeds, Stopped);
    long Boxes = 0;
    while (!Stack.empty()) {
        BzrBox B = std::move(Stack.back());
        Stack.pop_back();
        if (++Boxes > MVAR_ZERO_MAX_BOXES) {
            *Stopped = true;
            break;
        }
        if (!BzrClip(B, Lay, In) || LoopFree(B, Lay, EqIdx, n))
            continue;
        int Dir = 0;
        for (int d = 1; d < n; d++)
            if (B.Hi[d] - B.Lo[d] > B.Hi[Dir] - B.Lo[Dir])
                Dir = d;
        /* A closed curve inside a box this small is below the resolution. */
        if (B.Hi[Dir] - B.Lo[Dir] < In.SubdivTol)
            continue;
        BzrBox First, Second;
        BzrHalve(B, Lay, Dir, First, Second);
        FaceSeeds(In, At, First, Lay, Dir, 1, Seeds, Stopped);
        Stack.push_back(std::move(Second));
        Stack.push_back(std::move(First));
    }
    return Seeds;
}

} // namespace vrn_mvar
