/* Minimal cover of a circle by arcs: exact for one arc per member (greedy
 * furthest reach from each arc over the least covered point), greedy by
 * uncovered length for members that are unions of arcs. */
#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "vorn/misc_lib.h"

namespace {

/* An arc of the circle [0, Period): Start in [0, Period), Len in [0, Period]. */
struct ArcStruct {
    double Start, Len;
    int Member;
};

double Wrap(double x, double Period)
{
    double r = std::fmod(x, Period);
    return r < 0 ? r + Period : r;
}

/* Whether the arc covers the point x of the circle. */
bool ArcCovers(const ArcStruct &a, double x, double Period)
{
    return Wrap(x - a.Start, Period) <= a.Len;
}

/* Cut points of all arcs, sorted and unique, on [0, Period). */
std::vector<double> CutPoints(const std::vector<ArcStruct> &Arcs, double Period)
{
    std::vector<double> Cuts;
    for (const ArcStruct &a : Arcs) {
        Cuts.push_back(a.Start);
        if (a.Len < Period)
            Cuts.push_back(Wrap(a.Start + a.Len, Period));
    }
    std::sort(Cuts.begin(), Cuts.end());
    Cuts.erase(std::unique(Cuts.begin(), Cuts.end()), Cuts.end());
    if (Cuts.empty())
        Cuts.push_back(0);
    return Cuts;
}

/* The elementary pieces between consecutive cut points: mid point, length. */
struct PieceStruct {
    double Mid, Len;
};

std::vector<PieceStruct> Pieces(const std::vector<ArcStruct> &Arcs, double Period)
{
    std::vector<double> Cuts = CutPoints(Arcs, Period);
    std::vector<PieceStruct> r;
    for (std::size_t i = 0; i < Cuts.size(); i++) {
        double a = Cuts[i], b = i + 1 < Cuts.size() ? Cuts[i + 1] : Cuts[0] + Period;
        if (b > a)
            r.push_back({Wrap((a + b) / 2, Period), b - a});
    }
    return r;
}

/* Greedy over arcs from the start arc First: each step takes, among arcs   */
/* covering the reached point, the one reaching furthest, until the         */
/* coverage closes on First's start. Empty when it gets stuck.             */
std::vector<int> ChainFrom(const std::vector<ArcStruct> &Arcs, std::size_t First, double Period)
{
    const double s = Arcs[First].Start;
    std::vector<int> Chosen = {static_cast<int>(First)};
    double Reach = Arcs[First].Len;
    while (Reach < Period) {
        double Best = Reach;
        int BestArc = -1;
        for (std::size_t i = 0; i < Arcs.size(); i++) {
            /* The arc in coordinates relative to s, taken in the copy that */
            /* holds the reached point.                                       */
            double b = Wrap(Arcs[i].Start - s, Period);
            if (b > Reach)
                b -= Period;
            double End = b + Arcs[i].Len;
            if (End >= Reach && End > Best) {
                Best = End;
                BestArc = static_cast<int>(i);
            }
        }
        if (BestArc < 0)
            return {};
        Chosen.push_back(BestArc);
        Reach = Best;
    }
    return Chosen;
}

/* Every point of the circle is covered: the fewest arcs that do so. */
std::vector<int> FullCircleCover(const std::vector<ArcStruct> &Arcs, double Period)
{
    /* Some arc of any cover holds the least covered point: try just those. */
    std::vector<PieceStruct> P = Pieces(Arcs, Period);
    double x = P.front().Mid;
    std::size_t Depth = Arcs.size() + 1;
    for (const PieceStruct &p : P) {
        std::size_t d = 0;
        for (const ArcStruct &a : Arcs)
            d += ArcCovers(a, p.Mid, Period);
        if (d < Depth) {
            Depth = d;
            x = p.Mid;
        }
    }
    std::vector<int> Best;
    for (std::size_t i = 0; i < Arcs.size(); i++) {
        if (!ArcCovers(Arcs[i], x, Period))
            continue;
        std::vector<int> c = ChainFrom(Arcs, i, Period);
        if (!c.empty() && (Best.empty() || c.size() < Best.size()))
            Best = c;
    }
    return Best;
}

/* The circle has a point x no arc covers: cut it there and cover each      */
/* covered stretch from its left end by furthest reach (optimal on a line). */
std::vector<int> LineCover(const std::vector<ArcStruct> &Arcs, double Period, double x)
{
    struct Seg {
        double a, b;
        int Arc;
    };
    std::vector<Seg> Segs;
    for (std::size_t i = 0; i < Arcs.size(); i++) {
        double a = Wrap(Arcs[i].Start - x, Period);
        Segs.push_back({a, a + Arcs[i].Len, static_cast<int>(i)});
    }
    std::sort(Segs.begin(), Segs.end(), [](const Seg &l, const Seg &r) { return l.a < r.a; });
    std::vector<int> Chosen;
    std::size_t i = 0;
    while (i < Segs.size()) {
        /* A new stretch starts at Segs[i].a; arcs passed over reach no    */
        /* further than the one chosen among them.                         */
        double Reach = Segs[i].a;
        bool First = true;
        for (;;) {
            double Best = Reach;
            int BestArc = -1;
            for (; i < Segs.size() && Segs[i].a <= Reach; i++)
                if (Segs[i].b > Best || (First && BestArc < 0)) {
                    Best = Segs[i].b;
                    BestArc = Segs[i].Arc;
                }
            if (BestArc < 0)
                break;
            Chosen.push_back(BestArc);
            First = false;
            Reach = Best;
        }
    }
    return Chosen;
}

/* Members of unions: repeatedly the member with the most uncovered length, */
/* then members whose pieces the others cover are dropped, last pick first. */
std::vector<int> GreedyUnionCover(const std::vector<ArcStruct> &Arcs, double Period)
{
    std::vector<PieceStruct> P = Pieces(Arcs, Period);
    std::map<int, std::vector<std::size_t>> Holds; /* Member -> pieces. */
    for (std::size_t k = 0; k < P.size(); k++)
        for (const ArcStruct &a : Arcs)
            if (ArcCovers(a, P[k].Mid, Period)) {
                std::vector<std::size_t> &h = Holds[a.Member];
                if (h.empty() || h.back() != k)
                    h.push_back(k);
            }
    std::vector<bool> Covered(P.size(), false);
    std::vector<int> Chosen;
    for (;;) {
        double BestLen = 0;
        int Best = -1;
        for (const auto &[m, h] : Holds) {
            double l = 0;
            for (std::size_t k : h)
                l += Covered[k] ? 0 : P[k].Len;
            if (l > BestLen) {
                BestLen = l;
                Best = m;
            }
        }
        if (Best < 0)
            break;
        Chosen.push_back(Best);
        for (std::size_t k : Holds[Best])
            Covered[k] = true;
    }
    for (std::size_t c = Chosen.size(); c-- > 0;) {
        std::vector<int> Count(P.size(), 0);
        for (std::size_t o = 0; o < Chosen.size(); o++)
            if (o != c)
                for (std::size_t k : Holds[Chosen[o]])
                    Count[k]++;
        bool Redundant = true;
        for (std::size_t k : Holds[Chosen[c]])
            Redundant = Redundant && Count[k] > 0;
        if (Redundant)
            Chosen.erase(Chosen.begin() + static_cast<std::ptrdiff_t>(c));
    }
    return Chosen;
}

} // namespace

std::vector<int> VornRLFindCyclicCover(const std::vector<VornRLRangeStruct> &Ranges, VrnRType Tol)
{
    std::vector<VornRLRangeStruct> R;
    for (const VornRLRangeStruct &r : Ranges)
        if (std::isfinite(r.Min) && std::isfinite(r.Max))
            R.push_back(r);
    if (R.empty())
        return {};
    double Lo = R[0].Min, Hi = R[0].Min;
    for (const VornRLRangeStruct &r : R) {
        Lo = std::min({Lo, r.Min, r.Max});
        Hi = std::max({Hi, r.Min, r.Max});
    }
    const double Period = Hi - Lo, Grow = std::isfinite(Tol) && Tol > 0 ? Tol / 2 : 0;

    std::map<int, int> ArcsOf;
    std::vector<ArcStruct> Arcs;
    bool Full = false;
    int FullMember = 0;
    for (const VornRLRangeStruct &r : R) {
        double Len = r.Max >= r.Min ? r.Max - r.Min : Period - (r.Min - r.Max);
        ArcStruct a = {r.Min - Lo - Grow, Len + 2 * Grow, r.Index};
        if (!(Period > 0) || a.Len >= Period) {
            /* One member alone covers everything. */
            FullMember = Full ? std::min(FullMember, r.Index) : r.Index;
            Full = true;
            continue;
        }
        a.Start = Wrap(a.Start, Period);
        Arcs.push_back(a);
        ArcsOf[r.Index]++;
    }
    if (Full)
        return {FullMember};

    std::vector<int> Chosen;
    bool Unions = false;
    for (const auto &m : ArcsOf)
        Unions = Unions || m.second > 1;
    if (Unions)
        Chosen = GreedyUnionCover(Arcs, Period);
    else {
        double Gap = -1;
        for (const PieceStruct &p : Pieces(Arcs, Period)) {
            bool Any = false;
            for (const ArcStruct &a : Arcs)
                Any = Any || ArcCovers(a, p.Mid, Period);
            if (!Any) {
                Gap = p.Mid;
                break;
            }
        }
        std::vector<int> ArcIds = Gap < 0 ? FullCircleCover(Arcs, Period) : LineCover(Arcs, Period, Gap);
        for (int i : ArcIds)
            Chosen.push_back(Arcs[i].Member);
    }
    std::sort(Chosen.begin(), Chosen.end());
    Chosen.erase(std::unique(Chosen.begin(), Chosen.end()), Chosen.end());
    return Chosen;
}
