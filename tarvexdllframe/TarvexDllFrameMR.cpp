/* The multi-resolution editors' shared pieces: knot hierarchies, support
 * levels and spans, least-norm weights, support keys, picking aids and the
 * undo list. */
#include "TarvexDllFrameMR.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "vorn/attribut.h"
#include "vorn/bsp_lib.h"
#include "vorn/cagd_lib.h"
#include "vorn/ip_obj.h"
#include "vorn/mat_lib.h"

namespace {

/* The scene-node link of an object, never kept in a copy. */
constexpr int VRN_MDLR_DLL_NODE_ATTR = 443;
constexpr int VRN_MDLR_DLL_MAX_UNDO = 11;

/* A periodic level's wrap-around knots from its own domain knots: each   */
/* end repeats the other end's spacing, shifted by the period, so that its */
/* basis functions are periodic and its spline space nests in the finer.   */
void WrapPeriodic(double *t, int n, int k)
{
    // Len is the count of distinct points. With k = 3 and n = 6 it is 4 and the domain is t[2] to
    // t[6], so t[7] = t[3] + Period, t[8] = t[4] + Period, t[1] = t[5] - Period and t[0] = t[4] -
    // Period.
    const int Len = n - (k - 1);
    const double Period = t[n] - t[k - 1];
    for (int l = n + 1; l <= n + k - 1; l++)
        t[l] = t[l - Len] + Period;
    // Runs downwards because, when Len is smaller than k - 1, a later step reads a knot that an
    // earlier one has just written.
    for (int e = k - 2; e >= 0; e--)
        t[e] = t[e + Len] - Period;
}

int ClampIndex(int i, int q)
{
    // The upper bound is applied first and the lower one last, so an empty vector (q = 0) still
    // gives 0 rather than -1.
    i = std::min(i, q - 1);
    return i <= 0 ? 0 : i;
}

} // namespace

VrnMdlrDllMRDirStruct VrnMdlrDllMRDirNew(int Length, int Order, int Periodic, const double *KV)
{
    VrnMdlrDllMRDirStruct D{Length, Order, Periodic ? 1 : 0, 1, 1, nullptr};
    // One level plus one for each doubling needed to reach Length: a Length of 10 passes 1, 2, 4
    // and 8, which gives 5. This is the room allocated; NumLevels may end up lower.
    for (int Doubling = 1; Doubling < Length; Doubling *= 2)
        D.MaxLevels++;
    D.Levels = static_cast<VrnMdlrDllMRLevelStruct *>(std::calloc(D.MaxLevels, sizeof(VrnMdlrDllMRLevelStruct)));
    // m is the fewest points a level may have: k for an open direction, k distinct plus k - 1
    // wrapped ones for a periodic direction.
    const int k = Order, m = D.Periodic ? 2 * k - 1 : k, Room = Length + Order;
    for (int i = 0; i < D.MaxLevels; i++)
        D.Levels[i].KnotVector = static_cast<double *>(std::calloc(Room, sizeof(double)));
    std::copy(KV, KV + Room, D.Levels[0].KnotVector);
    D.Levels[0].NumKnots = Room;
    D.NumLevels = D.MaxLevels;
    /* A spline of a single piece (or the fewest periodic points) is its   */
    /* own coarsest level.                                                  */
    if (Length <= m)
        D.NumLevels = 1;
    for (int i = 1; i < D.MaxLevels && D.NumLevels > 1; i++) {
        const double *Prev = D.Levels[i - 1].KnotVector;
        double *t = D.Levels[i].KnotVector;
        const int n = D.Levels[i - 1].NumKnots - k;
        int q = 0;
        for (int j = 0; j < k; j++)
            t[q++] = Prev[j];
        // The first and last k knots are kept as they are and only those between are thinned. For
        // an open direction with k = 4 and 9 points, knots 5 and 7 of 4 to 8 stay, leaving 6
        // points; the next levels have 5 and then 4, which equals m, so there are 4 levels.
        for (int j = k; j < n; j++)
            if (j % 2 == 1)
                t[q++] = Prev[j];
        for (int j = n; j < n + k; j++)
            t[q++] = Prev[j];
        D.Levels[i].NumKnots = q;
        const int ni = q - k;
        if (ni <= m) {
            // A level that lands exactly on m is the last one; a level that falls below m is
            // dropped and the one before it becomes the coarsest.
            D.NumLevels = ni == m ? i + 1 : i;
            break;
        }
    }
    // Level 0 keeps the knots it was given. The coarser levels still carry its end knots, whose
    // spacing no longer matches their thinned interior.
    if (D.Periodic)
        for (int i = 1; i < D.NumLevels; i++)
            WrapPeriodic(D.Levels[i].KnotVector, D.Levels[i].NumKnots - k, k);
    return D;
}

void VrnMdlrDllMRDirFree(VrnMdlrDllMRDirStruct *D)
{
    if (D == nullptr || D->Levels == nullptr)
        return;
    // Goes by MaxLevels, since every level got a knot array, even those beyond NumLevels. Clearing
    // Levels afterwards makes a second call do nothing.
    for (int i = 0; i < D->MaxLevels; i++)
        std::free(D->Levels[i].KnotVector);
    std::free(D->Levels);
    D->Levels = nullptr;
    D->NumLevels = 0;
}

int VrnMdlrDllMRLevelLength(const VrnMdlrDllMRDirStruct *D, int L)
{
    return D->Levels[L].NumKnots - D->Order - (D->Periodic ? D->Order - 1 : 0);
}

void VrnMdlrDllMRLevelPos(const VrnMdlrDllMRDirStruct *D, double X, int *Lo, double *Frac, int *Hi)
{
    const int N = D->NumLevels;
    // With 5 levels, X = 0.6 gives p = 2.4, hence Lo 2, Frac 0.4 and Hi 3. X = 1 gives Lo 4 with
    // Frac 0, and Hi stays at 4 instead of running past the last level.
    const double p = std::clamp(X * (N - 1), 0.0, static_cast<double>(N - 1));
    *Lo = static_cast<int>(p);
    *Frac = p - *Lo;
    const int h = std::min(*Lo + 1, N - 1);
    *Hi = h <= 0 ? 0 : h;
}

void VrnMdlrDllMRSupportSpan(const VrnMdlrDllMRDirStruct *D, double X, double T, double *S, double *E)
{
    int Lo, Hi;
    double Frac;
    VrnMdlrDllMRLevelPos(D, X, &Lo, &Frac, &Hi);
    const int k = D->Order;
    // If T lies between knots i and i + 1, the k functions non-zero there start at knot i + 1 - k
    // at the earliest and end at knot i + k at the latest. For k = 4 and i = 5 that is knots 2 to
    // 9; near the ends the indices are clamped to the vector.
    auto Span = [&](int L, double *s, double *e) {
        const double *K = D->Levels[L].KnotVector;
        const int q = D->Levels[L].NumKnots;
        *s = K[ClampIndex(BspKnotLastIndexLE(K, q, T) + 1 - k, q)];
        *e = K[ClampIndex(BspKnotFirstIndexG(K, q, T) + k - 1, q)];
    };
    double sLo, eLo, sHi, eHi;
    Span(Lo, &sLo, &eLo);
    Span(Hi, &sHi, &eHi);
    *S = (1 - Frac) * sLo + Frac * sHi;
    *E = (1 - Frac) * eLo + Frac * eHi;
}

bool VrnMdlrDllMRWeights(const double *KV, int Order, int Length, int Periodic, double T, int *First, double *W)
{
    if (BspCrvCoxDeBoorBasis(KV, Order, Length, Periodic, T, First, W) == nullptr)
        return false;
    // Dividing the basis values by their sum of squares makes the weighted sum of the basis equal
    // 1, so moving point j by W[j] times a vector moves the spline at T by exactly that vector.
    // Basis values 0.5 and 0.5 give S = 0.5 and weights 1 and 1.
    double S = 0.0;
    for (int j = 0; j < Order; j++)
        S += W[j] * W[j];
    for (int j = 0; j < Order; j++)
        W[j] /= S;
    return S > 0.0;
}

bool VrnMdlrDllMRStepSupport(int *Support, bool Up, int Modifiers)
{
    const int Step = (Modifiers & 2) != 0 ? 10 : 1;
    // Only a value already at the limit in the key's direction is refused; a step that would
    // overshoot is cut short, so 95 goes up by 10 to 100 and still counts as a change.
    if (Up ? *Support >= 100 : *Support <= 1)
        return false;
    *Support = std::clamp(*Support + (Up ? Step : -Step), 1, 100);
    return true;
}

double VrnMdlrDllMRPickThreshold(const VrnMdlrMouseEventStruct *E)
{
    // The small addend keeps the quotient finite for a view of scale 0.
    return 0.025 / (MatScaleFactorMatrix(E->ViewMat) + 1e-5);
}

void VrnMdlrDllUndoPush(VrnMdlrFuncInfoClass *FI, IPObjectStruct *Obj)
{
    if (FI->NumArgObjs >= VRN_MDLR_DLL_MAX_UNDO) {
        IPFreeObject(FI->ArgObjs[0]);
        std::memmove(FI->ArgObjs, FI->ArgObjs + 1, sizeof(IPObjectStruct *) * (FI->NumArgObjs - 1));
        FI->NumArgObjs--;
    }
    if (FI->NumArgObjs >= FI->MaxArgObjs) {
        const int Max = std::max(2 * FI->MaxArgObjs, VRN_MDLR_DLL_MAX_UNDO);
        auto *Grown = static_cast<IPObjectStruct **>(std::realloc(FI->ArgObjs, sizeof(IPObjectStruct *) * Max));
        // The old array is still valid after a failed realloc, so the list stays usable; Obj is
        // freed because this function already owns it.
        if (Grown == nullptr) {
            IPFreeObject(Obj);
            return;
        }
        FI->ArgObjs = Grown;
        FI->MaxArgObjs = Max;
    }
    FI->ArgObjs[FI->NumArgObjs++] = Obj;
}

IPObjectStruct *VrnMdlrDllUndoPop(VrnMdlrFuncInfoClass *FI)
{
    if (FI->NumArgObjs <= 0) {
        TarvexMdlrDllStatusPrintf(FI, 0, "Undo list is empty.");
        return nullptr;
    }
    IPObjectStruct *Obj = FI->ArgObjs[--FI->NumArgObjs];
    // The slot is cleared so that the list keeps no pointer to an object the caller now owns.
    FI->ArgObjs[FI->NumArgObjs] = nullptr;
    AttrIDFreeObjectAttribute(Obj, VRN_MDLR_DLL_NODE_ATTR);
    return Obj;
}
