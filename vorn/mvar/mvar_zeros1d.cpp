/* Curves of zeros: every curve starts at a point where it leaves the
 * admissible region (a face of the domain or the zero set of an
 * inequality), found by the 0-D solver on that boundary, or, when it is
 * closed, at a point where it crosses a face between the boxes of the loop
 * search (LoopSeeds). It is traced by predictor steps along the tangent
 * and Newton corrections in the plane normal to it, and ends on the
 * boundary it reaches or where it closes. */
#include <algorithm>
#include <cmath>
#include <functional>

#include "mvar/mvar_internal.h"
#include "mvar/mvar_zero_internal.h"
#include "vorn/lib_errors.h"
#include "vorn/mvar_lib.h"
#include "vorn/vrn_base.h"

namespace vrn_mvar {

namespace {

/* Determinant of an n x n row-major matrix by elimination. */
double Det(std::vector<double> A, int n)
{
    double D = 1.0;
    for (int c = 0; c < n; c++) {
        int Piv = c;
        for (int r = c + 1; r < n; r++)
            if (std::fabs(A[r * n + c]) > std::fabs(A[Piv * n + c]))
                Piv = r;
        if (A[Piv * n + c] == 0.0)
            return 0.0;
        if (Piv != c) {
            for (int k = 0; k < n; k++)
                std::swap(A[c * n + k], A[Piv * n + k]);
            D = -D;
        }
        D *= A[c * n + c];
        for (int r = c + 1; r < n; r++) {
            const double f = A[r * n + c] / A[c * n + c];
            for (int k = c; k < n; k++)
                A[r * n + k] -= f * A[c * n + k];
        }
    }
    return D;
}

} // namespace

bool CurveTangent(const double *J, int n, double *T)
{
    const int m = n - 1;
    std::vector<double> Minor(m * m);
    double Len = 0.0;
    for (int j = 0; j < n; j++) {
        for (int i = 0; i < m; i++)
            for (int k = 0, c = 0; k < n; k++)
                if (k != j)
                    Minor[i * m + c++] = J[i * n + k];
        T[j] = ((j % 2) ? -1.0 : 1.0) * (m > 0 ? Det(Minor, m) : 1.0);
        Len += T[j] * T[j];
    }
    Len = std::sqrt(Len);
    if (!(Len > 0.0) || !std::isfinite(Len))
        return false;
    for (int j = 0; j < n; j++)
        T[j] /= Len;
    return true;
}

namespace {

/* The unit tangent of the zero curve of the n - 1 equalities at t. */
bool Tangent(const std::vector<const ZeroField *> &Eq, int n, const Point &t, Point &T)
{
    std::vector<double> J((n - 1) * n);
    for (int i = 0; i < n - 1; i++)
        Eq[i]->Gradient(t.data(), &J[i * n]);
    T.assign(n, 0.0);
    return CurveTangent(J.data(), n, T.data());
}

class Tracer {
public:
    Tracer(const ZeroInput &In) : In(In), n(In.Dim)
    {
        Fields.reserve(In.MVs.size());
        for (const MvarMVStruct *MV : In.MVs)
            Fields.emplace_back(MV);
        for (size_t i = 0; i < In.MVs.size(); i++)
            if (In.Types[i] == MVAR_CNSTRNT_ZERO)
                Eq.push_back(&Fields[i]);
    }
    bool Ok() const
    {
        for (const ZeroField &F : Fields)
            if (F.MV() == nullptr)
                return false;
        return true;
    }
    std::vector<std::vector<Point>> Run(bool *Stopped);

private:
    const ZeroInput &In;
    const int n;
    std::vector<ZeroField> Fields;
    std::vector<const ZeroField *> Eq;
    long Budget = 0;

    std::vector<Point> BoundarySeeds(bool *Stopped) const;
    bool Admissible(const Point &t) const;
    bool ExitPoint(const Point &From, const Point &To, Point &Out) const;
    bool Step(const Point &x, const Point &T, double h, Point &y, bool &Exit) const;
    std::vector<Point> Trace(const Point &Start, bool FromBoundary, bool Backwards, bool *Stopped);
};

bool Tracer::Admissible(const Point &t) const
{
    for (int d = 0; d < n; d++)
        if (t[d] < In.Lo[d] || t[d] > In.Hi[d])
            return false;
    for (size_t i = 0; i < Fields.size(); i++)
        if (In.Types[i] != MVAR_CNSTRNT_ZERO &&
            Fields[i].Value(t.data()) * (In.Types[i] == MVAR_CNSTRNT_POSITIVE ? 1.0 : -1.0) < 0.0)
            return false;
    return true;
}

/* The curve's points on the faces of the domain and on the zero sets of   */
/* the inequalities.                                                        */
std::vector<Point> Tracer::BoundarySeeds(bool *Stopped) const
{
    std::vector<Point> Seeds;
    for (int d = 0; d < n; d++)
        for (int End = 0; End < 2; End++) {
            const double v = End ? In.Hi[d] : In.Lo[d];
            std::vector<MVOwn> Face;
            ZeroInput Sub;
            bool Degenerate = false;
            for (size_t i = 0; i < In.MVs.size() && !Degenerate; i++) {
                Face.emplace_back(MvarMVFromMV(In.MVs[i], v, d));
                /* A constraint that vanishes on the face makes no points. */
                Degenerate = Face.back() == nullptr || IdenticallyZero(Face.back().get());
                Sub.MVs.push_back(Face.back().get());
            }
            if (Degenerate)
                continue;
            Sub.Types = In.Types;
            Sub.SubdivTol = In.SubdivTol;
            Sub.NumTol = In.NumTol;
            Sub.Dim = n - 1;
            for (int k = 0; k < n; k++)
                if (k != d) {
                    Sub.Lo.push_back(In.Lo[k]);
                    Sub.Hi.push_back(In.Hi[k]);
                }
            bool S = false;
            for (Point p : SolveZeros0D(Sub, &S)) {
                p.insert(p.begin() + d, v);
                Seeds.push_back(p);
            }
            *Stopped = *Stopped || S;
        }
    for (size_t k = 0; k < In.MVs.size(); k++) {
        if (In.Types[k] == MVAR_CNSTRNT_ZERO)
            continue;
        ZeroInput Sub = In;
        Sub.Types[k] = MVAR_CNSTRNT_ZERO;
        bool S = false;
        for (const Point &p : SolveZeros0D(Sub, &S))
            Seeds.push_back(p);
        *Stopped = *Stopped || S;
    }
    /* Corners are found on two faces. */
    std::vector<Point> Out;
    for (const Point &p : Seeds)
        if (std::none_of(Out.begin(), Out.end(), [&](const Point &q) { return DistInf(p, q) < In.SubdivTol; }))
            Out.push_back(p);
    return Out;
}

/* Where the segment From -> To (From admissible, To not) leaves the       */
/* admissible region, on the curve.                                         */
bool Tracer::ExitPoint(const Point &From, const Point &To, Point &Out) const
{
    double Lambda = 1.0;
    int Face = -1;
    for (int d = 0; d < n; d++) {
        const double Bound = To[d] < In.Lo[d] ? In.Lo[d] : To[d] > In.Hi[d] ? In.Hi[d] : To[d];
        if (Bound != To[d]) {
            const double l = (Bound - From[d]) / (To[d] - From[d]);
            if (l < Lambda) {
                Lambda = l;
                Face = d;
            }
        }
    }
    Out = From;
    for (int d = 0; d < n; d++)
        Out[d] += Lambda * (To[d] - From[d]);
    if (Face >= 0) {
        Point Normal(n, 0.0), Through = Out;
        Normal[Face] = 1.0;
        Through[Face] = Out[Face] = To[Face] < In.Lo[Face] ? In.Lo[Face] : In.Hi[Face];
        if (NewtonPolish(Eq, In, 0.0, Out, {Normal.data(), Through.data()}) && Admissible(Out))
            return true;
        Out = From;
        for (int d = 0; d < n; d++)
            Out[d] += Lambda * (To[d] - From[d]);
    }
    /* An inequality turned: its zero set is the missing equation. */
    for (size_t k = 0; k < Fields.size(); k++) {
        if (In.Types[k] == MVAR_CNSTRNT_ZERO)
            continue;
        std::vector<const ZeroField *> Eq2 = Eq;
        Eq2.push_back(&Fields[k]);
        Point p = Out;
        if (NewtonPolish(Eq2, In, 0.0, p) && DistInf(p, From) <= 2.0 * DistInf(From, To) + In.NumTol) {
            Out = p;
            return true;
        }
    }
    return false;
}

/* One predictor-corrector step of length h from x along T into y; Exit   */
/* when y is where the curve leaves the admissible region.                 */
bool Tracer::Step(const Point &x, const Point &T, double h, Point &y, bool &Exit) const
{
    Point Pred(n);
    for (int d = 0; d < n; d++)
        Pred[d] = x[d] + h * T[d];
    Exit = false;
    y = Pred;
    bool Inside = true;
    for (int d = 0; d < n; d++)
        Inside = Inside && Pred[d] >= In.Lo[d] && Pred[d] <= In.Hi[d];
    if (Inside && NewtonPolish(Eq, In, 0.0, y, {T.data(), Pred.data()}) && DistInf(x, y) < 2.0 * h) {
        if (Admissible(y))
            return true;
        Exit = true;
        return ExitPoint(x, y, y);
    }
    if (Inside)
        return false;
    Exit = true;
    return ExitPoint(x, Pred, y);
}

std::vector<Point> Tracer::Trace(const Point &Start, bool FromBoundary, bool Backwards, bool *Stopped)
{
    std::vector<Point> Pl = {Start};
    Point x = Start, T, Prev;
    if (!Tangent(Eq, n, x, T))
        return Pl;
    if (Backwards)
        for (double &c : T)
            c = -c;
    /* Leave a boundary point into the region. */
    if (FromBoundary) {
        Point y;
        bool Exit = false;
        if (!Step(x, T, In.Step, y, Exit) || Exit)
            for (double &c : T)
                c = -c;
    }
    Prev = T;
    double h = In.Step;
    for (;;) {
        if (++Budget > 4 * MVAR_ZERO_MAX_BOXES) {
            *Stopped = true;
            return Pl;
        }
        if (!Tangent(Eq, n, x, T))
            return Pl;
        double Dot = 0.0;
        for (int d = 0; d < n; d++)
            Dot += T[d] * Prev[d];
        if (Dot < 0.0)
            for (double &c : T)
                c = -c;
        Point y;
        bool Exit = false;
        if (!Step(x, T, h, y, Exit)) {
            h *= 0.5;
            if (h < In.Step * 1e-4)
                return Pl;
            continue;
        }
        Pl.push_back(y);
        if (Exit)
            return Pl;
        /* Back at the start of a closed curve: close it. */
        double D = 0.0;
        for (int d = 0; d < n; d++)
            D += (y[d] - Start[d]) * (y[d] - Start[d]);
        if (!FromBoundary && Pl.size() > 3 && std::sqrt(D) < h) {
            Pl.push_back(Start);
            return Pl;
        }
        Prev = T;
        x = y;
        h = std::min(In.Step, 2.0 * h);
    }
}

std::vector<std::vector<Point>> Tracer::Run(bool *Stopped)
{
    std::vector<Point> Seeds = BoundarySeeds(Stopped);
    std::vector<bool> Used(Seeds.size(), false);
    std::vector<std::vector<Point>> Out;
    auto Near = [&](const Point &p, const std::vector<Point> &Pl) {
        for (const Point &q : Pl)
            if (DistInf(p, q) < std::max(1.5 * In.Step, In.SubdivTol))
                return true;
        return false;
    };
    for (size_t s = 0; s < Seeds.size(); s++) {
        if (Used[s])
            continue;
        Used[s] = true;
        std::vector<Point> Pl = Trace(Seeds[s], true, false, Stopped);
        /* The seed it ended at is taken; its end is that seed exactly. */
        for (size_t e = 0; e < Seeds.size(); e++)
            if (!Used[e] && Pl.size() > 1 && DistInf(Pl.back(), Seeds[e]) < std::max(In.Step, In.SubdivTol)) {
                Used[e] = true;
                Pl.back() = Seeds[e];
                break;
            }
        if (Pl.size() > 1)
            Out.push_back(std::move(Pl));
    }
    for (const Point &p : LoopSeeds(In, Fields, Stopped)) {
        if (!Admissible(p) ||
            std::any_of(Out.begin(), Out.end(), [&](const std::vector<Point> &Pl) { return Near(p, Pl); }))
            continue;
        std::vector<Point> Pl = Trace(p, false, false, Stopped);
        /* Not closed: a curve whose boundary points were missed (it only  */
        /* touches the boundary), traced the other way from the seed too.  */
        if (Pl.size() > 1 && Pl.back() != Pl.front()) {
            std::vector<Point> Back = Trace(p, false, true, Stopped);
            std::reverse(Back.begin(), Back.end());
            Back.insert(Back.end(), Pl.begin() + 1, Pl.end());
            Pl = std::move(Back);
        }
        if (Pl.size() > 1)
            Out.push_back(std::move(Pl));
    }
    for (auto &Pl : Out)
        if (LexLess(Pl.back(), Pl.front()))
            std::reverse(Pl.begin(), Pl.end());
    std::sort(Out.begin(), Out.end(), [](const auto &a, const auto &b) { return LexLess(a.front(), b.front(), 1e-9); });
    return Out;
}

} // namespace

} // namespace vrn_mvar

MvarPolylineStruct *MvarMVsZeros1D(const MvarZeroPrblmStruct *Problem)
{
    vrn_mvar::ZeroInput In;
    if (!vrn_mvar::ReadZeroProblem(Problem, 1, In))
        return nullptr;
    if (In.Dim < 2 || !(In.Step > 0.0)) {
        MvarFatalError(In.Dim < 2 ? LIB_ERR_WRONG_DIM : LIB_ERR_PARAM_OUT_DOMAIN);
        return nullptr;
    }
    vrn_mvar::Tracer T(In);
    if (!T.Ok())
        return nullptr;
    bool Stopped = false;
    const auto Curves = T.Run(&Stopped);
    if (Stopped)
        VornFatalErrorPrintf("Zero solver: stopped at its limit of %d boxes or steps; the curves found so far are "
                             "returned (raise the tolerances or the step).\n",
                             MVAR_ZERO_MAX_BOXES);
    MvarPolylineStruct *Head = nullptr, **Tail = &Head;
    for (const auto &Pl : Curves) {
        *Tail = static_cast<MvarPolylineStruct *>(VornMalloc(sizeof(MvarPolylineStruct)));
        (*Tail)->Pnext = nullptr;
        (*Tail)->Attr = nullptr;
        MvarPtStruct **PTail = &(*Tail)->Pl;
        *PTail = nullptr;
        for (const auto &p : Pl) {
            *PTail = MvarPtNew(In.Dim);
            std::copy(p.begin(), p.end(), (*PTail)->Pt);
            PTail = &(*PTail)->Pnext;
        }
        Tail = &(*Tail)->Pnext;
    }
    return Head;
}
