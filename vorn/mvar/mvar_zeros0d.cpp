/* Isolated zeros by subdivision: boxes of the domain carry the constraints
 * restricted to them; coefficient hulls exclude boxes, an interval Newton
 * test proves a single root, Newton's method polishes it. */
#include <algorithm>
#include <cmath>
#include <utility>

#include "mvar/mvar_internal.h"
#include "mvar/mvar_zero_apps.h"
#include "mvar/mvar_zero_internal.h"
#include "vorn/lib_errors.h"
#include "vorn/mvar_lib.h"
#include "vorn/vrn_base.h"

namespace vrn_mvar {

std::pair<double, double> CoefRange(const MvarMVStruct *MV)
{
    const int n = NumPts(MV);
    const bool Rat = CAGD_IS_RATIONAL_PT(MV->PType);
    double Lo = HUGE_VAL, Hi = -HUGE_VAL;
    for (int i = 0; i < n; i++) {
        const double v = Rat ? MV->Points[1][i] / MV->Points[0][i] : MV->Points[1][i];
        Lo = std::min(Lo, v);
        Hi = std::max(Hi, v);
    }
    return {Lo, Hi};
}

bool BoxExcluded(const ZeroBox &B, const ZeroInput &In)
{
    for (size_t i = 0; i < B.MVs.size(); i++) {
        const auto [Lo, Hi] = CoefRange(B.MVs[i].get());
        switch (In.Types[i]) {
        case MVAR_CNSTRNT_ZERO:
            if (Lo > 0.0 || Hi < 0.0)
                return true;
            break;
        case MVAR_CNSTRNT_POSITIVE:
            if (Hi <= 0.0)
                return true;
            break;
        case MVAR_CNSTRNT_NEGATIVE:
            if (Lo >= 0.0)
                return true;
            break;
        }
    }
    return false;
}

namespace {

enum class Krawczyk { Unknown, Unique, Empty };

/* Krawczyk's operator K = c - Y F(c) + (I - Y J(X)) (X - c) with Y the     */
/* inverse Jacobian at the centre c and J(X) the hulls of the partials: K   */
/* inside the box proves one simple root there, K apart from it none.      */
Krawczyk KrawczykTest(const ZeroBox &B, const ZeroInput &In, const std::vector<const ZeroField *> &Eq,
                      const std::vector<int> &EqIdx, Point &Centre)
{
    const int n = In.Dim;
    Centre.assign(n, 0.0);
    std::vector<double> r(n), Jc(n * n), Fc(n);
    for (int d = 0; d < n; d++) {
        Centre[d] = 0.5 * (B.Lo[d] + B.Hi[d]);
        r[d] = 0.5 * (B.Hi[d] - B.Lo[d]);
    }
    for (int i = 0; i < n; i++)
        Fc[i] = Eq[i]->Gradient(Centre.data(), &Jc[i * n]);
    /* Y column by column. */
    std::vector<double> Y(n * n), Col, e(n);
    for (int c = 0; c < n; c++) {
        std::fill(e.begin(), e.end(), 0.0);
        e[c] = 1.0;
        if (!SolveLinear(Jc, e, n, Col))
            return Krawczyk::Unknown;
        for (int rr = 0; rr < n; rr++)
            Y[rr * n + c] = Col[rr];
    }
    std::vector<double> JLo(n * n), JHi(n * n);
    for (int i = 0; i < n; i++)
        for (int d = 0; d < n; d++) {
            MVOwn D(MvarMVDerive(B.MVs[EqIdx[i]].get(), d));
            if (D == nullptr)
                return Krawczyk::Unknown;
            const auto [Lo, Hi] = CoefRange(D.get());
            JLo[i * n + d] = Lo;
            JHi[i * n + d] = Hi;
        }
    bool Inside = true;
    for (int i = 0; i < n; i++) {
        double YF = 0.0, Rad = 0.0;
        for (int k = 0; k < n; k++)
            YF += Y[i * n + k] * Fc[k];
        for (int j = 0; j < n; j++) {
            double Lo = i == j ? 1.0 : 0.0, Hi = Lo;
            for (int k = 0; k < n; k++) {
                const double a = -Y[i * n + k] * JLo[k * n + j], b = -Y[i * n + k] * JHi[k * n + j];
                Lo += std::min(a, b);
                Hi += std::max(a, b);
            }
            Rad += std::max(std::fabs(Lo), std::fabs(Hi)) * r[j];
        }
        const double KLo = Centre[i] - YF - Rad, KHi = Centre[i] - YF + Rad;
        if (!std::isfinite(KLo) || !std::isfinite(KHi))
            return Krawczyk::Unknown;
        if (KHi < B.Lo[i] || KLo > B.Hi[i])
            return Krawczyk::Empty;
        if (!(KLo > B.Lo[i] && KHi < B.Hi[i]))
            Inside = false;
    }
    return Inside ? Krawczyk::Unique : Krawczyk::Unknown;
}

bool SatisfiesInequalities(const std::vector<ZeroField> &Fields, const ZeroInput &In, const Point &t)
{
    for (size_t i = 0; i < Fields.size(); i++) {
        if (In.Types[i] == MVAR_CNSTRNT_ZERO)
            continue;
        const double v = Fields[i].Value(t.data()) * (In.Types[i] == MVAR_CNSTRNT_POSITIVE ? 1.0 : -1.0);
        if (!(v > -In.NumTol))
            return false;
    }
    return true;
}

} // namespace

bool HalveBox(const ZeroBox &B, int Dir, ZeroBox &First, ZeroBox &Second)
{
    const double t = 0.5 * (B.Lo[Dir] + B.Hi[Dir]);
    First.Lo = Second.Lo = B.Lo;
    First.Hi = Second.Hi = B.Hi;
    First.Hi[Dir] = Second.Lo[Dir] = t;
    First.Depth = Second.Depth = B.Depth + 1;
    for (const MVOwn &MV : B.MVs) {
        MvarMVStruct *Halves = MvarMVSubdivAtParam(MV.get(), t, Dir);
        if (Halves == nullptr || Halves->Pnext == nullptr) {
            MvarMVFreeList(Halves);
            return false;
        }
        MvarMVStruct *Back = Halves->Pnext;
        Halves->Pnext = nullptr;
        First.MVs.emplace_back(Halves);
        Second.MVs.emplace_back(Back);
    }
    return true;
}

std::vector<Point> SolveZeros0D(const ZeroInput &In, bool *Stopped)
{
    *Stopped = false;
    const int n = In.Dim;
    std::vector<ZeroField> Fields;
    Fields.reserve(In.MVs.size());
    std::vector<const ZeroField *> Eq;
    std::vector<int> EqIdx;
    ZeroBox Root;
    Root.Lo = In.Lo;
    Root.Hi = In.Hi;
    for (size_t i = 0; i < In.MVs.size(); i++) {
        Fields.emplace_back(In.MVs[i]);
        if (Fields.back().MV() == nullptr)
            return {};
        Root.MVs.emplace_back(MvarMVCopy(Fields.back().MV()));
    }
    /* The first n equalities make the square system; the others only     */
    /* exclude boxes and filter its roots.                                  */
    std::vector<const ZeroField *> Extra;
    for (size_t i = 0; i < In.MVs.size(); i++)
        if (In.Types[i] == MVAR_CNSTRNT_ZERO) {
            if (static_cast<int>(Eq.size()) < n) {
                Eq.push_back(&Fields[i]);
                EqIdx.push_back(static_cast<int>(i));
            } else
                Extra.push_back(&Fields[i]);
        }
    const auto OnExtra = [&](const Point &t) {
        return std::all_of(Extra.begin(), Extra.end(),
                           [&](const ZeroField *F) { return std::fabs(F->Value(t.data())) < In.NumTol; });
    };

    /* Proven roots are isolated; a root found only in a box of SubdivTol   */
    /* (multiple, or on a seam) may be found again in the boxes around it.  */
    struct Found {
        Point t;
        bool Proven;
    };
    std::vector<Found> Roots;
    std::vector<ZeroBox> Stack;
    Stack.push_back(std::move(Root));
    long Boxes = 0;
    while (!Stack.empty()) {
        ZeroBox B = std::move(Stack.back());
        Stack.pop_back();
        if (++Boxes > MVAR_ZERO_MAX_BOXES || B.Depth > MVAR_ZERO_MAX_DEPTH) {
            *Stopped = true;
            break;
        }
        if (BoxExcluded(B, In))
            continue;
        Point t;
        const Krawczyk K = KrawczykTest(B, In, Eq, EqIdx, t);
        if (K == Krawczyk::Empty)
            continue;
        int Dir = 0;
        for (int d = 1; d < n; d++)
            if (B.Hi[d] - B.Lo[d] > B.Hi[Dir] - B.Lo[Dir])
                Dir = d;
        const bool Small = B.Hi[Dir] - B.Lo[Dir] < In.SubdivTol;
        if (K == Krawczyk::Unique || Small) {
            /* A proven root stays in its box; a small box's may lie on its */
            /* rim, found from both sides and merged below.                  */
            const double Slack = K == Krawczyk::Unique ? 0.0 : In.SubdivTol;
            if (NewtonPolish(Eq, In, Slack, t) && SatisfiesInequalities(Fields, In, t) && OnExtra(t)) {
                bool In0 = true;
                for (int d = 0; d < n; d++)
                    In0 = In0 && t[d] >= B.Lo[d] - Slack && t[d] <= B.Hi[d] + Slack;
                if (In0)
                    Roots.push_back({t, K == Krawczyk::Unique});
            }
            continue;
        }
        ZeroBox First, Second;
        if (!HalveBox(B, Dir, First, Second))
            return {};
        Stack.push_back(std::move(Second));
        Stack.push_back(std::move(First));
    }

    std::sort(Roots.begin(), Roots.end(), [](const Found &a, const Found &b) { return LexLess(a.t, b.t); });
    std::vector<Found> Kept;
    for (const Found &R : Roots) {
        bool Dup = false;
        for (Found &K : Kept)
            if (DistInf(K.t, R.t) < ((K.Proven && R.Proven) ? 10.0 * In.NumTol : In.SubdivTol)) {
                /* A proven root stands for the unproven ones around it. */
                if (R.Proven && !K.Proven)
                    K = R;
                Dup = true;
                break;
            }
        if (!Dup)
            Kept.push_back(R);
    }
    const double Tol = 10.0 * In.NumTol;
    std::sort(Kept.begin(), Kept.end(), [Tol](const Found &a, const Found &b) { return LexLess(a.t, b.t, Tol); });
    std::vector<Point> Out;
    for (const Found &K : Kept)
        Out.push_back(K.t);
    return Out;
}

} // namespace vrn_mvar

MvarPtStruct *MvarMVsZeros0D(const MvarZeroPrblmStruct *Problem)
{
    std::vector<vrn_mvar::Point> Roots;
    if (Problem == nullptr || Problem->MVs == nullptr || Problem->NumOfMVs < 1) {
        MvarFatalError(LIB_ERR_NULL_ARGUMENT);
        return nullptr;
    }
    const std::vector<const MvarMVStruct *> MVs(Problem->MVs, Problem->MVs + Problem->NumOfMVs);
    std::vector<MvarConstraintType> Types;
    if (Problem->Constraints != nullptr)
        Types.assign(Problem->Constraints, Problem->Constraints + Problem->NumOfMVs);
    if (!vrn_mvar::SolvePoints(MVs, Types, Problem->SubdivTol, Problem->NumericTol, Roots))
        return nullptr;
    return vrn_mvar::PtsOf(Roots);
}
