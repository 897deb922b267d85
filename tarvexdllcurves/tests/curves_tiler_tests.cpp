/* The curve tiler's geometry on the kernel alone: the shipped tiles close
 * and their lattices tile the plane (the outline's area is that of the
 * lattice cell), the attributes' texts, the copies' rings and box, the
 * editing functions' parameter strings, the chain following an edited curve
 * and the edits recorded on a tiling. */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "TarvexDllCurveTiler.h"
#include "vorn/attribut.h"
#include "vorn/bsp_lib.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/geom_lib.h"
#include "vorn/ip_files.h"
#include "vorn/ip_obj.h"

namespace {

/* The tile read from the shipped library, with its member curves linked. */
struct TileFixture {
    IPObjectStruct *Obj = nullptr;
    CagdCrvStruct *Chain = nullptr;
    int n = 0;
    explicit TileFixture(const std::string &Name)
    {
        const std::string Path = std::string(TARVEX_TILE_DIR) + "/" + Name + ".vtd";
        if ((Obj = VrnMdlrCrvTilerReadTile(Path.c_str())) == nullptr)
            return;
        n = IPListObjectLength(Obj);
        CagdCrvStruct **Link = &Chain;
        for (int i = 0; i < n; i++) {
            IPObjectStruct *M = IPListObjectGet(Obj, i);
            if (!IP_IS_CRV_OBJ(M))
                return;
            *Link = M->U.Crvs;
            Link = &M->U.Crvs->Pnext;
        }
    }
    ~TileFixture()
    {
        for (CagdCrvStruct *C = Chain, *Next; C != nullptr; C = Next) {
            Next = C->Pnext;
            C->Pnext = nullptr;
        }
        if (Obj != nullptr)
            IPFreeObject(Obj);
    }
    void Vec(int Id, VrnVecType V) const
    {
        VrnMdlrCrvTilerVecRefStruct R;
        ASSERT_EQ(VrnMdlrCrvTilerParseVec(AttrIDGetStrAttrib(Obj->AttrList, Id), n, R), VrnMdlrCrvTilerVecParse::Ok);
        const VrnMdlrCrvTilerEndsStruct E = VrnMdlrCrvTilerRecordEnds(Chain);
        const auto &P = R.Pt1 == 1 ? E.Start[R.Crv1] : E.End[R.Crv1], &Q = R.Pt2 == 1 ? E.Start[R.Crv2] : E.End[R.Crv2];
        for (int i = 0; i < 3; i++)
            V[i] = Q[i] - P[i];
    }
};

/* The signed area enclosed by a chain of B-spline curves, by the shoelace */
/* sum of samples in every knot span (exact for straight pieces).           */
double SignedArea(const CagdCrvStruct *Chain)
{
    double A = 0.0;
    for (const CagdCrvStruct *C = Chain; C != nullptr; C = C->Pnext) {
        VrnPtType P, Q;
        VrnMdlrCrvTilerEndPoint(C, false, P);
        for (int Span = C->Order - 1; Span < C->Length; Span++) {
            const double T0 = C->KnotVector[Span], T1 = C->KnotVector[Span + 1];
            for (int k = 1; T1 > T0 && k <= 8; k++) {
                CagdRType R[CAGD_MAX_PT_SIZE];
                CagdCrvEvalToData(C, T0 + (T1 - T0) * k / 8.0, R);
                CagdCoerceToE3(Q, R, -1, C->PType);
                A += P[0] * Q[1] - Q[0] * P[1];
                std::copy(Q, Q + 3, P);
            }
        }
    }
    return A / 2.0;
}

struct TileCase {
    const char *Name;
    int NumCrvs;
    /* The area of the lattice cell: the hexagon and its two triangles of */
    /* unit edges, the unit square, the unit hexagon.                      */
    double CellArea;
    bool Skews;
};

class ShippedTile : public testing::TestWithParam<TileCase> {};

TEST_P(ShippedTile, ClosesAndItsLatticeCellHasItsArea)
{
    const TileCase &C = GetParam();
    TileFixture T(C.Name);
    ASSERT_NE(T.Obj, nullptr);
    EXPECT_STREQ(T.Obj->ObjName, C.Name);
    ASSERT_EQ(T.n, C.NumCrvs);
    for (const CagdCrvStruct *Crv = T.Chain; Crv != nullptr; Crv = Crv->Pnext)
        EXPECT_EQ(Crv->GType, CAGD_CBSPLINE_TYPE);
    for (int i = 0; i < T.n; i++)
        EXPECT_NE(IPListObjectGet(T.Obj, i)->ObjName, nullptr);
    EXPECT_EQ(AttrIDGetIntAttrib(T.Obj->AttrList, VrnMdlrCrvTilerSkewAttr) == 1, C.Skews);

    const VrnMdlrCrvTilerEndsStruct E = VrnMdlrCrvTilerRecordEnds(T.Chain);
    for (int i = 1; i < T.n; i++)
        for (int k = 0; k < 3; k++)
            EXPECT_NEAR(E.Start[i][k], E.End[i - 1][k], 1e-12) << "the chain is connected at curve " << i;
    const std::vector<int> Order =
        VrnMdlrCrvTilerClosingOrder(AttrIDGetStrAttrib(T.Obj->AttrList, VrnMdlrCrvTilerOrderAttr), T.n);
    CagdCrvStruct *Outline = VrnMdlrCrvTilerOutline(T.Chain, E, Order, VrnMdlrCrvTilerOutlineKind::ChainCurves);
    ASSERT_EQ(CagdListLength(Outline), 2 * T.n);
    VrnPtType Last;
    VrnMdlrCrvTilerEndPoint(static_cast<CagdCrvStruct *>(CagdListLast(Outline)), true, Last);
    for (int k = 0; k < 3; k++)
        EXPECT_NEAR(Last[k], E.Start[0][k], 1e-12) << "the outline closes";

    VrnVecType V1, V2;
    T.Vec(VrnMdlrCrvTilerVec1Attr, V1);
    T.Vec(VrnMdlrCrvTilerVec2Attr, V2);
    EXPECT_NEAR(std::abs(SignedArea(Outline)), C.CellArea, 1e-9);
    EXPECT_NEAR(std::abs(V1[0] * V2[1] - V1[1] * V2[0]), C.CellArea, 1e-9);
    CagdCrvFreeList(Outline);

    CagdCrvStruct *Merged = VrnMdlrCrvTilerOutline(T.Chain, E, Order, VrnMdlrCrvTilerOutlineKind::MergeCurves);
    ASSERT_NE(Merged, nullptr);
    EXPECT_EQ(Merged->Pnext, nullptr);
    EXPECT_NEAR(std::abs(SignedArea(Merged)), C.CellArea, 1e-9);
    CagdCrvFree(Merged);

    std::ifstream Icon(std::string(TARVEX_TILE_DIR) + "/" + C.Name + ".xpm");
    std::string Head, Array, Size;
    std::getline(Icon, Head);
    std::getline(Icon, Array);
    std::getline(Icon, Size);
    EXPECT_EQ(Head, "/* XPM */");
    EXPECT_EQ(Size.rfind("\"32 32 ", 0), 0u);
}

INSTANTIATE_TEST_SUITE_P(Library, ShippedTile,
                         testing::Values(TileCase{"Tile_3_6_3_6", 4, 2.0 * std::sqrt(3.0), false},
                                         TileCase{"Tile_4_4_4_4", 2, 1.0, true},
                                         TileCase{"Tile_6_6_6", 3, 1.5 * std::sqrt(3.0), false}),
                         [](const auto &I) { return std::string(I.param.Name); });

TEST(TilerAttributes, VectorTextsAndClosingOrders)
{
    struct {
        const char *Text;
        VrnMdlrCrvTilerVecParse Result;
        VrnMdlrCrvTilerVecRefStruct Ref;
    } Cases[] = {
        {"C0P2_C3P1", VrnMdlrCrvTilerVecParse::Ok, {0, 2, 3, 1}},
        {"C12P1_C0P2", VrnMdlrCrvTilerVecParse::BadIndex, {12, 1, 0, 2}},
        {"C0P3_C1P1", VrnMdlrCrvTilerVecParse::BadIndex, {0, 3, 1, 1}},
        {"C0P1", VrnMdlrCrvTilerVecParse::Unparsable, {-1, 0, -1, 0}},
        {"garbage", VrnMdlrCrvTilerVecParse::Unparsable, {-1, 0, -1, 0}},
        {nullptr, VrnMdlrCrvTilerVecParse::Unparsable, {-1, 0, -1, 0}},
    };
    for (const auto &C : Cases) {
        VrnMdlrCrvTilerVecRefStruct R;
        EXPECT_EQ(VrnMdlrCrvTilerParseVec(C.Text, 4, R), C.Result) << (C.Text ? C.Text : "NULL");
        EXPECT_EQ(R.Crv1, C.Ref.Crv1);
        EXPECT_EQ(R.Pt1, C.Ref.Pt1);
        EXPECT_EQ(R.Crv2, C.Ref.Crv2);
        EXPECT_EQ(R.Pt2, C.Ref.Pt2);
    }
    EXPECT_EQ(VrnMdlrCrvTilerClosingOrder(nullptr, 3), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(VrnMdlrCrvTilerClosingOrder("1032", 4), (std::vector<int>{1, 0, 3, 2}));
    /* Too short, or a digit past the tile's curves: the entry stays its own. */
    EXPECT_EQ(VrnMdlrCrvTilerClosingOrder("2", 3), (std::vector<int>{2, 1, 2}));
    EXPECT_EQ(VrnMdlrCrvTilerClosingOrder("19x", 3), (std::vector<int>{1, 1, 2}));
}

/* The closed unit square with corner at the origin, as one tile object. */
IPObjectStruct *UnitSquareTile()
{
    TileFixture T("Tile_4_4_4_4");
    CagdCrvStruct *Outline = VrnMdlrCrvTilerOutline(T.Chain, VrnMdlrCrvTilerRecordEnds(T.Chain), {0, 1},
                                                    VrnMdlrCrvTilerOutlineKind::ChainCurves);
    return IPGenCRVObject(Outline);
}

VrnMdlrCrvTilerLatticeStruct SquareLattice(int Rings, bool Box)
{
    return {{1, 0, 0}, {0, 1, 0}, 1, 0.0, Rings, Box, {-5, -5, 0}, {5, 5, 0}};
}

/* Each copy's lower left corner. */
std::vector<std::pair<double, double>> Corners(const IPObjectStruct *List)
{
    std::vector<std::pair<double, double>> Out;
    for (int i = 0; List != nullptr && i < IPListObjectLength(List); i++) {
        GMBBBoxStruct B;
        GMBBComputeBboxObject(IPListObjectGet(List, i), &B);
        Out.emplace_back(B.Min[0], B.Min[1]);
    }
    return Out;
}

TEST(TilerPlacement, RingsAroundTheOriginInOrder)
{
    IPObjectStruct *Tile = UnitSquareTile();
    IPObjectStruct *Two = VrnMdlrCrvTilerPlace(Tile, SquareLattice(2, false));
    /* Cell (a, b) goes to b V1 + a V2 = (b, a). */
    const std::vector<std::pair<double, double>> Expect = {{0, 0}, {-1, -1}, {0, -1}, {1, -1}, {-1, 0},
                                                           {1, 0}, {-1, 1},  {0, 1},  {1, 1}};
    const auto Got = Corners(Two);
    ASSERT_EQ(Got.size(), Expect.size());
    for (size_t i = 0; i < Got.size(); i++) {
        EXPECT_NEAR(Got[i].first, Expect[i].first, 1e-12) << i;
        EXPECT_NEAR(Got[i].second, Expect[i].second, 1e-12) << i;
    }
    EXPECT_EQ(VrnMdlrCrvTilerPlace(Tile, SquareLattice(0, false)), nullptr);

    /* The box [-5, 5] x [-5, 5] holds the squares with corners -5 .. 4. */
    IPObjectStruct *Boxed = VrnMdlrCrvTilerPlace(Tile, SquareLattice(1000, true));
    const auto InBox = Corners(Boxed);
    EXPECT_EQ(InBox.size(), 100u);
    for (const auto &[x, y] : InBox) {
        EXPECT_TRUE(x >= -5 - 1e-9 && x + 1 <= 5 + 1e-9 && y >= -5 - 1e-9 && y + 1 <= 5 + 1e-9) << x << " " << y;
    }
    /* A box far from the origin: the rings grow to it, to 12 empty rings. */
    VrnMdlrCrvTilerLatticeStruct Far = SquareLattice(1000, true);
    Far.BoxMin[0] = 8.0, Far.BoxMax[0] = 10.0;
    EXPECT_EQ(Corners(VrnMdlrCrvTilerPlace(Tile, Far)).size(), 20u);
    Far.BoxMin[0] = 20.0, Far.BoxMax[0] = 22.0;
    EXPECT_EQ(VrnMdlrCrvTilerPlace(Tile, Far), nullptr);
    IPFreeObject(Two);
    IPFreeObject(Boxed);
    IPFreeObject(Tile);
}

TEST(TilerPlacement, SkewShearsTheLattice)
{
    VrnMdlrCrvTilerLatticeStruct L = SquareLattice(2, false);
    L.Skew = 0.5;
    VrnVecType T;
    VrnMdlrCrvTilerCellTranslation(L, 1, 2, T);
    EXPECT_NEAR(T[0], 2.5, 1e-15);
    EXPECT_NEAR(T[1], 1.0, 1e-15);
    L.SkewAxis = 0;
    VrnMdlrCrvTilerCellTranslation(L, 1, 2, T);
    EXPECT_NEAR(T[0], 2.0, 1e-15);
    EXPECT_NEAR(T[1], 2.0, 1e-15);
}

TEST(TilerPlacement, TheBoxIsOffOnlyWhenAllZero)
{
    struct {
        VrnPtType Min, Max;
        bool On, Valid;
    } Cases[] = {{{0, 0, 0}, {0, 0, 0}, false, true},
                 {{0, 0, 1}, {0, 0, 0}, true, false},
                 {{-5, -5, 0}, {5, 5, 0}, true, true},
                 {{-5, 1, 0}, {5, 1, 0}, true, false},
                 {{2, -5, 0}, {1, 5, 0}, true, false}};
    for (const auto &C : Cases) {
        EXPECT_EQ(VrnMdlrCrvTilerBoxOn(C.Min, C.Max), C.On);
        EXPECT_EQ(VrnMdlrCrvTilerBoxValid(C.Min, C.Max), C.Valid);
    }
}

TEST(TilerParamStrings, EachEditorsText)
{
    CagdCrvStruct *Cubic = BspCrvNew(4, 4, CAGD_PT_E3_TYPE);
    BspKnotUniformOpen(4, 4, Cubic->KnotVector);
    const double P[4][3] = {{0, 0, 0}, {1, 2, 3}, {0.1, -0.5, 2.5e-20}, {1.0 / 3.0, 2, 4}};
    for (int i = 0; i < 4; i++)
        for (int k = 0; k < 3; k++)
            Cubic->Points[k + 1][i] = P[i][k];
    EXPECT_EQ(VrnMdlrCrvTilerParamString(VrnMdlrCrvTilerEditKind::Bspline, "Crv", Cubic),
              "FVRN_MDLR_CRV_BSPLINE;G\"Crv\";LP4,E3 0 0 0,E3 1 2 3,E3 0.1 -0.5 2.5e-20,E3 0.3333333333333333 2 4;"
              "I4;E1;X2,0,1,1,1, 1;");

    /* A rational quadratic of three points on uniform floating knots. */
    CagdCrvStruct *Arc = BspCrvNew(3, 3, CAGD_PT_P2_TYPE);
    const double W[3][3] = {{1, 1, 0}, {0.5, 0.5, 0.5}, {1, 0, 1}};
    for (int i = 0; i < 6; i++)
        Arc->KnotVector[i] = i;
    for (int i = 0; i < 3; i++)
        for (int k = 0; k < 3; k++)
            Arc->Points[k][i] = W[i][k];
    EXPECT_EQ(VrnMdlrCrvTilerParamString(VrnMdlrCrvTilerEditKind::EditCurve, "Arc", Arc),
              "FVRN_MDLR_CRV_EDIT_CRV;G\"Arc\";O\"\";I3;E0;B0;LN6,0,1,2,3,4,5;LP3,P2 1 1 0,P2 0.5 0.5 0.5,P2 1 0 1;"
              "X2,1,1,1,1, 1;");
    EXPECT_EQ(VrnMdlrCrvTilerParamString(VrnMdlrCrvTilerEditKind::MREditCurve, "Arc", Arc),
              "FVRN_MDLR_MR_CRV_EDIT;G\"Arc\";O\"\";B0;B1;I3;E0;I50;X2,1,0,0,1, 1;");
    EXPECT_EQ(VrnMdlrCrvTilerParamString(VrnMdlrCrvTilerEditKind::MREditCurve, "Crv", Cubic),
              "FVRN_MDLR_MR_CRV_EDIT;G\"Crv\";O\"\";B0;B0;I4;E1;I50;X2,1,0,0,1, 1;");
    CagdCrvFree(Cubic);
    CagdCrvFree(Arc);
}

/* Control point i of curve k of the tile, in the plane. */
std::pair<double, double> Pt(const IPObjectStruct *Tile, int k, int i)
{
    const CagdCrvStruct *C = IPListObjectGet(Tile, k)->U.Crvs;
    return {C->Points[1][i], C->Points[2][i]};
}

/* The 3.6.3.6 tile's chain of four cubics with one control point of one  */
/* curve moved, as an editor moves it: the curves on the side of each      */
/* moved end move by as much, one side per call, the start's first; the   */
/* curves are compared with the tile as read plus the moves.               */
TEST(TilerEditFollowing, TheChainFollowsTheMovedEndsOfTheEditedCurve)
{
    struct {
        int Crv;
        std::vector<int> Points; /* moved by (0.1, -0.2) */
        std::vector<std::vector<int>> MovedPerCall;
    } Cases[] = {
        {1, {3}, {{2, 3}, {}}}, /* the end: the later curves       */
        {2, {0}, {{0, 1}, {}}}, /* the start: the earlier ones     */
        {1, {1, 2}, {{}}}, /* inner points: nothing follows   */
        {1, {0, 3}, {{0}, {2, 3}, {}}} /* both: the start's side first */
    };
    const double D[2] = {0.1, -0.2};
    for (const auto &C : Cases) {
        TileFixture Edited("Tile_3_6_3_6"), Read("Tile_3_6_3_6");
        ASSERT_EQ(Edited.n, 4);
        VrnMdlrCrvTilerEndsStruct Ends = VrnMdlrCrvTilerRecordEnds(Edited.Chain);
        CagdCrvStruct *E = IPListObjectGet(Edited.Obj, C.Crv)->U.Crvs;
        for (int i : C.Points) {
            E->Points[1][i] += D[0];
            E->Points[2][i] += D[1];
        }
        std::vector<CagdCrvStruct *> Crvs;
        for (int k = 0; k < 4; k++)
            Crvs.push_back(IPListObjectGet(Edited.Obj, k)->U.Crvs);
        std::set<int> Set, Expect = {C.Crv};
        for (const std::vector<int> &Moved : C.MovedPerCall) {
            EXPECT_EQ(VrnMdlrCrvTilerFollowEdit(Crvs, C.Crv, Ends, Set), Moved) << C.Crv;
            Expect.insert(Moved.begin(), Moved.end());
        }
        EXPECT_EQ(Set, Expect);
        for (int k = 0; k < 4; k++)
            for (int i = 0; i < 4; i++) {
                const bool Moves =
                    k == C.Crv ? std::count(C.Points.begin(), C.Points.end(), i) > 0 : Expect.count(k) > 0;
                const auto [x, y] = Pt(Read.Obj, k, i);
                const auto [ex, ey] = Pt(Edited.Obj, k, i);
                EXPECT_NEAR(ex, x + (Moves ? D[0] : 0.0), 1e-12) << C.Crv << " " << k << " " << i;
                EXPECT_NEAR(ey, y + (Moves ? D[1] : 0.0), 1e-12) << C.Crv << " " << k << " " << i;
            }
        /* The recorded ends are where the curves now end: the chain is   */
        /* connected again.                                                */
        const VrnMdlrCrvTilerEndsStruct Now = VrnMdlrCrvTilerRecordEnds(Edited.Chain);
        for (int k = 0; k < 4; k++)
            for (int c = 0; c < 3; c++) {
                EXPECT_NEAR(Ends.Start[k][c], Now.Start[k][c], 1e-12);
                EXPECT_NEAR(Ends.End[k][c], Now.End[k][c], 1e-12);
                if (k > 0) {
                    EXPECT_NEAR(Now.Start[k][c], Now.End[k - 1][c], 1e-12) << C.Crv << " " << k;
                }
            }
    }
}

/* The edits a committed tiling records bring the edited curves back into */
/* a tile read afresh; the other curves stay as read.                      */
TEST(TilerEditFollowing, ATilingRecordsItsEditedCurvesAndATileTakesThemBack)
{
    TileFixture Edited("Tile_3_6_3_6"), Fresh("Tile_3_6_3_6");
    ASSERT_EQ(Fresh.n, 4);
    for (int k : {1, 3})
        IPListObjectGet(Edited.Obj, k)->U.Crvs->Points[2][2] += 0.5;
    IPObjectStruct *Tiling = IPGenLISTObject(nullptr);
    VrnMdlrCrvTilerStoreEdits(Tiling, Edited.Obj, {1, 3});
    for (int k = 0; k < 4; k++)
        EXPECT_EQ(AttrGetObjectObjAttrib(Tiling, ("Edit_" + std::to_string(k)).c_str()) != nullptr, k % 2 == 1) << k;

    /* The fresh tile's chain is unlinked before members are replaced.    */
    for (int k = 0; k < 4; k++)
        IPListObjectGet(Fresh.Obj, k)->U.Crvs->Pnext = nullptr;
    Fresh.Chain = nullptr;
    std::set<int> Set;
    VrnMdlrCrvTilerRestoreEdits(Fresh.Obj, Tiling, Set);
    EXPECT_EQ(Set, (std::set<int>{1, 3}));
    for (int k = 0; k < 4; k++) {
        EXPECT_STREQ(IPListObjectGet(Fresh.Obj, k)->ObjName, IPListObjectGet(Edited.Obj, k)->ObjName);
        for (int i = 0; i < 4; i++)
            EXPECT_EQ(Pt(Fresh.Obj, k, i), Pt(Edited.Obj, k, i)) << k << " " << i;
    }
    IPFreeObject(Tiling);
}

} // namespace
