/*
 * Checks the object layer: making, copying, freeing and naming objects, editing lists and chains,
 * polygons, dependency records and instances. OneOfEach builds one sample per object type, and
 * Payload gives the pointer by which a deep copy is told from a shared one. IPErrors diverts
 * library error codes into GlblIPCodes while it is in scope, so a test can compare them with what
 * it expects. Objects are released by hand, so the tests hinge on ownership: a list or chain
 * releases its members, while anything detached or refused has to be freed separately.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "vorn/attribut.h"
#include "vorn/cagd_records.h"
#include "vorn/freeform_records.h"
#include "vorn/ip_obj.h"
#include "vorn/lib_errors.h"

namespace {

// The nine entries of the upper 3 by 3 part all differ, so a transposed or shifted element shows
// up: [1][2] is 6 while [2][1] is 8. Tests below read both.
const VrnMatType GlblMat = {{1, 2, 3, 0}, {4, 5, 6, 0}, {7, 8, 9, 0}, {1, 1, 1, 1}};

/* A triangle (0,0,z), (1,0,z), (0,1,z), counter-clockwise seen from +z. */
IPPolygonStruct *Triangle(VrnRType z = 0, bool Circular = false)
{
    // IPAllocVertex2 takes the successor, so the vertices are made from last to first. Declarators
    // are initialised left to right, which makes V3 ready for V2 and V2 ready for V1.
    IPVertexStruct *V3 = IPAllocVertex2(nullptr), *V2 = IPAllocVertex2(V3), *V1 = IPAllocVertex2(V2);
    const VrnRType P[3][3] = {{0, 0, z}, {1, 0, z}, {0, 1, z}};
    IPVertexStruct *Vs[3] = {V1, V2, V3};
    for (int i = 0; i < 3; i++)
        std::memcpy(Vs[i]->Coord, P[i], sizeof(VrnPtType));
    // The ring can be closed only once the chain is complete; the open form ends in a null Pnext
    // instead.
    if (Circular)
        V3->Pnext = V1;
    return IPAllocPolygon(0, V1, nullptr);
}

/* One object of every type, each carrying int, string and object attributes. */
std::vector<IPObjectStruct *> OneOfEach()
{
    // A rational point stores its weight first: weight 2, then the coefficients 1, 2, 3.
    const CagdRType Ctl[4] = {2, 1, 2, 3};
    const int Lens[2] = {2, 3};
    // The trimmed surface and the segment refer to each other. MS therefore comes first, the
    // segment is made with MS as an argument, and the loop of MS gets its reference to the segment
    // last.
    MdlTrimSrfStruct *MS = MdlTrimSrfNew(BzrSrfNew(2, 2, CAGD_PT_E3_TYPE), nullptr);
    MS->LoopList = MdlLoopNew(nullptr);
    MdlTrimSegStruct *Seg = MdlTrimSegNew(BzrCrvNew(2, CAGD_PT_E2_TYPE), nullptr, nullptr, MS, nullptr);
    MS->LoopList->SegRefList = MdlTrimSegRefNew(Seg, 0);
    // The order matters: the entry at index t must have type value t, because the first test
    // compares Objs[t]->ObjType with t. Undef is at 0, the point at 3, the string at 9. A new type
    // needs its entry at the matching place.
    std::vector<IPObjectStruct *> v = {
        IPAllocObject("undef", IP_OBJ_UNDEF, nullptr),
        IPGenPOLYObject(Triangle(0, true)),
        IPGenNUMValObject(3.5),
        IPGenPTObject(1, 2, 3),
        IPGenVECObject(4, 5, 6),
        IPGenPLANEObject(0, 0, 1, -2),
        IPGenMATObject(GlblMat),
        IPGenCRVObject(BspCrvNew(4, 3, CAGD_PT_E3_TYPE)),
        IPGenSRFObject(BzrSrfNew(3, 3, CAGD_PT_P3_TYPE)),
        IPGenSTRObject("text"),
        IPGenLISTObject(IPGenNUMValObject(1)),
        IPGenCTLPTObject(CAGD_PT_P3_TYPE, Ctl),
        IPGenTRIMSRFObject(TrimSrfNew(BzrSrfNew(2, 2, CAGD_PT_E3_TYPE), nullptr, 0)),
        IPGenTRIVARObject(TrivBzrTVNew(2, 2, 2, CAGD_PT_E3_TYPE)),
        IPGenINSTNCObject("base", GlblMat),
        IPGenTRISRFObject(TrngTriSrfNew(TRNG_TRISRF_BEZIER_TYPE, CAGD_PT_E3_TYPE, 3)),
        IPGenMODELObject(MdlModelNew(MS, Seg)),
        IPGenMULTIVARObject(MvarBzrMVNew(2, Lens, CAGD_PT_E1_TYPE)),
        IPGenVMODELObject(VMdlVModelNew(VMdlVolumeNew(TrivBzrTVNew(2, 2, 2, CAGD_PT_E3_TYPE), nullptr))),
    };
    for (IPObjectStruct *o : v) {
        // The type value doubles as the attribute value, so a copy carrying another object's
        // attributes would be noticed.
        AttrIDSetObjectIntAttrib(o, 25, o->ObjType);
        AttrIDSetObjectStrAttrib(o, 350, "params");
        // A fresh matrix object for each holder, so no two samples share an attribute object.
        AttrIDSetObjectObjAttrib(o, 440, IPGenMATObject(GlblMat), 0);
        // Gives copies made with and without CopyAll something to differ in.
        IPODAddParameterToObj(&o->Dpnds, "A");
    }
    return v;
}

/* The payload pointer of a record-holding object, to check copies are deep. */
const void *Payload(const IPObjectStruct *o)
{
    // Numbers, points, vectors, planes and control points keep their values in the object itself
    // and fall to the default, as does undef. The null result tells the caller that there is no
    // pointer to compare.
    switch (o->ObjType) {
    case IP_OBJ_POLY: return o->U.Pl;
    case IP_OBJ_MATRIX: return o->U.Mat;
    case IP_OBJ_CURVE: return o->U.Crvs;
    case IP_OBJ_SURFACE: return o->U.Srfs;
    case IP_OBJ_STRING: return o->U.Str;
    case IP_OBJ_LIST_OBJ: return o->U.Lst.PObjList;
    case IP_OBJ_TRIMSRF: return o->U.TrimSrfs;
    case IP_OBJ_TRIVAR: return o->U.Trivars;
    case IP_OBJ_INSTANCE: return o->U.Instance;
    case IP_OBJ_TRISRF: return o->U.TriSrfs;
    case IP_OBJ_MODEL: return o->U.Mdls;
    case IP_OBJ_MULTIVAR: return o->U.MultiVars;
    case IP_OBJ_VMODEL: return o->U.VMdls;
    default: return nullptr;
    }
}

// Holds the error codes in the order they were raised.
std::vector<int> GlblIPCodes;

// Replaces the error handler for the lifetime of the instance. The handler returns after noting
// the code, so the library call that raised it carries on and its result can be tested too. A
// second instance made while one is alive would empty the shared vector.
class IPErrors {
public:
    IPErrors() : Old(IPSetFatalErrorFunc([](int c) { GlblIPCodes.push_back(c); })) { GlblIPCodes.clear(); }
    ~IPErrors() { IPSetFatalErrorFunc(Old); }

private:
    // The handler that was active before; the destructor puts it back, so later tests are not
    // affected.
    VornLibFatalErrorFuncType Old;
};

} // namespace

TEST(IPObjects, EveryTypeConstructsCopiesAndFrees)
{
    std::vector<IPObjectStruct *> Objs = OneOfEach();
    // Has to be fatal: the loop indexes Objs up to IP_OBJ_NUM_TYPES, and a shorter vector would be
    // read past its end.
    ASSERT_EQ(Objs.size(), static_cast<std::size_t>(IP_OBJ_NUM_TYPES));
    for (int t = 0; t < IP_OBJ_NUM_TYPES; t++) {
        IPObjectStruct *o = Objs[t];
        ASSERT_NE(o, nullptr) << t;
        EXPECT_EQ(o->ObjType, t);
        IPSetObjectName(o, "Orig");
        // With a null destination a new object is made. CopyAll 0 still brings the name and the
        // attributes, but leaves the dependencies behind.
        IPObjectStruct *c = IPCopyObject(nullptr, o, 0);
        ASSERT_NE(c, nullptr) << IPGetObjectTypeAsString2(o->ObjType);
        EXPECT_EQ(c->ObjType, o->ObjType);
        EXPECT_STREQ(c->ObjName, "Orig");
        EXPECT_EQ(c->Pnext, nullptr);
        EXPECT_EQ(c->Dpnds, nullptr) << "dependencies only with CopyAll";
        if (Payload(o) != nullptr) {
            EXPECT_NE(Payload(c), Payload(o)) << IPGetObjectTypeAsString2(o->ObjType);
        }
        EXPECT_EQ(AttrIDGetObjectIntAttrib(c, 25), t);
        EXPECT_STREQ(AttrIDGetObjectStrAttrib(c, 350), "params");
        ASSERT_NE(AttrIDGetObjectObjAttrib(c, 440), nullptr);
        // Object attributes are copied deep as well: equal contents at another address.
        EXPECT_NE(AttrIDGetObjectObjAttrib(c, 440), AttrIDGetObjectObjAttrib(o, 440));
        EXPECT_EQ((*AttrIDGetObjectObjAttrib(c, 440)->U.Mat)[1][2], 6);
        // CopyAll 1 adds the dependency record with its parameter "A".
        IPObjectStruct *All = IPCopyObject(nullptr, o, 1);
        ASSERT_NE(All->Dpnds, nullptr);
        EXPECT_STREQ(All->Dpnds->ObjParams->Name, "A");
        // The source goes first, so neither copy may rely on storage that belonged to it.
        IPFreeObject(o);
        IPFreeObject(c);
        IPFreeObject(All);
    }
}

TEST(IPObjects, CopyValuesOfSimpleTypes)
{
    IPObjectStruct *Pt = IPGenPtObject("P", 1, 2, 3, nullptr), *Pl = IPGenPLANEObject(1, 2, 3, 4);
    // Slot 0 is the weight slot, and E2 coordinates start at slot 1, giving the point (7, 8). The
    // 0 put into the weight slot must not survive: the copy is expected to hold 1 there.
    const CagdRType Ctl[3] = {0, 7, 8};
    IPObjectStruct *Cp = IPGenCTLPTObject(CAGD_PT_E2_TYPE, Ctl);
    IPObjectStruct *c1 = IPCopyObject(nullptr, Pt, 0), *c2 = IPCopyObject(nullptr, Pl, 0),
                   *c3 = IPCopyObject(nullptr, Cp, 0);
    EXPECT_EQ(c1->U.Pt[2], 3);
    EXPECT_EQ(c2->U.Plane[3], 4);
    EXPECT_EQ(c3->U.CtlPt.PtType, CAGD_PT_E2_TYPE);
    EXPECT_EQ(c3->U.CtlPt.Coords[2], 8);
    EXPECT_EQ(c3->U.CtlPt.Coords[0], 1) << "a non-rational point keeps weight 1";
    for (IPObjectStruct *o : {Pt, Pl, Cp, c1, c2, c3})
        IPFreeObject(o);
}

TEST(IPObjects, CopyInPlaceKeepsNameAndHandlesOwnMember)
{
    IPObjectStruct *Dest = IPGenStrObject("Keep", "old", nullptr);
    AttrIDSetObjectIntAttrib(Dest, 90, 1);
    // Set by hand to a value that a fresh object would not have, to show that copying in place
    // leaves the count and the chain link of the destination alone.
    Dest->RefCount = 2;
    IPObjectStruct *Next = IPGenNUMValObject(0);
    Dest->Pnext = Next;
    IPObjectStruct *Src = IPGenPtObject("Other", 4, 5, 6, nullptr);
    AttrIDSetObjectIntAttrib(Src, 25, 3);
    // In place, the contents and attributes come from Src while the identity stays with Dest. The
    // string "old" is replaced by the point (4, 5, 6).
    EXPECT_EQ(IPCopyObject(Dest, Src, 0), Dest);
    EXPECT_STREQ(Dest->ObjName, "Keep");
    EXPECT_EQ(Dest->ObjType, IP_OBJ_POINT);
    EXPECT_EQ(Dest->U.Pt[1], 5);
    EXPECT_EQ(Dest->RefCount, 2);
    EXPECT_EQ(Dest->Pnext, Next);
    EXPECT_EQ(AttrIDGetObjectIntAttrib(Dest, 25), 3);
    EXPECT_EQ(AttrIDGetObjectIntAttrib(Dest, 90), VORN_ATTR_BAD_INT) << "the old attributes are replaced";
    // CopyAll 1 takes over the name too, unlike the call above.
    IPCopyObject(Dest, Src, 1);
    EXPECT_STREQ(Dest->ObjName, "Other");
    // Undo the hand-made state before the cleanup: a positive count would make IPFreeObject only
    // drop a reference, and Next is freed separately in the loop below.
    Dest->RefCount = 0;
    Dest->Pnext = nullptr;

    /* Copying a list's own member into the list. */
    IPObjectStruct *L = IPGenListObject("L", IPGenStrObject("m", "inner", nullptr), nullptr);
    // The source belongs to the destination, so releasing the list's contents before reading the
    // member would destroy what is being copied. L turns from a list into the string "inner" and
    // keeps its own name.
    IPCopyObject(L, IPListObjectGet(L, 0), 0);
    EXPECT_STREQ(L->ObjName, "L");
    ASSERT_EQ(L->ObjType, IP_OBJ_STRING);
    EXPECT_STREQ(L->U.Str, "inner");
    // Source and destination are the same object; the call must hand it back still usable, as it
    // is freed just below.
    EXPECT_EQ(IPCopyObject(L, L, 0), L);
    for (IPObjectStruct *o : {Dest, Next, Src, L})
        IPFreeObject(o);
}

TEST(IPObjects, RefCountDefersRelease)
{
    IPObjectStruct *Shared = IPGenSTRObject("shared");
    // The count holds the references beyond the first, so two owners mean 1. Putting an object
    // into a list does not raise it, which is why it is set here.
    Shared->RefCount = 1;
    IPObjectStruct *L1 = IPGenLISTObject(Shared), *L2 = IPGenLISTObject(Shared);
    IPFreeObject(L1); /* Drops one reference. */
    EXPECT_EQ(Shared->RefCount, 0);
    EXPECT_STREQ(IPListObjectGet(L2, 0)->U.Str, "shared");
    IPFreeObject(L2); /* The last owner releases it. */
}

TEST(IPObjects, ListInsertAppendDeleteFind)
{
    IPObjectStruct *L = IPGenLISTObject(nullptr);
    EXPECT_EQ(IPListObjectLength(L), 0);
    std::vector<IPObjectStruct *> Items;
    for (int i = 0; i < 40; i++) { /* Well past the initial room. */
        Items.push_back(IPGenNUMValObject(i));
        IPListObjectAppend(L, Items.back());
    }
    EXPECT_EQ(IPListObjectLength(L), 40);
    // Forty members plus the NULL that ends the array need at least 41 slots.
    EXPECT_GE(L->U.Lst.ListMaxLen, 41);
    // Index 40 is the terminator's slot and -1 lies before the array; both give null.
    EXPECT_EQ(IPListObjectGet(L, 40), nullptr);
    EXPECT_EQ(IPListObjectGet(L, -1), nullptr);
    EXPECT_EQ(IPListObjectFind(L, Items[17]), 17);

    IPObjectStruct *Front = IPGenNUMValObject(-1);
    // Inserting moves the later members up by one, so Items[17] goes from slot 17 to slot 18.
    IPListObjectInsert2(L, 0, Front);
    EXPECT_EQ(IPListObjectLength(L), 41);
    EXPECT_EQ(IPListObjectGet(L, 0), Front);
    EXPECT_EQ(IPListObjectGet(L, 18), Items[17]);

    // The last argument 1 also releases the removed member, so Front must not be used after this.
    IPListObjectDelete(L, 0, 1);
    EXPECT_EQ(IPListObjectGet(L, 0), Items[0]);
    // Removal by object instead of index, with 0 for not releasing it: Items[5] stays valid and is
    // freed below. Items[6] moves down to slot 5, and 41 members have become 39.
    IPListObjectDelete2(L, Items[5], 0);
    EXPECT_EQ(IPListObjectFind(L, Items[5]), -1);
    EXPECT_EQ(IPListObjectGet(L, 5), Items[6]);
    EXPECT_EQ(IPListObjectLength(L), 39);
    IPFreeObject(Items[5]);

    /* Insert by slot, NULL ending the list: the interpreter's pattern. */
    IPObjectStruct *Fresh = IPGenLISTObject(nullptr);
    for (int i = 0; i < 3; i++)
        IPListObjectInsert(Fresh, i, IPGenNUMValObject(i * 10));
    IPListObjectInsert(Fresh, 3, nullptr);
    EXPECT_EQ(IPListObjectLength(Fresh), 3);
    EXPECT_EQ(IPListObjectGet(Fresh, 2)->U.R, 20);

    {
        // The inner block bounds the life of the handler, so the calls after it report errors the
        // usual way again.
        IPErrors Errs;
        IPObjectStruct *Stray = IPGenNUMValObject(0);
        IPListObjectInsert(Fresh, 10, Stray); /* Beyond the end: refused. */
        // Three members occupy slots 0 to 2, so index 3 is one past the last and is refused.
        IPListObjectDelete(Fresh, 3, 1);
        IPObjectStruct *NotList = IPGenNUMValObject(1);
        // A non-list reports a wrong type and counts as length 0.
        EXPECT_EQ(IPListObjectLength(NotList), 0);
        EXPECT_EQ(GlblIPCodes,
                  (std::vector<int>{LIB_ERR_INVALID_INDEX, LIB_ERR_INVALID_INDEX, LIB_ERR_WRONG_OBJ_TYPE}));
        EXPECT_EQ(IPListObjectLength(Fresh), 3);
        // The refused insert did not take ownership, so the object is still ours to free.
        IPFreeObject(Stray);
        IPFreeObject(NotList);
    }

    // The result holds copies, so L and Fresh stay intact and are freed on their own. 39 and 3
    // members give 42, and slot 41 is the last one of Fresh, value 20.
    IPObjectStruct *Both = IPAppendListObjects(L, Fresh);
    EXPECT_EQ(IPListObjectLength(Both), 42);
    EXPECT_NE(IPListObjectGet(Both, 0), IPListObjectGet(L, 0));
    EXPECT_EQ(IPListObjectGet(Both, 41)->U.R, 20);
    for (IPObjectStruct *o : {L, Fresh, Both})
        IPFreeObject(o);
}

TEST(IPObjects, ChainsListsAndFlattening)
{
    IPObjectStruct *Chain = IPGenNumObject("a", 1, IPGenNumObject("b", 2, IPGenNumObject("c", 3, nullptr)));
    // The list takes over the objects of the chain and cuts their links, so Chain is not freed
    // separately.
    IPObjectStruct *L = IPObjLnkListToListObject(Chain);
    ASSERT_EQ(IPListObjectLength(L), 3);
    EXPECT_EQ(IPListObjectGet(L, 0)->Pnext, nullptr);
    EXPECT_STREQ(IPListObjectGet(L, 2)->ObjName, "c");

    // The way back makes copies: this chain can be freed while L lives on and becomes a member of
    // Top.
    IPObjectStruct *Back = IPListObjToLinkedList(L);
    EXPECT_STREQ(Back->Pnext->Pnext->ObjName, "c");
    EXPECT_NE(Back, IPListObjectGet(L, 0));
    IPFreeObjectList(Back);

    /* ((a b c) d (hidden: e)) flattened. */
    IPObjectStruct *Hidden = IPGenListObject("h", IPGenNumObject("e", 5, nullptr), nullptr);
    // The attribute is set by the ID looked up from its name, which marks the list "h" as
    // invisible.
    AttrIDSetObjectIntAttrib(Hidden, AttrIDGetAttribID("invisible"), 1);
    IPObjectStruct *Top = IPGenListObject("top", L, nullptr);
    IPListObjectAppend(Top, IPGenNumObject("d", 4, nullptr));
    IPListObjectAppend(Top, Hidden);
    // Taken before flattening, because IPFlattenForrest2 uses up Top, and a second hierarchy is
    // needed for the other variant.
    IPObjectStruct *Copy = IPCopyObject(nullptr, Top, 0);

    // With 0 the invisible list is not opened and stays one member, so the result is a, b, c, d,
    // h. It is a list object carrying the name of Top.
    IPObjectStruct *Flat = IPFlattenForrest2(Top, 0);
    ASSERT_EQ(IPListObjectLength(Flat), 5);
    const char *Names[] = {"a", "b", "c", "d", "h"};
    for (int i = 0; i < 5; i++)
        EXPECT_STREQ(IPListObjectGet(Flat, i)->ObjName, Names[i]);
    EXPECT_STREQ(Flat->ObjName, "top");
    IPFreeObject(Flat);

    // With 1 the invisible list is opened as well, so "e" appears in place of "h". The result here
    // is a Pnext chain, not a list object.
    IPObjectStruct *Leaves = IPFlattenForrest(Copy, 1);
    std::string Seen;
    for (IPObjectStruct *o = Leaves; o != nullptr; o = o->Pnext)
        Seen += o->ObjName;
    EXPECT_EQ(Seen, "abcde");
    IPFreeObjectList(Leaves);
}

TEST(IPObjects, NamesLookupAndPropagation)
{
    IPObjectStruct *Inner = IPGenListObject("Inner", IPGenNumObject(nullptr, 1, nullptr), nullptr);
    // A chain of X and L, where L holds Inner and Inner holds an unnamed number. This gives names
    // at the top level and below it.
    IPObjectStruct *Vars = IPGenNumObject("X", 1, IPGenListObject("L", Inner, nullptr));
    EXPECT_EQ(IPGetObjectByName("x", Vars, 1), Vars);
    // The last argument 1 limits the search to the chain itself, so Inner, a member of L, is not
    // found. With 0 the search goes down into lists. Case is ignored either way.
    EXPECT_EQ(IPGetObjectByName("inner", Vars, 1), nullptr);
    EXPECT_EQ(IPGetObjectByName("INNER", Vars, 0), Inner);
    // Members are named after their parent with a position counted from 1, and this goes down
    // through nested lists: L gives L_1, which gives L_1_1. The old name "Inner" is overwritten.
    IPPropagateObjectName(Vars->Pnext, "L");
    EXPECT_STREQ(Inner->ObjName, "L_1");
    EXPECT_STREQ(IPListObjectGet(Inner, 0)->ObjName, "L_1_1");
    // The index counts from 0 here, unlike the numbers in the propagated names.
    IPSetSubObjectName(Inner, 0, "Leaf");
    EXPECT_EQ(IPGetObjectByName("leaf", Vars, 0), IPListObjectGet(Inner, 0));
    // The setter must not release the old name before it has copied the new one, as both are the
    // same string.
    IPSetObjectName(Inner, Inner->ObjName); /* Own name passed back in. */
    EXPECT_STREQ(Inner->ObjName, "L_1");
    IPSetObjectName(Inner, "");
    EXPECT_EQ(Inner->ObjName, nullptr);
    IPFreeObjectList(Vars);
}

TEST(IPObjects, PolygonsVerticesAndKinds)
{
    IPPolygonStruct *Lin = Triangle(2), *Circ = Triangle(0, true);
    // Counting has to stop at a null link for the open triangle and on returning to the first
    // vertex for the circular one.
    EXPECT_EQ(IPVrtxListLen(Lin->PVertex), 3);
    EXPECT_EQ(IPVrtxListLen(Circ->PVertex), 3);
    EXPECT_EQ(IPGetLastVrtx(Circ->PVertex)->Coord[1], 1);
    ASSERT_TRUE(IPUpdatePolyPlane(Lin));
    /* Counter-clockwise from +z: normal +z, plane z = 2. */
    EXPECT_NEAR(Lin->Plane[2], 1, 1e-12);
    // The plane is Ax + By + Cz + D = 0, so z = 2 with normal (0, 0, 1) gives D = -2.
    EXPECT_NEAR(Lin->Plane[3], -2, 1e-12);

    // A vertex's tag describes the edge from it to its successor, so reversing the order must move
    // the tag to the edge's other end.
    Lin->PVertex->Tags |= IP_VRTX_INTERNAL_TAG; /* Edge (0,0)-(1,0) internal. */
    // Reverses the list in place and flips the stored plane too: the normal's z goes from 1 to -1
    // without a new plane computation.
    IPReverseVrtxList(Lin);
    EXPECT_EQ(Lin->PVertex->Coord[1], 1);
    EXPECT_NEAR(Lin->Plane[2], -1, 1e-12);
    /* Reversed order (0,1) (1,0) (0,0): the internal edge now starts at (1,0). */
    EXPECT_EQ(Lin->PVertex->Pnext->Tags & IP_VRTX_INTERNAL_TAG, IP_VRTX_INTERNAL_TAG);
    // The head is now (0,1), whose edge to (1,0) was not internal.
    EXPECT_EQ(Lin->PVertex->Tags & IP_VRTX_INTERNAL_TAG, 0);
    IPReverseVrtxList(Circ);
    EXPECT_EQ(IPGetLastVrtx(Circ->PVertex)->Pnext, Circ->PVertex) << "stays circular";
    ASSERT_TRUE(IPUpdatePolyPlane(Circ));
    EXPECT_NEAR(Circ->Plane[2], -1, 1e-12);

    // The copy must close on its own first vertex, not lead back into the source.
    IPPolygonStruct *CircCopy = IPCopyPolygon(Circ);
    EXPECT_EQ(IPGetLastVrtx(CircCopy->PVertex)->Pnext, CircCopy->PVertex);
    EXPECT_NE(CircCopy->PVertex, Circ->PVertex);

    // Two vertices span no plane, so the update reports failure.
    IPPolygonStruct *Degenerate = IPAllocPolygon(0, IPAllocVertex2(IPAllocVertex2(nullptr)), nullptr);
    EXPECT_FALSE(IPUpdatePolyPlane(Degenerate));
    const VrnVecType Up = {0, 0, 1};
    // Vertex normals can be set even where no plane exists; the second vertex is checked to show
    // that the whole list is covered.
    IPUpdateVrtxNrml(Degenerate, Up);
    EXPECT_EQ(Degenerate->PVertex->Pnext->Normal[2], 1);

    // Joins the three polygons in the order Lin, Circ, Degenerate. Reversing makes Degenerate the
    // head.
    IPPolygonStruct *All = IPAppendPolyLists(Lin, IPAppendPolyLists(Circ, Degenerate));
    EXPECT_EQ(IPPolyListLen(All), 3);
    EXPECT_EQ(IPGetLastPoly(All), Degenerate);
    All = IPReversePlList(All);
    EXPECT_EQ(All, Degenerate);
    // The object now owns the three polygons and releases them with itself; CircCopy was never
    // joined and is freed separately.
    IPObjectStruct *Polylines = IPGenPOLYLINEObject(All);
    EXPECT_TRUE(IP_IS_POLYLINE_OBJ(Polylines));
    EXPECT_STREQ(IPObjTypeAsString(Polylines), "polyline");
    // Polylines share the type IP_OBJ_POLY with other polygon kinds, so the copy has to carry the
    // kind along as well.
    IPObjectStruct *Copy = IPCopyObject(nullptr, Polylines, 0);
    EXPECT_TRUE(IP_IS_POLYLINE_OBJ(Copy));
    EXPECT_EQ(IPPolyListLen(Copy->U.Pl), 3);
    IPFreeObject(Polylines);
    IPFreeObject(Copy);
    IPFreePolygon(CircCopy);
    // The kind is kept even when there are no polygons.
    IPObjectStruct *Pts = IPGenPOINTLISTObject(nullptr);
    EXPECT_TRUE(IP_IS_POINTLIST_OBJ(Pts));
    IPFreeObject(Pts);
}

TEST(IPObjects, SwitchesReturnPreviousValue)
{
    struct {
        VrnBType (*Set)(VrnBType);
    } Switches[] = {{IPSetPolyListCirc}, {IPSetFlattenObjects}, {IPSetPropagateAttrs}, {IPTraverseInvisibleObject}};
    for (auto &s : Switches) {
        // The settings outlive the test, so the original value goes back in by the third call,
        // which must return the 0 set by the second.
        VrnBType Orig = s.Set(1);
        EXPECT_EQ(s.Set(0), 1);
        EXPECT_EQ(s.Set(Orig), 0);
    }
    VrnBType Orig = IPSetPolyListCirc(1);
    EXPECT_EQ(IPGetPolyListCirc(), 1);
    IPSetPolyListCirc(Orig);
}

TEST(IPObjects, TypeNamesAreDistinct)
{
    std::vector<std::string> Seen;
    for (int t = 0; t < IP_OBJ_NUM_TYPES; t++) {
        std::string n = IPGetObjectTypeAsString2(static_cast<IPObjType>(t));
        EXPECT_FALSE(n.empty());
        // Comparing with the names already seen covers each pair once.
        for (const std::string &s : Seen)
            EXPECT_NE(s, n);
        Seen.push_back(n);
    }
    // A value past the last type gets a name too, not a null pointer.
    EXPECT_STREQ(IPGetObjectTypeAsString2(static_cast<IPObjType>(99)), "unknown");
}

TEST(IPObjects, ReallocToNewTypeAndFreeSlots)
{
    IPObjectStruct *o = IPGenListObject("keep", IPGenSTRObject("x"), nullptr);
    AttrIDSetObjectIntAttrib(o, 25, 1);
    // Drops the list and its member and sets up a matrix, while the name and the attributes stay.
    IPReallocNewTypeObject(o, IP_OBJ_MATRIX);
    EXPECT_EQ(o->ObjType, IP_OBJ_MATRIX);
    ASSERT_NE(o->U.Mat, nullptr);
    EXPECT_STREQ(o->ObjName, "keep");
    EXPECT_EQ(AttrIDGetObjectIntAttrib(o, 25), 1);
    // Releases the contents but not the object itself, which is left undefined and still has to be
    // freed.
    IPFreeObjectSlots(o);
    EXPECT_EQ(o->ObjType, IP_OBJ_UNDEF);
    IPFreeObject(o);
}

TEST(IPObjects, DependencyRecords)
{
    IPODObjectDpndncyStruct *d = nullptr;
    // The record pointer is passed by address because the first addition creates the record.
    IPODAddParameterToObj(&d, "A");
    IPODAddParameterToObj(&d, "B");
    // Names are compared without regard to case, so "a" repeats "A" and the count stays 2.
    IPODAddParameterToObj(&d, "a");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->NumParams, 2);
    IPODAddDependencyToObj(&d, "X");
    IPODAddDependencyToObj(&d, "Y");
    // Deletion ignores case as well: "x" removes "X" and leaves "Y" alone.
    IPODDelDependencyFromObj(d, "x");
    ASSERT_NE(d->ObjDepends, nullptr);
    EXPECT_STREQ(d->ObjDepends->Name, "Y");
    EXPECT_EQ(d->ObjDepends->Pnext, nullptr);
    d->EvalExpr = VornStrdup("A + B");
    // The copy gets its own expression string, so both records can be freed independently.
    IPODObjectDpndncyStruct *c = IPODCopyDependencies(d);
    EXPECT_STREQ(c->EvalExpr, "A + B");
    EXPECT_NE(c->EvalExpr, d->EvalExpr);
    EXPECT_EQ(c->NumParams, 2);
    // Clears the parameters together with their count; the record itself remains and is freed
    // next.
    IPODFreeParametersOfObj(d);
    EXPECT_EQ(d->ObjParams, nullptr);
    EXPECT_EQ(d->NumParams, 0);
    IPODFreeDependencies(d);
    IPODFreeDependencies(c);
}

TEST(IPObjects, InstancesAndMatrices)
{
    IPObjectStruct *I = IPGenINSTNCObject("Base", GlblMat);
    EXPECT_STREQ(I->U.Instance->Name, "Base");
    EXPECT_EQ(I->U.Instance->Mat[2][1], 8);
    // A null matrix is accepted and gives an allocated matrix whose first entry is 0.
    IPObjectStruct *M = IPGenMatObject("M", nullptr, nullptr);
    EXPECT_EQ((*M->U.Mat)[0][0], 0);
    IPObjectStruct *c = IPCopyObject(nullptr, I, 0);
    EXPECT_NE(c->U.Instance, I->U.Instance);
    EXPECT_STREQ(c->U.Instance->Name, "Base");
    for (IPObjectStruct *o : {I, M, c})
        IPFreeObject(o);
}

/* The kept length against the terminator: after every kind of change, and */
/* after code that fills the array itself, the length is what a scan of   */
/* the array gives and the members are those of a plain model.             */
TEST(IPObjects, ListLengthsFollowEveryChange)
{
    IPObjectStruct *L = IPGenLISTObject(nullptr);
    std::vector<IPObjectStruct *> Model;
    // Measures the length from the array alone, bounded by ListMaxLen in case no NULL is met.
    auto Scan = [&] {
        int n = 0;
        while (n < L->U.Lst.ListMaxLen && L->U.Lst.PObjList[n] != nullptr)
            n++;
        return n;
    };
    // A failed ASSERT leaves only this lambda, not the test, so the step number in the message
    // tells where the first mismatch arose.
    auto Check = [&](int Step) {
        ASSERT_EQ(IPListObjectLength(L), static_cast<int>(Model.size())) << "step " << Step;
        ASSERT_EQ(Scan(), static_cast<int>(Model.size())) << "step " << Step;
        for (std::size_t i = 0; i < Model.size(); i++)
            ASSERT_EQ(IPListObjectGet(L, static_cast<int>(i)), Model[i]) << "step " << Step;
    };
    // A fixed seed makes the same sequence of changes on each run. Unsigned arithmetic wraps
    // around by definition, and the division drops the low 16 bits before the remainder is taken.
    unsigned Seed = 12345;
    auto Next = [&](unsigned Mod) { return (Seed = Seed * 1103515245u + 12345u) / 65536u % Mod; };
    for (int Step = 0; Step < 3000; Step++) {
        int Len = static_cast<int>(Model.size());
        switch (Next(6)) {
        case 0:
        case 1:
            Model.push_back(IPGenNUMValObject(Step));
            IPListObjectAppend(L, Model.back());
            break;
        case 2: {
            // Len + 1 positions are possible, since inserting at Len means appending.
            int At = static_cast<int>(Next(static_cast<unsigned>(Len + 1)));
            Model.insert(Model.begin() + At, IPGenNUMValObject(Step));
            IPListObjectInsert2(L, At, Model[static_cast<std::size_t>(At)]);
            break;
        }
        case 3:
            // An empty list has nothing to remove, and Next(0) would divide by zero.
            if (Len > 0) {
                int At = static_cast<int>(Next(static_cast<unsigned>(Len)));
                // The member is released by this call, so the model only drops its pointer.
                IPListObjectDelete(L, At, 1);
                Model.erase(Model.begin() + At);
            }
            break;
        case 4:
            if (Len > 0) { /* A member replaced in its slot. */
                int At = static_cast<int>(Next(static_cast<unsigned>(Len)));
                // Writing to an occupied slot does not release what was there, so the old member
                // is freed first. The length does not change.
                IPFreeObject(Model[static_cast<std::size_t>(At)]);
                Model[static_cast<std::size_t>(At)] = IPGenNUMValObject(-Step);
                IPListObjectInsert(L, At, Model[static_cast<std::size_t>(At)]);
            }
            break;
        default: /* Filled directly where there is room: one more member. */
            // Slot Len + 1 must exist to hold the terminator. With ListMaxLen 5, slot 3 may be
            // filled and slot 4 stays NULL; at Len 4 there is no room. The list is not told of the
            // change, so its length has to be found from the array.
            if (Len + 1 < L->U.Lst.ListMaxLen) {
                Model.push_back(IPGenNUMValObject(Step));
                L->U.Lst.PObjList[Len] = Model.back();
            }
            break;
        }
        Check(Step);
    }
    /* Cut short by a NULL member: the length ends there. */
    for (std::size_t i = Model.size() / 2; i < Model.size(); i++)
        IPFreeObject(Model[i]);
    Model.resize(Model.size() / 2);
    // With 7 members, 3 remain: members 3 to 6 were freed and the NULL goes into slot 3. Freeing L
    // then stops before the stale pointers behind it.
    IPListObjectInsert(L, static_cast<int>(Model.size()), nullptr);
    EXPECT_EQ(IPListObjectLength(L), static_cast<int>(Model.size()));
    IPFreeObject(L);
}
