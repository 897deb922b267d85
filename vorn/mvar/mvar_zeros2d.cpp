/* Surfaces of zeros of one constraint in three unknowns: boxes (in Bezier
 * form) that the coefficient hulls do not exclude are halved down to cells
 * of the step's size; each cell is cut into six tetrahedra whose sign changes give
 * triangles, and every vertex is projected onto the zero set by Newton's
 * method (the least-norm step along the gradient). */
#include <algorithm>
#include <array>
#include <cmath>

#include "mvar/mvar_internal.h"
#include "mvar/mvar_zero_internal.h"
#include "vorn/lib_errors.h"
#include "vorn/mvar_lib.h"
#include "vorn/vrn_base.h"

namespace vrn_mvar {

namespace {

/* The six tetrahedra around the diagonal 0-7 of a cube whose corner c is */
/* at (c & 1, c & 2, c & 4).                                                */
constexpr int CubeTets[6][4] = {{0, 1, 3, 7}, {0, 3, 2, 7}, {0, 2, 6, 7}, {0, 6, 4, 7}, {0, 4, 5, 7}, {0, 5, 1, 7}};

using Triangle = std::array<Point, 3>;

/* Moves t onto F = 0 inside the domain; false when Newton fails. */
bool ProjectOnZero(const ZeroField &F, const ZeroInput &In, Point &t)
{
    const int n = In.Dim;
    std::vector<double> G(n);
    for (int Iter = 0; Iter < 50; Iter++) {
        const double v = F.Gradient(t.data(), G.data());
        double GG = 0.0;
        for (double g : G)
            GG += g * g;
        if (!std::isfinite(v) || !(GG > 0.0))
            return false;
        double Step = 0.0;
        for (int d = 0; d < n; d++) {
            const double dx = -v * G[d] / GG;
            t[d] = std::clamp(t[d] + dx, In.Lo[d], In.Hi[d]);
            Step = std::max(Step, std::fabs(dx));
        }
        if (std::fabs(v) < In.NumTol && Step < In.NumTol)
            break;
    }
    return std::fabs(F.Value(t.data())) < In.NumTol;
}

/* The triangles of a cell from the values at its corners: the corner     */
/* coefficients of the equality's Bezier form.                              */
void MarchCell(const BzrBox &B, const std::vector<double> &F, const std::vector<double> &W, const BzrLayout &L,
               std::vector<Triangle> &Out)
{
    Point Corner[8];
    double f[8];
    for (int c = 0; c < 8; c++) {
        int Idx = 0;
        for (int d = 0; d < 3; d++) {
            const bool Hi = (c >> d) & 1;
            Corner[c].push_back(Hi ? B.Hi[d] : B.Lo[d]);
            Idx += Hi ? (L.Len[d] - 1) * L.Stride[d] : 0;
        }
        f[c] = W.empty() ? F[Idx] : F[Idx] / W[Idx];
    }
    const auto Cross = [&](int a, int b) {
        const double s = f[a] / (f[a] - f[b]);
        Point p(3);
        for (int d = 0; d < 3; d++)
            p[d] = Corner[a][d] + s * (Corner[b][d] - Corner[a][d]);
        return p;
    };
    for (const auto &T : CubeTets) {
        /* Zero counts as positive, so every crossing edge changes sign.   */
        std::vector<int> Pos, Neg;
        for (int k : T)
            (f[k] >= 0.0 ? Pos : Neg).push_back(k);
        if (Pos.empty() || Neg.empty())
            continue;
        if (Pos.size() == 2) {
            const Point a = Cross(Pos[0], Neg[0]), b = Cross(Pos[0], Neg[1]), c = Cross(Pos[1], Neg[1]),
                        d = Cross(Pos[1], Neg[0]);
            Out.push_back({a, b, c});
            Out.push_back({a, c, d});
            continue;
        }
        const std::vector<int> &One = Pos.size() == 1 ? Pos : Neg, &Rest = Pos.size() == 1 ? Neg : Pos;
        Out.push_back({Cross(One[0], Rest[0]), Cross(One[0], Rest[1]), Cross(One[0], Rest[2])});
    }
}

} // namespace

} // namespace vrn_mvar

MvarZeroSolutionStruct *MvarMVsZeros2D(const MvarZeroPrblmStruct *Problem)
{
    using namespace vrn_mvar;
    ZeroInput In;
    if (!ReadZeroProblem(Problem, 2, In))
        return nullptr;
    if (In.Dim != 3) {
        VornFatalError("Zero solver: surfaces of zeros are traced in three unknowns (one equality) only.\n");
        return nullptr;
    }
    if (!(In.Step > 0.0)) {
        MvarFatalError(LIB_ERR_PARAM_OUT_DOMAIN);
        return nullptr;
    }
    std::vector<ZeroField> Fields;
    Fields.reserve(In.MVs.size());
    size_t EqIdx = 0;
    for (size_t i = 0; i < In.MVs.size(); i++) {
        Fields.emplace_back(In.MVs[i]);
        if (Fields.back().MV() == nullptr)
            return nullptr;
        if (In.Types[i] == MVAR_CNSTRNT_ZERO)
            EqIdx = i;
    }
    const ZeroField *Eq = &Fields[EqIdx];
    std::vector<BzrLayout> Lay;
    std::vector<BzrBox> Stack;
    if (!BzrRootBoxes(Fields, In, Lay, Stack))
        return nullptr;
    std::vector<Triangle> Trs;
    long Boxes = 0;
    bool Stopped = false;
    while (!Stack.empty()) {
        BzrBox B = std::move(Stack.back());
        Stack.pop_back();
        if (++Boxes > MVAR_ZERO_MAX_BOXES) {
            Stopped = true;
            break;
        }
        if (BzrExcluded(B, In))
            continue;
        int Dir = 0;
        for (int d = 1; d < 3; d++)
            if (B.Hi[d] - B.Lo[d] > B.Hi[Dir] - B.Lo[Dir])
                Dir = d;
        if (B.Hi[Dir] - B.Lo[Dir] <= In.Step) {
            MarchCell(B, B.F[EqIdx], B.W[EqIdx], Lay[EqIdx], Trs);
            continue;
        }
        BzrBox First, Second;
        BzrHalve(B, Lay, Dir, First, Second);
        Stack.push_back(std::move(Second));
        Stack.push_back(std::move(First));
    }
    if (Stopped)
        VornFatalErrorPrintf("Zero solver: stopped after %d boxes; the triangles found so far are returned (raise "
                             "the step).\n",
                             MVAR_ZERO_MAX_BOXES);
    const auto Admissible = [&](const Point &t) {
        for (size_t i = 0; i < Fields.size(); i++)
            if (In.Types[i] != MVAR_CNSTRNT_ZERO &&
                !(Fields[i].Value(t.data()) * (In.Types[i] == MVAR_CNSTRNT_POSITIVE ? 1.0 : -1.0) > -In.NumTol))
                return false;
        return true;
    };
    MvarTriangleStruct *Head = nullptr, **Tail = &Head;
    for (Triangle &T : Trs) {
        bool Ok = true;
        for (Point &v : T)
            Ok = Ok && ProjectOnZero(*Eq, In, v) && Admissible(v);
        if (!Ok)
            continue;
        *Tail = static_cast<MvarTriangleStruct *>(VornMalloc(sizeof(MvarTriangleStruct)));
        (*Tail)->Pnext = nullptr;
        (*Tail)->Attr = nullptr;
        (*Tail)->Dim = 3;
        for (int k = 0; k < 3; k++) {
            (*Tail)->Vrtcs[k] = static_cast<CagdRType *>(VornMalloc(sizeof(CagdRType) * 3));
            std::copy(T[k].begin(), T[k].end(), (*Tail)->Vrtcs[k]);
        }
        Tail = &(*Tail)->Pnext;
    }
    MvarZeroSolutionStruct *Sol = static_cast<MvarZeroSolutionStruct *>(VornMalloc(sizeof(MvarZeroSolutionStruct)));
    Sol->Kind = MVAR_ZER_SLTN_TRIANGLES;
    Sol->Pts = nullptr;
    Sol->Polys = nullptr;
    Sol->Trs = Head;
    return Sol;
}
