/* The structural comparison against a copy: the same object compares the */
/* same, and every planted change of what a data file keeps is found.    */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "vorn/attribut.h"
#include "vorn/bsp_lib.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/ip_obj.h"

namespace {

/* A list of a named curve with attributes, a polygon with normals and a */
/* surface.                                                              */
IPObjectStruct *Fixture()
{
    // Four points of order 3, rational, so Points[0] holds the weights: 1, 1.25, 1.5 and 1.75.
    CagdCrvStruct *Crv = BspCrvNew(4, 3, CAGD_PT_P2_TYPE);
    BspKnotUniformOpen(4, 3, Crv->KnotVector);
    for (int i = 0; i < 4; i++) {
        Crv->Points[0][i] = 1.0 + 0.25 * i;
        Crv->Points[1][i] = i;
        Crv->Points[2][i] = std::sin(i);
    }
    // This attribute sits on the curve record, not on the object around it, so the comparison has
    // to look at both lists.
    AttrSetIntAttrib(&Crv->Attr, "Depth", 3);
    IPObjectStruct *CrvObj = IPGenCRVObject(Crv);
    IPSetObjectName(CrvObj, "Arc");
    AttrSetStrAttrib(&CrvObj->AttrList, "Label", "arc");
    AttrSetRealAttrib(&CrvObj->AttrList, "Transp", 0.5);

    IPVertexStruct *V = nullptr;
    // Counting down while putting each vertex in front leaves the list in the order (0, 0), (1,
    // 1), (2, 4).
    for (int i = 2; i >= 0; i--) {
        V = IPAllocVertex2(V);
        V->Coord[0] = i;
        V->Coord[1] = i * i;
        V->Normal[2] = 1;
        V->Tags = IP_VRTX_NORMAL_TAG;
    }
    IPObjectStruct *Poly = IPGenPOLYObject(IPAllocPolygon(0, V, nullptr));

    CagdSrfStruct *Srf = BzrSrfNew(2, 3, CAGD_PT_E3_TYPE);
    // Two by three points. The last one gets 7.5 in Points[3][5], which a planted change later
    // sets to 0.
    for (int i = 0; i < 6; i++)
        for (int c = 1; c <= 3; c++)
            Srf->Points[c][i] = i * c * 0.5;

    // The order of appending matters: the planted changes address the curve as member 0, the
    // polygon as 1 and the surface as 2.
    IPObjectStruct *List = IPGenLISTObject(nullptr);
    IPListObjectAppend(List, CrvObj);
    IPListObjectAppend(List, Poly);
    IPListObjectAppend(List, IPGenSRFObject(Srf));
    IPSetObjectName(List, "Parts");
    AttrSetIntAttrib(&List->AttrList, "Color", 4);
    return List;
}

// Hands out the list's own member, so an edit through the result changes the list itself.
IPObjectStruct *Member(IPObjectStruct *List, int i)
{
    return IPListObjectGet(List, i);
}

// Why is overwritten on every call, also when the objects match, so text from an earlier mismatch
// cannot linger.
bool Same(const IPObjectStruct *a, const IPObjectStruct *b, VrnRType Tol, std::string &Why)
{
    char Buf[1024];
    const bool r = IPObjectsSameAsSaved(a, b, Tol, Buf, sizeof(Buf)) != 0;
    Why = Buf;
    return r;
}

} // namespace

TEST(IpSame, EveryPlantedChangeIsFound)
{
    struct Plant {
        const char *What;
        std::function<void(IPObjectStruct *)> Spoil;
    };
    // Each entry makes one small change to a fresh copy. Some leave the value alone and alter only
    // its form: Color goes from integer 4 to real 4.0, and the curve from P2 to P3.
    const Plant Plants[] = {
        {"an attribute lost", [](IPObjectStruct *L) { AttrFreeOneAttribute(&L->AttrList, "Color"); }},
        {"an attribute gained", [](IPObjectStruct *L) { AttrSetIntAttrib(&L->AttrList, "Extra", 1); }},
        {"an attribute value", [](IPObjectStruct *L) { AttrSetIntAttrib(&L->AttrList, "Color", 5); }},
        {"an attribute kind", [](IPObjectStruct *L) { AttrSetRealAttrib(&L->AttrList, "Color", 4.0); }},
        {"a pointer attribute",
         [](IPObjectStruct *L) {
             AttrIDSetPtrAttrib(&L->AttrList, AttrIDGetOrAddAttribID("Scratch"), reinterpret_cast<void *>(8));
         }},
        {"a member's text attribute",
         [](IPObjectStruct *L) { AttrSetStrAttrib(&Member(L, 0)->AttrList, "Label", "arc2"); }},
        {"a record's attribute", [](IPObjectStruct *L) { AttrFreeOneAttribute(&Member(L, 0)->U.Crvs->Attr, "Depth"); }},
        {"the object name", [](IPObjectStruct *L) { IPSetObjectName(L, "parts"); }},
        {"a member's name", [](IPObjectStruct *L) { IPSetObjectName(Member(L, 0), nullptr); }},
        {"a list member", [](IPObjectStruct *L) { IPListObjectDelete(L, 2, true); }},
        {"a knot", [](IPObjectStruct *L) { Member(L, 0)->U.Crvs->KnotVector[3] = 0.75; }},
        {"a weight", [](IPObjectStruct *L) { Member(L, 0)->U.Crvs->Points[0][1] *= 1.0 + 1e-12; }},
        {"a point type",
         [](IPObjectStruct *L) {
             IPObjectStruct *c = Member(L, 0);
             // The coerced curve is a separate record made from the old one, so the old one is
             // freed only afterwards and the member then takes the new one.
             CagdCrvStruct *e = CagdCoerceCrvTo(c->U.Crvs, CAGD_PT_P3_TYPE, false);
             CagdCrvFree(c->U.Crvs);
             c->U.Crvs = e;
         }},
        {"a vertex coordinate", [](IPObjectStruct *L) { Member(L, 1)->U.Pl->PVertex->Pnext->Coord[1] = -1; }},
        {"a vertex normal", [](IPObjectStruct *L) { Member(L, 1)->U.Pl->PVertex->Normal[0] = 0.5; }},
        {"a vertex tag", [](IPObjectStruct *L) { Member(L, 1)->U.Pl->PVertex->Tags |= IP_VRTX_INTERNAL_TAG; }},
        {"a vertex lost",
         [](IPObjectStruct *L) {
             IPVertexStruct *v = Member(L, 1)->U.Pl->PVertex;
             IPVertexStruct *Last = v->Pnext->Pnext;
             // The polygon has three vertices. The second is made the end of the list before the
             // third is freed, so the copy holds no link to released memory.
             v->Pnext->Pnext = nullptr;
             IPFreeVertex(Last);
         }},
        {"a surface point", [](IPObjectStruct *L) { Member(L, 2)->U.Srfs->Points[3][5] = 0; }},
        {"a surface chained",
         [](IPObjectStruct *L) { Member(L, 2)->U.Srfs->Pnext = CagdSrfCopy(Member(L, 2)->U.Srfs); }},
    };
    IPObjectStruct *Orig = Fixture();
    std::string Why;
    {
        IPObjectStruct *Copy = IPCopyObject(nullptr, Orig, true);
        // The untouched copy must match first; otherwise the failures expected below would prove
        // nothing about the changes.
        EXPECT_TRUE(Same(Orig, Copy, 0.0, Why)) << Why;
        EXPECT_EQ(Why, "");
        IPFreeObject(Copy);
    }
    for (const Plant &p : Plants) {
        IPObjectStruct *Copy = IPCopyObject(nullptr, Orig, true);
        p.Spoil(Copy);
        // Zero tolerance is needed here, as the weight is changed only by a factor of 1 + 1e-12.
        // The message must also be filled in, so a mismatch always comes with a reason.
        EXPECT_FALSE(Same(Orig, Copy, 0.0, Why)) << p.What;
        EXPECT_NE(Why, "") << p.What;
        IPFreeObject(Copy);
    }
    IPFreeObject(Orig);
}

TEST(IpSame, RealsAgreeWithinTheToleranceAndNaNMatchesNaN)
{
    // Tiny is the smallest positive subnormal, the spacing of doubles next to zero.
    const double NaN = std::numeric_limits<double>::quiet_NaN(), Tiny = std::numeric_limits<double>::denorm_min();
    struct Case {
        double a, b, Tol;
        bool Same;
    };
    // The 3e200 pair differs by about 1.5e187 and still matches, so the tolerance is relative to
    // size. 5 and 6 Tiny differ by a sixth of their value, yet match under 1e-13, so a purely
    // relative test is not enough near zero. NaN must match NaN although == says otherwise, and
    // 0.0 must match -0.0 although their bits differ.
    const Case Cases[] = {
        {1.0, 1.0 + 1e-15, 0.0, false},
        {1.0, 1.0 + 1e-15, 1e-13, true},
        {1.0, 1.0 + 1e-12, 1e-13, false},
        {-3e200, -3e200 * (1 + 5e-14), 1e-13, true},
        {NaN, NaN, 0.0, true},
        {NaN, 1.0, 1e-13, false},
        {5 * Tiny, 6 * Tiny, 1e-13, true},
        {5 * Tiny, 6 * Tiny, 0.0, false},
        {0.0, -0.0, 0.0, true},
    };
    for (const Case &c : Cases) {
        // The points share y and z, so the outcome rests on the x pair alone.
        IPObjectStruct *A = IPGenPTObject(c.a, 2, 3), *B = IPGenPTObject(c.b, 2, 3);
        std::string Why;
        EXPECT_EQ(Same(A, B, c.Tol, Why), c.Same) << c.a << " " << c.b << " " << c.Tol << " " << Why;
        IPFreeObject(A);
        IPFreeObject(B);
    }
}
