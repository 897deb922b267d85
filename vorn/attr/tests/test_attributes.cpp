/*
 * Exercises the attribute store through its public calls: first the mapping between ids and names,
 * then setting, reading, replacing and freeing values, and last copying, text output, colours and
 * propagation. Lists are singly linked and passed by the address of their head, because a set or a
 * free may change the head. Access by name goes through the same ids as access by number, so
 * several tests write one way and read the other. Registered names and the valid-id list outlive a
 * single call, so a test that changes the valid-id list has to put it back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <strings.h>
#include <thread>
#include <vector>

#include "vorn/attribut.h"
#include "vorn/ip_obj.h"

namespace {

/* Every attribute id the system's parts use. */
const IPAttrNumType GlblUsedIds[] = {
    8,   12,  16,  17,  20,  25,  40,  41,  43,  45,  46,  47,  48,  49,  50,  51,  53,  61,  62,  63,  65,  71,
    75,  77,  78,  80,  81,  84,  85,  86,  87,  90,  98,  99,  100, 101, 107, 108, 109, 110, 128, 138, 139, 157,
    167, 168, 169, 173, 176, 178, 181, 183, 184, 185, 187, 192, 194, 197, 198, 209, 214, 218, 219, 220, 221, 222,
    223, 224, 236, 246, 247, 248, 255, 256, 257, 258, 271, 280, 281, 284, 285, 286, 287, 294, 296, 297, 300, 303,
    308, 309, 310, 311, 312, 327, 332, 334, 336, 347, 348, 349, 350, 351, 354, 362, 364, 367, 370, 371, 376, 377,
    379, 380, 381, 382, 385, 386, 387, 388, 389, 408, 418, 419, 420, 422, 424, 425, 426, 427, 440, 442, 443, 445,
    446, 447, 448, 453, 455, 456, 457, 462, 470, 472, 473, 476, 477, 478, 479, 480, 481, 482, 486, 488, 489, 490,
    498, 501, 505, 506, 507, 509, 511, 512, 513, 514, 520, 521, 522, 531, 534, 535, 539, 541, 542, 552, 556, 559,
    564, 566, 571, 573, 582, 583, 584, 590, 592, 597, 599, 600, 601, 605, 606, 608, 633, 635, 637,
};

// Gives the upper-case spelling used to check that name lookup ignores case. The cast to unsigned
// char is needed because toupper is undefined for negative char values.
std::string Upper(const char *s)
{
    std::string r(s);
    for (char &c : r)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return r;
}

} // namespace

TEST(AttrIds, EveryUsedIdHasATableNameThatRoundTrips)
{
    std::set<std::string> Names;
    for (IPAttrNumType Id : GlblUsedIds) {
        const char *Name = AttrGetAttribName(Id);
        // ASSERT ends the test here, since the next line would read through a NULL name.
        ASSERT_NE(Name, nullptr) << Id;
        // An id without a table entry still gets a generated name, so a non-NULL result alone does
        // not prove that the table covers it.
        EXPECT_NE(std::strncmp(Name, "_Attr", 5), 0) << "id " << Id << " lacks a table name";
        EXPECT_EQ(AttrIDGetAttribID(Name), Id) << Name;
        EXPECT_EQ(AttrIDGetAttribID(Upper(Name).c_str()), Id) << Name;
        // Names go into the set in upper case, so two that differ in case alone count as
        // duplicates; lookup could not tell them apart.
        EXPECT_TRUE(Names.insert(Upper(Name)).second) << "duplicate name " << Name;
    }
}

TEST(AttrIds, FixedNames)
{
    struct {
        IPAttrNumType Id;
        const char *Name;
    } Fixed[] = {
        {303, "GRID_SHADOW_PROPS"},
        {310, "HierItemExpanded"},
        {336, "invisible"},
        {351, "IsActiveScene"},
        {445, "OGL_MANAGER_SETUP"},
        {446, "OGL_OBJ_ANIM_PROPS"},
        {447, "OGL_OBJ_PROPS"},
        {448, "OGL_SETUP"},
        {513, "SCENE_NAME"},
        {633, "WINDOWS_MANAGER_SETUP"},
        {185, "AnimKeyFrames"},
        {440, "ObjectMatrix"},
        {600, "uvvals"},
        {501, "rgb"},
        {573, "transp"},
        {482, "ptexture"},
        {470, "pmovie"},
        {419, "XYBridgeGap"},
        {420, "ZBridgeGap"},
        {424, "RetractZLevel"},
        {418, "FeedRate"},
        {408, "BridgeRelFeedRate"},
        {425, "ReverseZ"},
    };
    // Both directions are checked, and the name must match in case too, as these exact spellings
    // are what callers see.
    for (const auto &f : Fixed) {
        EXPECT_STREQ(AttrGetAttribName(f.Id), f.Name);
        EXPECT_EQ(AttrIDGetAttribID(f.Name), f.Id);
    }
    // These common names must have ids under 8, which is the smallest id in GlblUsedIds.
    for (const char *Common : {"color", "intensity"})
        EXPECT_LT(AttrIDGetAttribID(Common), 8) << Common;
    // A plain lookup reports an unregistered name as unknown; empty and NULL names get the same
    // answer.
    EXPECT_EQ(AttrIDGetAttribID("no_such_attribute_yet"), ATTRIB_NAME_UNKNOWN);
    EXPECT_EQ(AttrIDGetAttribID(""), ATTRIB_NAME_UNKNOWN);
    EXPECT_EQ(AttrIDGetAttribID(nullptr), ATTRIB_NAME_UNKNOWN);
}

TEST(AttrIds, UnknownIdsGetANameThatMapsBack)
{
    // The id 9876 is not in GlblUsedIds, so its name has to be generated, and that name must lead
    // back to the same number.
    const char *Name = AttrGetAttribName(9876);
    ASSERT_NE(Name, nullptr);
    EXPECT_EQ(AttrIDGetAttribID(Name), 9876);
    // This compares pointers, not text: a second call must return the same string, so callers may
    // hold on to it.
    EXPECT_EQ(AttrGetAttribName(9876), Name);
}

TEST(AttrIds, NamesRegisterOnFirstSetFromManyThreads)
{
    // The outer vector has its four entries before any thread starts and each thread appends to
    // its own, so the test needs no lock around Got.
    std::vector<std::vector<IPAttrNumType>> Got(4);
    std::vector<std::thread> Threads;
    for (int t = 0; t < 4; t++)
        Threads.emplace_back([t, &Got] {
            for (int i = 0; i < 50; i++) {
                std::string n = "ThreadAttr" + std::to_string(i);
                // Odd threads use the upper-case spelling, so the threads race to register one
                // name under two spellings.
                Got[t].push_back(AttrIDGetOrAddAttribID(t % 2 ? Upper(n.c_str()).c_str() : n.c_str()));
            }
        });
    for (std::thread &th : Threads)
        th.join();
    std::set<IPAttrNumType> Distinct(Got[0].begin(), Got[0].end());
    // The four threads make 200 calls for 50 names, and exactly 50 ids may come out.
    EXPECT_EQ(Distinct.size(), 50u);
    for (int t = 1; t < 4; t++)
        EXPECT_EQ(Got[t], Got[0]) << "names differing in case share one id";
    // New ids must stay clear of those the system's parts already use.
    for (IPAttrNumType Id : Distinct)
        EXPECT_EQ(std::count(std::begin(GlblUsedIds), std::end(GlblUsedIds), Id), 0);
    // Whichever thread came first decided the stored spelling, so the comparison ignores case.
    EXPECT_EQ(strcasecmp(AttrGetAttribName(Got[0][7]), "threadattr7"), 0);

    // Setting by a new name registers it as a side effect; the lower-case lookup then finds the
    // id, and the value can be read by that id.
    IPAttributeStruct *Attrs = nullptr;
    AttrSetIntAttrib(&Attrs, "BrandNewName", 5);
    IPAttrNumType Id = AttrIDGetAttribID("brandnewname");
    EXPECT_NE(Id, ATTRIB_NAME_UNKNOWN);
    EXPECT_EQ(AttrIDGetIntAttrib(Attrs, Id), 5);
    AttrFreeAttributes(&Attrs);
}

TEST(Attributes, EveryKindByIdOnObjectsPolygonsAndVertices)
{
    IPObjectStruct *PObj = IPGenNUMValObject(0);
    // The polygon has a single vertex, which is enough to give a vertex attribute list to test.
    IPPolygonStruct *Pl = IPAllocPolygon(0, IPAllocVertex2(nullptr), nullptr);
    // Token is a local variable, so freeing the attributes must leave what both pointer kinds
    // point at alone.
    int Token = 0;
    // Objects, polygons and vertices hold the same kind of list, so one loop body covers all
    // three.
    IPAttributeStruct **Lists[] = {&PObj->AttrList, &Pl->Attr, &Pl->PVertex->Attr};
    for (IPAttributeStruct **Attrs : Lists) {
        AttrIDSetIntAttrib(Attrs, 25, -3);
        AttrIDSetRealAttrib(Attrs, 573, 0.25);
        AttrIDSetUVAttrib(Attrs, 600, 0.5, 0.75);
        AttrIDSetStrAttrib(Attrs, 350, "text");
        // The final 0 hands the new object over to the list, so it is not freed here; a 1 would
        // store a copy.
        AttrIDSetObjAttrib(Attrs, 440, IPGenPTObject(1, 2, 3), 0);
        AttrIDSetPtrAttrib(Attrs, 51, &Token);
        AttrIDSetRefPtrAttrib(Attrs, 443, &Token);
        EXPECT_EQ(AttrIDGetIntAttrib(*Attrs, 25), -3);
        // Exact comparison is fine, as 0.25 has an exact binary form and the value is stored
        // without arithmetic.
        EXPECT_EQ(AttrIDGetRealAttrib(*Attrs, 573), 0.25);
        ASSERT_NE(AttrIDGetUVAttrib(*Attrs, 600), nullptr);
        EXPECT_EQ(AttrIDGetUVAttrib(*Attrs, 600)[1], 0.75);
        EXPECT_STREQ(AttrIDGetStrAttrib(*Attrs, 350), "text");
        EXPECT_EQ(AttrIDGetObjAttrib(*Attrs, 440)->U.Pt[2], 3);
        EXPECT_EQ(AttrIDGetPtrAttrib(*Attrs, 51), &Token);
        EXPECT_EQ(AttrIDGetRefPtrAttrib(*Attrs, 443), &Token);
        /* Reading as another kind misses; an integer reads as a real. */
        EXPECT_EQ(AttrIDGetIntAttrib(*Attrs, 350), VORN_ATTR_BAD_INT);
        EXPECT_EQ(AttrIDGetStrAttrib(*Attrs, 25), nullptr);
        // This works in one direction: the integer -3 reads as the real -3, while a text read as
        // an integer gives the bad value.
        EXPECT_EQ(AttrIDGetRealAttrib(*Attrs, 25), -3);
        /* Replacing keeps one attribute of that id. */
        AttrIDSetStrAttrib(Attrs, 25, "now text");
        AttrIDSetObjAttrib(Attrs, 440, IPGenSTRObject("second"), 0);
        EXPECT_STREQ(AttrIDGetStrAttrib(*Attrs, 25), "now text");
        EXPECT_STREQ(AttrIDGetObjAttrib(*Attrs, 440)->U.Str, "second");
        int n = 0;
        for (IPAttributeStruct *a = *Attrs; a != nullptr; a = a->Pnext)
            n++;
        // Seven ids were set above. Changing 25 from integer to text and giving 440 a new object
        // must replace, not add, so the count stays 7.
        EXPECT_EQ(n, 7);
        AttrIDFreeOneAttribute(Attrs, 440);
        EXPECT_EQ(AttrIDFindAttribute(*Attrs, 440), nullptr);
    }
    /* Missing reads. */
    EXPECT_EQ(AttrIDGetObjectIntAttrib(PObj, 90), -2147182588);
    // A missing real is reported as a huge number, so the test checks a lower bound instead of an
    // exact value.
    EXPECT_GT(AttrIDGetObjectRealAttrib(PObj, 90), 1e29);
    EXPECT_EQ(AttrIDGetObjectStrAttrib(PObj, 90), nullptr);
    EXPECT_EQ(AttrIDGetObjectObjAttrib(PObj, 90), nullptr);
    EXPECT_EQ(AttrIDGetObjectRefPtrAttrib(PObj, 90), nullptr);
    // A NULL object reads like an object without the attribute.
    EXPECT_EQ(AttrIDGetObjectIntAttrib(nullptr, 90), VORN_ATTR_BAD_INT);
    IPFreePolygon(Pl);
    IPFreeObject(PObj);
}

TEST(Attributes, ObjectAccessorsByIdAndName)
{
    IPObjectStruct *PObj = IPGenPTObject(0, 0, 0);
    AttrIDSetObjectIntAttrib(PObj, 336, 1);
    AttrIDSetObjectRealAttrib(PObj, 65, 0.5);
    AttrIDSetObjectStrAttrib(PObj, 447, "props");
    IPObjectStruct *Mat = IPGenMatObject("ObjectMatrix", nullptr, nullptr);
    AttrIDSetObjectObjAttrib(PObj, 440, Mat, 1); /* Copied in: Mat stays ours. */
    // A different pointer shows that the object was copied. Mat is then freed before the copy is
    // read by name below, so the copy may not share storage with it.
    EXPECT_NE(AttrIDGetObjectObjAttrib(PObj, 440), Mat);
    IPFreeObject(Mat);
    EXPECT_EQ(AttrGetObjectIntAttrib(PObj, "INVISIBLE"), 1);
    EXPECT_STREQ(AttrGetObjectStrAttrib(PObj, "ogl_obj_props"), "props");
    EXPECT_STREQ(AttrGetObjectObjAttrib(PObj, "objectmatrix")->ObjName, "ObjectMatrix");
    // The name "Transp" resolves to the table's id 573, so the value set by name is read back by
    // number.
    AttrSetObjectRealAttrib(PObj, "Transp", 0.3);
    EXPECT_EQ(AttrIDGetObjectRealAttrib(PObj, 573), 0.3);
    AttrSetObjectStrAttrib(PObj, "MyNote", "hello");
    EXPECT_STREQ(AttrGetObjectStrAttrib(PObj, "mynote"), "hello");
    AttrSetObjectIntAttrib(PObj, "Count", 4);
    EXPECT_EQ(AttrGetObjectIntAttrib(PObj, "COUNT"), 4);
    AttrSetObjectObjAttrib(PObj, "Child", IPGenNUMValObject(9), 0);
    EXPECT_EQ(AttrGetObjectObjAttrib(PObj, "child")->U.R, 9);
    EXPECT_GT(AttrGetObjectRealAttrib(PObj, "NeverSeen"), 1e29);
    EXPECT_NE(AttrFindAttribute(PObj->AttrList, "mynote"), nullptr);
    // Freeing by name ignores case as well, so this removes what was set as "MyNote".
    AttrFreeObjectAttribute(PObj, "MYNOTE");
    EXPECT_EQ(AttrGetObjectStrAttrib(PObj, "MyNote"), nullptr);
    AttrIDFreeObjectAttribute(PObj, 336);
    EXPECT_EQ(AttrIDGetObjectIntAttrib(PObj, 336), VORN_ATTR_BAD_INT);
    IPFreeObject(PObj);
}

TEST(Attributes, CopyHonoursValidIdList)
{
    IPAttributeStruct *Attrs = nullptr;
    // Each value equals its id, and the order of setting matters for the comparison further down.
    for (IPAttrNumType Id : {183, 224, 25, 336, 443, 90})
        AttrIDSetIntAttrib(&Attrs, Id, Id);
    // The list ends at ATTRIB_ID_LIST_END. It may name ids that the source lacks, such as 482,
    // which add nothing to the copy.
    static const IPAttrNumType Saveable[] = {183, 224, 336, 482, 470, 501, 573, 600, 443, ATTRIB_ID_LIST_END};
    const IPAttrNumType *Old = AttrSetValidAttrList(Saveable);
    IPAttributeStruct *Copy = AttrCopyAttributes(Attrs);
    // The setter returns the list that was in force, here the very pointer installed above.
    // Restoring the old one at this point matters for the full copy below and for later tests.
    EXPECT_EQ(AttrSetValidAttrList(Old), Saveable);
    std::vector<IPAttrNumType> Kept;
    for (IPAttributeStruct *a = Copy; a != nullptr; a = a->Pnext)
        Kept.push_back(a->AttribNum);
    // Ids 25 and 90 are not in Saveable and drop out; the other four keep the order in which they
    // were set.
    EXPECT_EQ(Kept, (std::vector<IPAttrNumType>{183, 224, 336, 443}));
    IPAttributeStruct *All = AttrCopyAttributes(Attrs);
    int n = 0;
    for (IPAttributeStruct *a = All; a != nullptr; a = a->Pnext)
        n++;
    // With the old list back in force all six are copied, so the filter acts on copying and not on
    // the source.
    EXPECT_EQ(n, 6);
    for (IPAttributeStruct **l : {&Attrs, &Copy, &All})
        AttrFreeAttributes(l);
    // Freeing also resets the head to NULL, so the variable can be used as an empty list again.
    EXPECT_EQ(Attrs, nullptr);
}

TEST(Attributes, TextForms)
{
    IPAttributeStruct *Attrs = nullptr;
    AttrIDSetIntAttrib(&Attrs, 25, 12);
    AttrIDSetRealAttrib(&Attrs, 573, 0.1);
    // The text has nine characters. In file form its two quotes and one backslash each gain a
    // backslash and the whole gains outer quotes, which makes 14; the plain form returns it
    // unchanged.
    AttrIDSetStrAttrib(&Attrs, 350, "say \"hi\"\\");
    AttrIDSetRefPtrAttrib(&Attrs, 443, &Attrs);
    struct {
        IPAttrNumType Id;
        VrnBType File;
        const char *Expect;
    } Cases[] = {
        {25, 1, "12"},
        {573, 0, "0.1"},
        {573, 1, "0.10000000000000001"},
        {350, 0, "say \"hi\"\\"},
        {350, 1, "\"say \\\"hi\\\"\\\\\""},
    };
    // The real 0.1 has no exact double: %g rounds it to "0.1", while the 17 digits of the file
    // form show 0.10000000000000001 and so read back to the same value.
    for (const auto &c : Cases) {
        char *s = Attr2String(AttrIDFindAttribute(Attrs, c.Id), c.File);
        ASSERT_NE(s, nullptr);
        EXPECT_STREQ(s, c.Expect);
        VornFree(s);
    }
    EXPECT_EQ(Attr2String(AttrIDFindAttribute(Attrs, 443), 1), nullptr) << "reference pointers are never saved";
    AttrFreeAttributes(&Attrs);
}

TEST(Attributes, Colours)
{
    IPObjectStruct *PObj = IPGenSTRObject("c");
    // An object without a colour reports 999.
    EXPECT_EQ(AttrGetObjectColor(PObj), 999);
    AttrSetObjectColor(PObj, 4);
    EXPECT_EQ(AttrGetObjectColor(PObj), 4);
    int r = -1, g = -1, b = -1;
    // The colour index and the RGB colour are separate attributes, so having index 4 does not make
    // an RGB value available.
    EXPECT_FALSE(AttrIDGetObjectRGBColor(PObj, &r, &g, &b));
    AttrIDSetObjectRGBColor(PObj, 255, 10, 0);
    // RGB is stored as comma-separated text under id 501, so it can also be read as a string
    // attribute.
    EXPECT_STREQ(AttrIDGetObjectStrAttrib(PObj, 501), "255,10,0");
    ASSERT_TRUE(AttrIDGetObjectRGBColor(PObj, &r, &g, &b));
    EXPECT_EQ(r + g + b, 265);
    AttrGetIndexColor(15, &r, &g, &b);
    // With components of at most 255, a sum of 765 is possible only when all three are 255.
    EXPECT_EQ(r + g + b, 3 * 255);
    AttrGetIndexColor(0, &r, &g, &b);
    EXPECT_EQ(r + g + b, 0);
    int r2, g2, b2;
    AttrGetIndexColor(99, &r2, &g2, &b2); /* Out of range reads as white. */
    AttrGetIndexColor(15, &r, &g, &b);
    // Packing the three components into one number compares them all in a single check.
    EXPECT_EQ(r2 * 65536 + g2 * 256 + b2, r * 65536 + g * 256 + b);
    IPFreeObject(PObj);
}

TEST(Attributes, PropagationDownListsAndOntoVertices)
{
    // The hierarchy is Top holding Own and Inner, with Plain inside Inner, so Plain is reached
    // only through the nested list.
    IPObjectStruct *Own = IPGenNUMValObject(1), *Plain = IPGenNUMValObject(2);
    AttrIDSetObjectRealAttrib(Own, 573, 0.9);
    IPObjectStruct *Inner = IPGenLISTObject(Plain);
    IPObjectStruct *Top = IPGenLISTObject(Own);
    IPListObjectAppend(Top, Inner);
    AttrIDSetObjectRealAttrib(Top, 573, 0.1);
    AttrIDSetObjectIntAttrib(Top, 25, 1);
    AttrPropagateAttr(Top, "transp");
    EXPECT_EQ(AttrIDGetObjectRealAttrib(Own, 573), 0.9) << "a member's own value stays";
    EXPECT_EQ(AttrIDGetObjectRealAttrib(Inner, 573), 0.1);
    EXPECT_EQ(AttrIDGetObjectRealAttrib(Plain, 573), 0.1);
    // The call named "transp" alone, so attribute 25 must not have moved yet; the NULL name that
    // follows brings it down.
    EXPECT_EQ(AttrIDGetObjectIntAttrib(Plain, 25), VORN_ATTR_BAD_INT);
    AttrPropagateAttr(Top, nullptr);
    EXPECT_EQ(AttrIDGetObjectIntAttrib(Plain, 25), 1);
    IPFreeObject(Top);

    IPVertexStruct *V2 = IPAllocVertex2(nullptr), *V1 = IPAllocVertex2(V2);
    V2->Pnext = V1; /* Circular. */
    // V2 has its own colour before the object's is spread, so one vertex tests filling in and the
    // other tests keeping.
    AttrIDSetRGBColor(&V2->Attr, 1, 2, 3);
    IPObjectStruct *Poly = IPGenPOLYObject(IPAllocPolygon(0, V1, nullptr));
    AttrIDSetObjectRGBColor(Poly, 9, 8, 7);
    AttrPropagateRGB2Vrtx(Poly);
    int r, g, b;
    ASSERT_TRUE(AttrIDGetRGBColor(V1->Attr, &r, &g, &b));
    // The digits show the components in order: V1 takes 9, 8, 7 from the object, giving 987, while
    // V2 still gives 123 below.
    EXPECT_EQ(r * 100 + g * 10 + b, 987);
    ASSERT_TRUE(AttrIDGetRGBColor(V2->Attr, &r, &g, &b));
    EXPECT_EQ(r * 100 + g * 10 + b, 123);
    AttrIDSetObjectUVAttrib(Poly, 600, 0.25, 2);
    ASSERT_NE(AttrIDGetObjectUVAttrib(Poly, 600), nullptr);
    EXPECT_EQ(AttrIDGetObjectUVAttrib(Poly, 600)[0], 0.25);
    // Both numbers of the UV pair are written with %g and a space between them, hence "0.25 2".
    char *Text = Attr2StringToData(AttrIDFindAttribute(Poly->AttrList, 600));
    EXPECT_STREQ(Text, "0.25 2");
    VornFree(Text);
    IPFreeObject(Poly);
}
