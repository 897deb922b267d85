/* The curve tiler's geometry: attributes, outline, placement and the
 * editing functions' parameter strings. */
#include "TarvexDllCurveTiler.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "vorn/attribut.h"
#include "vorn/bsp_lib.h"
#include "vorn/cagd_lib.h"
#include "vorn/geom_lib.h"
#include "vorn/ip_files.h"
#include "vorn/ip_obj.h"
#include "vorn/mat_lib.h"

namespace {

/* The digits right after the first Key of Text, or false. */
bool IntAfter(const char *&Text, char Key, int &Val)
{
    // Only the first Key counts, and a digit must follow it at once: "C-1" and "C 1" fail,
    // although strtol alone would accept the sign or the blank. On failure Text and Val keep their
    // values.
    const char *p = std::strchr(Text, Key);
    if (p == nullptr || !std::isdigit(static_cast<unsigned char>(p[1])))
        return false;
    char *End;
    Val = static_cast<int>(std::strtol(p + 1, &End, 10));
    // Moving Text past the digits lets calls be chained: after 'C' is read from "C0P1_C1P2", the
    // search for 'P' starts at "P1_C1P2".
    Text = End;
    return true;
}

} // namespace

// Reads with flattening off so that the file's list structure is kept, and puts the former setting
// back before any return. An object that is not a list is freed and null returned; a list passes
// to the caller.
IPObjectStruct *VrnMdlrCrvTilerReadTile(const char *File)
{
    const VrnBType Flatten = IPSetFlattenObjects(false);
    IPObjectStruct *Obj = IPGetDataFiles(&File, 1, false, false);
    IPSetFlattenObjects(Flatten);
    if (Obj != nullptr && !IP_IS_OLST_OBJ(Obj)) {
        IPFreeObject(Obj);
        return nullptr;
    }
    return Obj;
}

// Reads two curve ends from text such as "C0P1_C1P2": curve 0, point 1 and curve 1, point 2. With
// two curves that is Ok, while "C0P1_C2P2" is BadIndex and leaves the parsed numbers in Ref.
VrnMdlrCrvTilerVecParse VrnMdlrCrvTilerParseVec(const char *Text, int NumCrvs, VrnMdlrCrvTilerVecRefStruct &Ref)
{
    Ref = {-1, 0, -1, 0};
    const char *p = Text;
    // The second pair is searched from the underscore, so text left over from the first pair is
    // skipped: "C0P1C5_C1P2" still gives curve 1 as the second.
    if (p == nullptr || !IntAfter(p, 'C', Ref.Crv1) || !IntAfter(p, 'P', Ref.Pt1) ||
        (p = std::strchr(Text, '_')) == nullptr || !IntAfter(p, 'C', Ref.Crv2) || !IntAfter(p, 'P', Ref.Pt2)) {
        // A parse that failed halfway may have filled some fields, so all are reset.
        Ref = {-1, 0, -1, 0};
        return VrnMdlrCrvTilerVecParse::Unparsable;
    }
    auto Valid = [NumCrvs](int c, int Pt) { return c >= 0 && c < NumCrvs && (Pt == 1 || Pt == 2); };
    return Valid(Ref.Crv1, Ref.Pt1) && Valid(Ref.Crv2, Ref.Pt2) ? VrnMdlrCrvTilerVecParse::Ok
                                                                : VrnMdlrCrvTilerVecParse::BadIndex;
}

// Character i names the curve for place i; a missing, non-digit or out-of-range character falls
// back to i. For three curves "120" gives 1, 2, 0, and "1" gives 1, 1, 2, as repeats are kept.
// Every entry is a valid curve index, which the outline needs.
std::vector<int> VrnMdlrCrvTilerClosingOrder(const char *Text, int NumCrvs)
{
    std::vector<int> Order(NumCrvs);
    const size_t Len = Text == nullptr ? 0 : std::strlen(Text);
    for (int i = 0; i < NumCrvs; i++) {
        const int d = static_cast<size_t>(i) < Len ? Text[i] - '0' : -1;
        Order[i] = d >= 0 && d < NumCrvs ? d : i;
    }
    return Order;
}

// Evaluates at an end of the parameter domain and converts to E3, so planar and rational curves
// also yield plain x, y, z.
void VrnMdlrCrvTilerEndPoint(const CagdCrvStruct *Crv, bool AtEnd, VrnPtType Pt)
{
    CagdRType TMin, TMax, R[CAGD_MAX_PT_SIZE];
    CagdCrvDomain(Crv, &TMin, &TMax);
    CagdCrvEvalToData(Crv, AtEnd ? TMax : TMin, R);
    CagdCoerceToE3(Pt, R, -1, Crv->PType);
}

// Entry i of Start and End belongs to curve i of the chain, the indexing that the outline and
// FollowEdit depend on. A null chain gives empty lists.
VrnMdlrCrvTilerEndsStruct VrnMdlrCrvTilerRecordEnds(const CagdCrvStruct *Chain)
{
    VrnMdlrCrvTilerEndsStruct Ends;
    for (const CagdCrvStruct *C = Chain; C != nullptr; C = C->Pnext) {
        Ends.Start.emplace_back();
        Ends.End.emplace_back();
        VrnMdlrCrvTilerEndPoint(C, false, Ends.Start.back().data());
        VrnMdlrCrvTilerEndPoint(C, true, Ends.End.back().data());
    }
    return Ends;
}

// Returns new curves owned by the caller and leaves Chain unchanged. Closing appends every curve
// named in Order, reversed and shifted to begin where the last ended. For (0,0) to (1,0) to (1,1)
// with order 0, 1, curve 0 returns from (1,1) to (0,1) and curve 1 from there to (0,0): a closed
// square.
CagdCrvStruct *VrnMdlrCrvTilerOutline(const CagdCrvStruct *Chain, const VrnMdlrCrvTilerEndsStruct &Ends,
                                      const std::vector<int> &Order, VrnMdlrCrvTilerOutlineKind Kind)
{
    CagdCrvStruct *Out = CagdCrvCopyList(Chain);
    if (Out == nullptr || Kind == VrnMdlrCrvTilerOutlineKind::OpenTile)
        return Out;
    std::vector<const CagdCrvStruct *> Crvs;
    for (const CagdCrvStruct *C = Chain; C != nullptr; C = C->Pnext)
        Crvs.push_back(C);
    const int n = static_cast<int>(Crvs.size());
    CagdCrvStruct *Last = Out;
    while (Last->Pnext != nullptr)
        Last = Last->Pnext;
    VrnPtType E = {Ends.End[n - 1][0], Ends.End[n - 1][1], Ends.End[n - 1][2]};
    for (int i = 0; i < n; i++) {
        const int c = Order[i];
        CagdCrvStruct *Rev = CagdCrvReverse(Crvs[c]);
        // The reversed curve begins at the original's end point, so the shift is taken from that
        // end to E, the point reached so far.
        const VrnVecType T = {E[0] - Ends.End[c][0], E[1] - Ends.End[c][1], E[2] - Ends.End[c][2]};
        CagdCrvTransform(Rev, T, 1.0);
        VrnMdlrCrvTilerEndPoint(Rev, true, E);
        Last = Last->Pnext = Rev;
    }
    if (Kind != VrnMdlrCrvTilerOutlineKind::MergeCurves)
        return Out;
    // Each piece is cut from the chain before merging, and both inputs are freed once the merged
    // curve exists, so Next must be saved first.
    CagdCrvStruct *Merged = Out, *Rest = Out->Pnext;
    Merged->Pnext = nullptr;
    while (Rest != nullptr) {
        CagdCrvStruct *Next = Rest->Pnext;
        Rest->Pnext = nullptr;
        CagdCrvStruct *M = CagdMergeCrvCrv(Merged, Rest, 1);
        CagdCrvFree(Merged);
        CagdCrvFree(Rest);
        Merged = M;
        Rest = Next;
    }
    return Merged;
}

// A counts steps along V2 and B along V1; the skew slides rows in x or columns in y, never in z.
// With V1 = (2,0,0), V2 = (0,1,0), Skew 0.5 and SkewAxis 1, cell A = 1, B = 0 lands at (1, 1, 0),
// half a tile over.
void VrnMdlrCrvTilerCellTranslation(const VrnMdlrCrvTilerLatticeStruct &L, int A, int B, VrnVecType T)
{
    if (L.SkewAxis == 1) {
        T[0] = (B + A * L.Skew) * L.V1[0] + A * L.V2[0];
        T[1] = B * L.V1[1] + A * L.V2[1];
    } else {
        T[0] = B * L.V1[0] + A * L.V2[0];
        T[1] = B * L.V1[1] + (B * L.Skew + A) * L.V2[1];
    }
    T[2] = B * L.V1[2] + A * L.V2[2];
}

// Tries cells in square rings around the origin cell and returns a list of the moved copies, or
// null if none was kept. RingLimit is exclusive: 3 tries rings 0, 1 and 2.
IPObjectStruct *VrnMdlrCrvTilerPlace(const IPObjectStruct *Tile, const VrnMdlrCrvTilerLatticeStruct &L)
{
    constexpr double Eps = 1e-5;
    IPObjectStruct *Result = nullptr;
    bool Kept = false;
    for (int r = 0; r < L.RingLimit; r++) {
        bool KeptInRing = false;
        for (int a = -r; a <= r; a++)
            for (int b = -r; b <= r; b++) {
                // Cells inside the ring were tried in earlier rounds; ring 1 leaves 8 cells and
                // ring 2 leaves 16.
                if (std::abs(a) != r && std::abs(b) != r)
                    continue;
                VrnVecType T;
                VrnMdlrCrvTilerCellTranslation(L, a, b, T);
                VrnMatType Mat;
                MatGenMatTrans(T[0], T[1], T[2], Mat);
                IPObjectStruct *Copy = GMTransformObject(Tile, Mat);
                if (L.BoxOn) {
                    GMBBBoxStruct BBox;
                    GMBBComputeBboxObject(Copy, &BBox);
                    // A copy must lie wholly inside the box in x and y; z is not tested. Eps keeps
                    // tiles that touch the border from being lost to rounding.
                    if (!(L.BoxMin[0] - Eps <= BBox.Min[0] && L.BoxMin[1] - Eps <= BBox.Min[1] &&
                          BBox.Max[0] <= L.BoxMax[0] + Eps && BBox.Max[1] <= L.BoxMax[1] + Eps)) {
                        IPFreeObject(Copy);
                        continue;
                    }
                }
                if (Result == nullptr)
                    Result = IPGenLISTObject(nullptr);
                IPListObjectAppend(Result, Copy);
                KeptInRing = true;
            }
        // Once a tile was kept, the first empty ring ends the search. Before that, empty rings 0
        // to 10 are passed over, since the box may lie away from the origin, and an empty ring 11
        // gives up.
        if (!KeptInRing && (Kept || r > 10))
            break;
        Kept = Kept || KeptInRing;
    }
    return Result;
}

// Six zeros stand for no box at all.
bool VrnMdlrCrvTilerBoxOn(const VrnPtType BoxMin, const VrnPtType BoxMax)
{
    for (int i = 0; i < 3; i++)
        if (BoxMin[i] != 0.0 || BoxMax[i] != 0.0)
            return true;
    return false;
}

// A box that is off is valid; one that is on needs positive width and height. A box with only z
// set counts as on and is therefore invalid.
bool VrnMdlrCrvTilerBoxValid(const VrnPtType BoxMin, const VrnPtType BoxMax)
{
    return !VrnMdlrCrvTilerBoxOn(BoxMin, BoxMax) || (BoxMax[0] - BoxMin[0] > 0.0 && BoxMax[1] - BoxMin[1] > 0.0);
}

namespace {

void Real(std::ostringstream &S, double V)
{
    // The stream's default of six digits would visibly shift points and knots when the string is
    // read back.
    S.precision(16);
    S << V;
}

/* "LP", the count and the control points, as the host's list items are. */
void PointList(std::ostringstream &S, const CagdCrvStruct *Crv)
{
    const bool Rational = CAGD_IS_RATIONAL_PT(Crv->PType);
    const int d = CAGD_NUM_OF_PT_COORD(Crv->PType);
    S << "LP" << Crv->Length;
    for (int i = 0; i < Crv->Length; i++) {
        S << "," << (Rational ? "P" : "E") << d << " ";
        // Coordinate 0 is the weight and is written only for rational points, so a plain 3D point
        // gives "E3 x y z" and a rational one "P3 w x y z".
        for (int c = Rational ? 0 : 1; c <= d; c++) {
            if (c > (Rational ? 0 : 1))
                S << " ";
            Real(S, Crv->Points[c][i]);
        }
    }
    S << ";";
}

void KnotList(std::ostringstream &S, const CagdCrvStruct *Crv)
{
    // A curve without a knot vector gives "LN0;". Otherwise four points of order 4 give eight
    // knots.
    const int m = Crv->KnotVector == nullptr ? 0 : Crv->Length + Crv->Order;
    S << "LN" << m;
    for (int i = 0; i < m; i++) {
        S << ",";
        Real(S, Crv->KnotVector[i]);
    }
    S << ";";
}

} // namespace

// The fields are positional, so their order and number must match the function named after the F.
// Only EditCurve carries knots, and MREditCurve carries no points either.
std::string VrnMdlrCrvTilerParamString(VrnMdlrCrvTilerEditKind Kind, const char *Name, const CagdCrvStruct *Crv)
{
    std::ostringstream S;
    // The curve type is tested first, so the end condition is asked only of B-splines; other
    // curves get 0.
    const int o = Crv->Order, e = Crv->GType == CAGD_CBSPLINE_TYPE && BspCrvHasOpenEC(Crv) ? 1 : 0;
    switch (Kind) {
    case VrnMdlrCrvTilerEditKind::Bspline:
        S << "FVRN_MDLR_CRV_BSPLINE;G\"" << Name << "\";";
        PointList(S, Crv);
        S << "I" << o << ";E" << e << ";X2,0,1,1,1, 1;";
        break;
    case VrnMdlrCrvTilerEditKind::EditCurve:
        S << "FVRN_MDLR_CRV_EDIT_CRV;G\"" << Name << "\";O\"\";I" << o << ";E" << e << ";B0;";
        KnotList(S, Crv);
        PointList(S, Crv);
        S << "X2,1,1,1,1, 1;";
        break;
    case VrnMdlrCrvTilerEditKind::MREditCurve:
        S << "FVRN_MDLR_MR_CRV_EDIT;G\"" << Name << "\";O\"\";B0;B" << (CAGD_IS_RATIONAL_PT(Crv->PType) ? 1 : 0) << ";I"
          << o << ";E" << e << ";I50;X2,1,0,0,1, 1;";
        break;
    }
    return S.str();
}

// Keeps a chain joined after curve c was edited, with Ends holding the end points from before the
// edit. If the end of curve 1 of three moved by (0,1,0), curve 2 moves by the same, Moved is {2}
// and Edited gains 1 and 2.
std::vector<int> VrnMdlrCrvTilerFollowEdit(const std::vector<CagdCrvStruct *> &Crvs, int c,
                                           VrnMdlrCrvTilerEndsStruct &Ends, std::set<int> &Edited)
{
    const int n = static_cast<int>(Crvs.size());
    std::vector<int> Moved;
    if (c < 0 || c >= n || Ends.Start.size() != Crvs.size())
        return Moved;
    // Marked before the ends are compared, so an edit that changes only the interior still counts.
    Edited.insert(c);
    VrnPtType S, E;
    VrnMdlrCrvTilerEndPoint(Crvs[c], false, S);
    VrnMdlrCrvTilerEndPoint(Crvs[c], true, E);
    auto Same = [](const VrnPtType P, const std::array<double, 3> &Q) {
        return std::fabs(P[0] - Q[0]) < 1e-5 && std::fabs(P[1] - Q[1]) < 1e-5 && std::fabs(P[2] - Q[2]) < 1e-5;
    };
    const bool StartStays = Same(S, Ends.Start[c]);
    if (StartStays && Same(E, Ends.End[c]))
        return Moved;
    /* The side whose end moved follows: the later curves by the end's */
    /* move, else the earlier ones by the start's.                      */
    std::array<double, 3> &Was = StartStays ? Ends.End[c] : Ends.Start[c];
    const double *Now = StartStays ? E : S;
    const VrnVecType D = {Now[0] - Was[0], Now[1] - Was[1], Now[2] - Was[2]};
    for (int i = StartStays ? c + 1 : 0; i < (StartStays ? n : c); i++) {
        CagdCrvTransform(Crvs[i], D, 1.0);
        for (int k = 0; k < 3; k++) {
            Ends.Start[i][k] += D[k];
            Ends.End[i][k] += D[k];
        }
        Edited.insert(i);
        Moved.push_back(i);
    }
    // Was refers into Ends, so this records the new position as the base for the next edit. It
    // must come after D was taken from the old value.
    for (int k = 0; k < 3; k++)
        Was[k] += D[k];
    return Moved;
}

namespace {

// Storing and restoring both build the attribute name here, with k the position in the tile's
// list, so the names match.
std::string EditAttrName(int k)
{
    return "Edit_" + std::to_string(k);
}

} // namespace

// Attaches copies of the edited curves to the tiling, leaving the tile's own curves untouched.
// Positions past the list's end and members that are not curves are skipped.
void VrnMdlrCrvTilerStoreEdits(IPObjectStruct *Tiling, const IPObjectStruct *Tile, const std::set<int> &Edited)
{
    for (int k : Edited) {
        const IPObjectStruct *M = k < IPListObjectLength(Tile) ? IPListObjectGet(Tile, k) : nullptr;
        if (M == nullptr || !IP_IS_CRV_OBJ(M))
            continue;
        AttrSetObjectObjAttrib(Tiling, EditAttrName(k).c_str(),
                               IPGenCrvObject(M->ObjName != nullptr ? M->ObjName : "", CagdCrvCopy(M->U.Crvs), nullptr),
                               false);
    }
}

// Checks every position of the tile for a stored curve, so Edited need not be known beforehand and
// is filled from what is found.
void VrnMdlrCrvTilerRestoreEdits(IPObjectStruct *Tile, const IPObjectStruct *Tiling, std::set<int> &Edited)
{
    for (int k = 0; k < IPListObjectLength(Tile); k++) {
        const IPObjectStruct *A = AttrGetObjectObjAttrib(Tiling, EditAttrName(k).c_str());
        if (A == nullptr || !IP_IS_CRV_OBJ(A) || A->U.Crvs == nullptr)
            continue;
        // The old member is fetched before its place is taken, as it must still be freed
        // afterwards.
        IPObjectStruct *Old = IPListObjectGet(Tile, k);
        IPListObjectInsert(Tile, k,
                           IPGenCrvObject(A->ObjName != nullptr ? A->ObjName : "", CagdCrvCopy(A->U.Crvs), nullptr));
        IPFreeObject(Old);
        Edited.insert(k);
    }
}
