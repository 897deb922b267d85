/* Point lists brought to one point type, hierarchy traversal under      */
/* instances and switches, and record chains wrapped into lists.          */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vorn/attribut.h"
#include "vorn/cagd_records.h"
#include "vorn/ip_coerce.h"
#include "vorn/ip_obj.h"
#include "vorn/mat_lib.h"

namespace {

// Builds a control point from its values. Slot 0 is the weight: a rational type takes it from the
// first value, otherwise it stays 1 and the values start at slot 1. So E2 {4, 5} is stored as 1,
// 4, 5, and P3 {2, 2, 4, 6} is the point (1, 2, 3) with weight 2. The number of values is not
// checked against CAGD_MAX_PT_SIZE.
IPObjectStruct *CtlPt(CagdPointType t, std::initializer_list<double> c)
{
    CagdRType Coords[CAGD_MAX_PT_SIZE] = {1.0};
    int i = CAGD_IS_RATIONAL_PT(t) ? 0 : 1;
    for (double v : c)
        Coords[i++] = v;
    return IPGenCTLPTObject(t, Coords);
}

TEST(IpPoints, ListsShareTheWidestPointType)
{
    struct Case {
        std::vector<IPObjectStruct *> Members;
        // Space is the least type asked for; Common is the type expected for the whole list.
        int Space, Common;
    };
    // In turn: a plain point counts as E3 and widens an E2; one rational member makes the result
    // rational; the requested E5 wins over a narrower member; and a number among the points gives
    // no common type.
    Case Cases[] = {
        {{IPGenPTObject(1, 2, 3), CtlPt(CAGD_PT_E2_TYPE, {4, 5})}, CAGD_PT_E1_TYPE, CAGD_PT_E3_TYPE},
        {{CtlPt(CAGD_PT_E2_TYPE, {1, 2}), CtlPt(CAGD_PT_P3_TYPE, {2, 2, 4, 6})}, CAGD_PT_E1_TYPE, CAGD_PT_P3_TYPE},
        {{CtlPt(CAGD_PT_E1_TYPE, {7})}, CAGD_PT_E5_TYPE, CAGD_PT_E5_TYPE},
        {{CtlPt(CAGD_PT_E2_TYPE, {1, 2}), IPGenNUMValObject(3)}, CAGD_PT_E1_TYPE, CAGD_PT_NONE},
    };
    for (Case &C : Cases) {
        IPObjectStruct *List = IPGenLISTObject(nullptr);
        for (IPObjectStruct *m : C.Members)
            IPListObjectAppend(List, m);
        EXPECT_EQ(IPCoerceCommonSpace(List, C.Space), C.Common);
        EXPECT_EQ(IPListObjectGet(List, 0), C.Members[0]); /* Not changed by the query. */
        // The same answer as the query, but now the members are converted. C.Members is not read
        // after this, as converted members may be other objects.
        EXPECT_EQ(IPCoercePtsListTo(List, C.Space), C.Common);
        // The first condition skips the member check for the list that has no common type.
        for (int i = 0; C.Common != CAGD_PT_NONE && i < IPListObjectLength(List); i++) {
            const IPObjectStruct *m = IPListObjectGet(List, i);
            ASSERT_TRUE(IP_IS_CTLPT_OBJ(m));
            EXPECT_EQ(m->U.CtlPt.PtType, C.Common);
        }
        IPFreeObject(List);
    }
    /* The Euclidean point survives a change of type: E2 (1, 2) as P3. */
    IPObjectStruct *E2 = CtlPt(CAGD_PT_E2_TYPE, {1, 2}), *P3 = IPCoerceObjectPtTypeTo(E2, CAGD_PT_P3_TYPE);
    ASSERT_NE(P3, nullptr);
    // Weight 1 leaves the coordinates as they were, and the missing z becomes 0.
    EXPECT_EQ(P3->U.CtlPt.Coords[0], 1);
    EXPECT_EQ(P3->U.CtlPt.Coords[1], 1);
    EXPECT_EQ(P3->U.CtlPt.Coords[2], 2);
    EXPECT_EQ(P3->U.CtlPt.Coords[3], 0);
    IPObjectStruct *P2 = CtlPt(CAGD_PT_P2_TYPE, {2, 4, 6}), *Back = IPCoerceObjectPtTypeTo(P2, CAGD_PT_E2_TYPE);
    // Going to a Euclidean type divides by the weight: (4, 6) with weight 2 becomes (2, 3).
    EXPECT_EQ(Back->U.CtlPt.Coords[1], 2);
    EXPECT_EQ(Back->U.CtlPt.Coords[2], 3);
    for (IPObjectStruct *o : {E2, P3, P2, Back})
        IPFreeObject(o);
}

// What one callback saw: the leaf's name, the x translation it was given, and whether the leaf is
// another object than GlblOriginal.
struct Visit {
    std::string Name;
    double Tx;
    bool Copy;
};
std::vector<Visit> GlblVisits;
// Copy is meaningful only for the leaf this points to; any other leaf counts as a copy.
const IPObjectStruct *GlblOriginal = nullptr;

void Record(IPObjectStruct *Leaf, VrnMatType Mat, void *)
{
    // The translation sits in the last row of the matrix, so [3][0] is its x part.
    GlblVisits.push_back({Leaf->ObjName != nullptr ? Leaf->ObjName : "", Mat[3][0], Leaf != GlblOriginal});
}

TEST(IpTraverse, LeavesInOrderUnderInstancesWithTheSwitches)
{
    IPObjectStruct *A = IPGenPTObject(0, 0, 0), *B = IPGenPTObject(1, 1, 1), *Hidden = IPGenPTObject(2, 2, 2);
    IPSetObjectName(A, "A");
    IPSetObjectName(B, "B");
    IPSetObjectName(Hidden, "H");
    AttrSetObjectIntAttrib(Hidden, "invisible", 1);
    VrnMatType T;
    MatGenMatTrans(5, 0, 0, T);
    // Both instances move by 5 in x; the second names an object that does not exist.
    IPObjectStruct *Inst = IPGenINSTNCObject("B", T), *Dangling = IPGenINSTNCObject("Nowhere", T);
    IPSetObjectName(Dangling, "D");
    IPObjectStruct *Inner = IPGenLISTObject(nullptr), *Top = IPGenLISTObject(nullptr);
    IPListObjectAppend(Inner, B);
    IPListObjectAppend(Inner, Hidden);
    for (IPObjectStruct *o : {A, Inner, Inst, Dangling})
        IPListObjectAppend(Top, o);
    VrnMatType Unit;
    MatGenUnitMat(Unit);

    GlblVisits.clear();
    GlblOriginal = A;
    // Top serves both as the hierarchy to walk and as the place where instance names are looked
    // up.
    IPTraverseObjHierarchy(Top, Top, Record, nullptr, Unit, 0);
    // The second B is reached through the instance. The unresolved instance is reported itself, as
    // D, and the invisible H is left out.
    const std::vector<std::string> Names = {"A", "B", "B", "D"};
    ASSERT_EQ(GlblVisits.size(), Names.size());
    for (size_t i = 0; i < Names.size(); i++)
        EXPECT_EQ(GlblVisits[i].Name, Names[i]) << i;
    EXPECT_EQ(GlblVisits[1].Tx, 0);
    EXPECT_EQ(GlblVisits[2].Tx, 5); /* The instance's matrix. */
    EXPECT_FALSE(GlblVisits[0].Copy);

    GlblVisits.clear();
    VrnBType OldInv = IPTraverseInvisibleObject(1), OldCopy = IPTraverseObjectCopy(1);
    IPTraverseObjHierarchy(Top, Top, Record, nullptr, Unit, 0);
    // The switches are put back before the checks, since a failed ASSERT would leave the test with
    // them still changed.
    IPTraverseInvisibleObject(OldInv);
    IPTraverseObjectCopy(OldCopy);
    // H now comes third, after B: A, B, H, B, D.
    ASSERT_EQ(GlblVisits.size(), 5u);
    EXPECT_EQ(GlblVisits[2].Name, "H");
    EXPECT_TRUE(GlblVisits[0].Copy);
    IPFreeObject(Top);
}

/* A chain traversed object by object, the chain its own instance space: */
/* an instance names an object of the chain or a member of one of its     */
/* lists, under the given matrix times its own; NULL is the unit matrix.  */
TEST(IpTraverse, ChainsAreTheirOwnInstanceSpace)
{
    IPObjectStruct *A = IPGenPTObject(0, 0, 0), *B = IPGenPTObject(1, 1, 1), *C = IPGenPTObject(2, 2, 2);
    IPSetObjectName(A, "A");
    IPSetObjectName(B, "B");
    IPSetObjectName(C, "C");
    VrnMatType T, S;
    MatGenMatTrans(5, 0, 0, T);
    MatGenMatUnifScale(2, S);
    IPObjectStruct *Inner = IPGenLISTObject(nullptr);
    IPListObjectAppend(Inner, C);
    IPObjectStruct *OfA = IPGenINSTNCObject("A", T), *OfC = IPGenINSTNCObject("C", T),
                   *Dangling = IPGenINSTNCObject("Nowhere", T);
    IPSetObjectName(Dangling, "D");
    /* A, B, (C), A moved, C moved, D: a Pnext chain, no list around it.    */
    IPObjectStruct *Chain[] = {A, B, Inner, OfA, OfC, Dangling};
    // Stops one short of the end, so Dangling keeps its null link and ends the chain.
    for (size_t i = 0; i + 1 < sizeof Chain / sizeof Chain[0]; i++)
        Chain[i]->Pnext = Chain[i + 1];
    struct Case {
        // A pointer to rows, so that a null matrix can be passed as well.
        const double (*Mat)[4];
        std::vector<double> Tx;
    } Cases[] = {{nullptr, {0, 0, 0, 5, 5, 0}}, {S, {0, 0, 0, 10, 10, 0}}};
    const std::vector<std::string> Names = {"A", "B", "C", "A", "C", "D"};
    for (const Case &c : Cases) {
        GlblVisits.clear();
        GlblOriginal = nullptr;
        IPTraverseObjListHierarchy(A, c.Mat, Record, nullptr);
        ASSERT_EQ(GlblVisits.size(), Names.size());
        for (size_t i = 0; i < Names.size(); i++) {
            EXPECT_EQ(GlblVisits[i].Name, Names[i]) << i;
            EXPECT_EQ(GlblVisits[i].Tx, c.Tx[i]) << i;
        }
    }
    // Frees the six chained objects, and C along with the list that holds it.
    IPFreeObjectList(A);
}

TEST(IpLists, ChainsBecomeOneMemberPerRecord)
{
    CagdCrvStruct *Chain = nullptr;
    for (int i = 0; i < 3; i++) {
        CagdCrvStruct *c = BzrCrvNew(2 + i, CAGD_PT_E2_TYPE);
        // Each curve is put in front, so the lengths 2, 3, 4 read 4, 3, 2 along the chain.
        c->Pnext = Chain;
        Chain = c;
    }
    // The type argument says what kind of record the chain is made of.
    IPObjectStruct *List = IPLnkListToListObject(Chain, IP_OBJ_CURVE);
    ASSERT_EQ(IPListObjectLength(List), 3);
    for (int i = 0; i < 3; i++) {
        const IPObjectStruct *m = IPListObjectGet(List, i);
        ASSERT_TRUE(IP_IS_CRV_OBJ(m));
        EXPECT_EQ(m->U.Crvs->Length, 4 - i);
        // Each record is cut from the chain, so a member holds one curve and freeing the list
        // releases each curve once.
        EXPECT_EQ(m->U.Crvs->Pnext, nullptr);
    }
    IPFreeObject(List);
}

} // namespace
