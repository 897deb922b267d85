/* Every object type, with attributes of every kind on objects and on the
 * records inside them, written and read back in all four encodings. */
#include <unistd.h>
#include <zlib.h>

#include "ipf_test_util.h"
#include "vorn/mat_lib.h"

using namespace ipf_test;

namespace {

/* Values with at most 14 significant digits survive the default format exactly. */
void FillMesh(CagdRType **Points, CagdPointType PType, long n, double Seed)
{
    // Index 0 holds the weight, which non-rational types lack, so the loop starts at 1 for them.
    // Weights cycle through 0.5, 0.75 and 1.0 and stay clear of zero. With Seed 1.5, c = 2 and i =
    // 6 the value is 1.5 + 20 + 0.75 - 0.0625 = 22.1875.
    for (int c = CAGD_IS_RATIONAL_PT(PType) ? 0 : 1; c <= CAGD_NUM_OF_PT_COORD(PType); c++)
        for (long i = 0; i < n; i++)
            Points[c][i] = c == 0 ? 0.5 + 0.25 * (i % 3) : Seed + c * 10.0 + i * 0.125 - 0.0625 * (i % 5);
}

void FillKV(CagdRType *KV, int Len)
{
    // Knots must not decrease: Len 5 gives 0, 0, 0, 1.5, 2.
    for (int i = 0; i < Len; i++)
        KV[i] = i < 3 ? 0.0 : i * 0.5;
}

/* One attribute of each saved kind, and a pointer that must not be saved. */
void AddAllAttrs(IPAttributeStruct **Attrs, int Salt)
{
    // Salt tells the records apart: 5 gives Color 9 and Transp 5.25. The builders pass different
    // salts for different kinds of record, so attributes that come back on the wrong one show up
    // as changed values.
    AttrSetIntAttrib(Attrs, "Color", 4 + Salt);
    AttrIDSetIntAttrib(Attrs, AttrIDGetOrAddAttribID("NegativeCount"), -2147000000);
    AttrSetRealAttrib(Attrs, "Transp", 0.25 + Salt);
    AttrIDSetRealAttrib(Attrs, AttrIDGetOrAddAttribID("WholeReal"), 3.0); /* Prints like an int. */
    AttrIDSetUVAttrib(Attrs, AttrIDGetOrAddAttribID("uvvals"), 0.5, 0.75);
    // Quotes, backslash and brackets have a meaning of their own in the text form, so they must be
    // escaped or quoted to survive. The blank after \x01 ends the hex escape; a letter such as c
    // there would be taken as one more digit.
    AttrSetStrAttrib(Attrs, "Label", "a \"quoted\" \\ text\nwith\ttabs and \x01 control [brackets]");
    AttrSetStrAttrib(Attrs, "point", "a name that is a keyword");
    AttrIDSetPtrAttrib(Attrs, AttrIDGetOrAddAttribID("Scratch"), reinterpret_cast<void *>(0x1234));
    AttrIDSetRefPtrAttrib(Attrs, 443, reinterpret_cast<void *>(0x5678));
}

// Returns the pointer it was given, so a case can wrap it around a constructor call. Extra is an
// attribute whose value is itself an object, a kind AddAllAttrs leaves out.
IPObjectStruct *Named(IPObjectStruct *PObj, const char *Name)
{
    IPSetObjectName(PObj, Name);
    AddAllAttrs(&PObj->AttrList, 0);
    AttrSetObjAttrib(&PObj->AttrList, "Extra", IPGenPTObject(1, 2, 3), false);
    return PObj;
}

CagdCrvStruct *MakeBspCrv(bool Periodic, double Seed)
{
    CagdCrvStruct *Crv = BspPeriodicCrvNew(5, 3, Periodic, CAGD_PT_E3_TYPE);
    FillMesh(Crv->Points, Crv->PType, Crv->Length, Seed);
    // A periodic curve needs order - 1 = 2 knots more than an open one: 5 + 3 = 8 knots when open,
    // 10 when periodic.
    FillKV(Crv->KnotVector, 5 + 3 + (Periodic ? 2 : 0));
    return Crv;
}

CagdCrvStruct *MakeUVCrv(double Seed)
{
    CagdCrvStruct *Crv = BzrCrvNew(2, CAGD_PT_E2_TYPE);
    FillMesh(Crv->Points, Crv->PType, 2, Seed);
    return Crv;
}

CagdSrfStruct *MakeSrf(CagdPointType PType)
{
    // 4 by 3 control points of orders 3 and 2, open in U and periodic in V. The counts below
    // follow from this: 12 points, 4 + 3 = 7 knots in U, 3 + 2 + 1 = 6 in V. Change them together,
    // or the fill functions run past the arrays.
    CagdSrfStruct *Srf = BspPeriodicSrfNew(4, 3, 3, 2, false, true, PType);
    FillMesh(Srf->Points, PType, 12, 1.5);
    FillKV(Srf->UKnotVector, 7);
    FillKV(Srf->VKnotVector, 3 + 2 + 1);
    AddAllAttrs(&Srf->Attr, 3);
    return Srf;
}

TrimSrfStruct *MakeTrimSrf()
{
    // This segment has both a parameter space curve and a Euclidean one. The next has the
    // parameter curve alone, so an absent curve has to come back as absent.
    TrimCrvSegStruct *Seg1 = TrimCrvSegNew(MakeUVCrv(0.0), MakeBspCrv(false, 9.0));
    TrimCrvSegStruct *Seg2 = TrimCrvSegNew(MakeUVCrv(1.0), nullptr);
    AddAllAttrs(&Seg2->Attr, 5);
    Seg1->Pnext = Seg2;
    TrimCrvStruct *Loop = TrimCrvNew(Seg1);
    TrimSrfStruct *TS = TrimSrfNew(MakeSrf(CAGD_PT_E3_TYPE), Loop, true);
    AddAllAttrs(&TS->Attr, 6);
    return TS;
}

TrivTVStruct *MakeTV()
{
    TrivTVStruct *TV = TrivBspTVNew(3, 2, 4, 2, 2, 3, CAGD_PT_P1_TYPE);
    FillMesh(TV->Points, TV->PType, 3 * 2 * 4, -4.0);
    FillKV(TV->UKnotVector, 5);
    FillKV(TV->VKnotVector, 4);
    FillKV(TV->WKnotVector, 7);
    return TV;
}

IPPolygonStruct *MakePolygon(int n, double Z, bool Normals)
{
    IPVertexStruct *Head = nullptr;
    // IPAllocVertex2 links the new vertex in front of Head, so counting down leaves the list
    // running from 0 to n - 1. Vertex i lies at (i, i / 2, Z); vertex 0 carries the attributes and
    // vertex 1 the internal flag.
    for (int i = n - 1; i >= 0; i--) {
        Head = IPAllocVertex2(Head);
        Head->Coord[0] = i;
        Head->Coord[1] = i * 0.5;
        Head->Coord[2] = Z;
        Head->Tags = 0;
        if (Normals) {
            Head->Normal[2] = 1;
            Head->Tags |= IP_VRTX_NORMAL_TAG;
        }
        if (i == 1)
            Head->Tags |= IP_VRTX_INTERNAL_TAG;
        if (i == 0)
            AddAllAttrs(&Head->Attr, 7);
    }
    return IPAllocPolygon(0, Head, nullptr);
}

IPObjectStruct *MakePolys(unsigned Kind)
{
    IPPolygonStruct *Pl = MakePolygon(4, 1.0, true);
    // The plane 0, 0, 1, -1 means z - 1 = 0, which the vertices at Z = 1.0 satisfy.
    Pl->Plane[2] = 1;
    Pl->Plane[3] = -1;
    Pl->Tags |= IP_POLY_PLANE_TAG | IP_POLY_CONVEX_TAG;
    AddAllAttrs(&Pl->Attr, 8);
    // This polygon has no plane, no normals and no polygon attributes, so anything carried over
    // from the first one while reading would show.
    Pl->Pnext = MakePolygon(3, 2.0, false);
    IPObjectStruct *PObj = IPGenPOLYObject(Pl);
    IP_SET_POLY_KIND(PObj, Kind);
    return PObj;
}

MdlModelStruct *MakeModel()
{
    // Fields not set below, such as the last Pnext of a list or Border's SrfSecond and
    // UVCrvSecond, have to be null; the zero fill provides that.
    auto Zeroed = [](std::size_t Size) {
        void *p = VornMalloc(Size);
        std::memset(p, 0, Size);
        return p;
    };
    auto *S1 = static_cast<MdlTrimSrfStruct *>(Zeroed(sizeof(MdlTrimSrfStruct)));
    auto *S2 = static_cast<MdlTrimSrfStruct *>(Zeroed(sizeof(MdlTrimSrfStruct)));
    S1->Srf = MakeSrf(CAGD_PT_E3_TYPE);
    S2->Srf = MakeSrf(CAGD_PT_P3_TYPE);
    S1->Pnext = S2;
    auto *Shared = static_cast<MdlTrimSegStruct *>(Zeroed(sizeof(MdlTrimSegStruct)));
    auto *Border = static_cast<MdlTrimSegStruct *>(Zeroed(sizeof(MdlTrimSegStruct)));
    Shared->SrfFirst = S1;
    Shared->SrfSecond = S2;
    Shared->UVCrvFirst = MakeUVCrv(0.0);
    Shared->UVCrvSecond = MakeUVCrv(2.0);
    Shared->EucCrv = MakeBspCrv(false, 3.0);
    Shared->Tags = 2;
    Border->SrfFirst = S2;
    Border->UVCrvFirst = MakeUVCrv(4.0);
    Shared->Pnext = Border;
    // S1's loop refers to Shared forwards; S2's loop refers to the same Shared reversed, then to
    // Border. The references are pointers into the model's segment list, so after reading both
    // must again lead to one segment and not to two copies.
    for (MdlTrimSrfStruct *S : {S1, S2}) {
        auto *Loop = static_cast<MdlLoopStruct *>(Zeroed(sizeof(MdlLoopStruct)));
        auto *Ref = static_cast<MdlTrimSegRefStruct *>(Zeroed(sizeof(MdlTrimSegRefStruct)));
        Ref->TrimSeg = Shared;
        Ref->Reversed = S == S2;
        Loop->SegRefList = Ref;
        if (S == S2) {
            auto *Ref2 = static_cast<MdlTrimSegRefStruct *>(Zeroed(sizeof(MdlTrimSegRefStruct)));
            Ref2->TrimSeg = Border;
            Ref->Pnext = Ref2;
        }
        S->LoopList = Loop;
    }
    MdlModelStruct *Mdl = MdlModelNew(S1, Shared);
    AddAllAttrs(&Mdl->Attr, 9);
    return Mdl;
}

// Make builds a fresh object at each call, which the caller frees. It is a plain function pointer,
// so the lambdas in the table cannot capture anything.
struct Case {
    const char *Label;
    IPObjectStruct *(*Make)();
};

// The order matters: EncodingDetectedFromContent picks its case by index, so an entry inserted
// before that one shifts it.
const Case Cases[] = {
    {"undef", [] { return Named(IPAllocObject(nullptr, IP_OBJ_UNDEF, nullptr), "Undefined"); }},
    {"numeric", [] { return Named(IPGenNUMValObject(-1234.5678e-3), "Num"); }},
    {"point", [] { return Named(IPGenPTObject(1.5, -2.25, 1e-300), "Pt"); }},
    {"vector", [] { return Named(IPGenVECObject(0, 1e300, -0.0625), "Vec"); }},
    {"plane", [] { return Named(IPGenPLANEObject(0, 0, 1, -7.5), "Pln"); }},
    {"matrix",
     [] {
         VrnMatType M;
         MatGenMatTrans(1.5, -2, 3.25, M);
         M[0][1] = 0.125;
         return Named(IPGenMATObject(M), "Mat");
     }},
    {"string", [] { return Named(IPGenSTRObject("He said \"hi\"\\\n[ok]"), "Str"); }},
    {"ctlpt_e3",
     [] {
         // Slot 0 is the weight, which E3 does not have; the coordinates start at slot 1. The P2
         // case below fills slot 0 with 0.5.
         CagdRType c[CAGD_MAX_PT_SIZE] = {0, 1.5, 2.5, 3.5};
         return Named(IPGenCTLPTObject(CAGD_PT_E3_TYPE, c), "CtlPtE3");
     }},
    {"ctlpt_p2",
     [] {
         CagdRType c[CAGD_MAX_PT_SIZE] = {0.5, 1.5, 2.5};
         return Named(IPGenCTLPTObject(CAGD_PT_P2_TYPE, c), "CtlPtP2");
     }},
    {"instance",
     [] {
         VrnMatType M;
         MatGenMatScale(2, 3, 4, M);
         IPObjectStruct *PObj = IPGenINSTNCObject("Wheel", M);
         AddAllAttrs(&PObj->U.Instance->Attr, 1);
         return Named(PObj, "Inst");
     }},
    {"polygons", [] { return Named(MakePolys(IP_OBJ_POLYGON_KIND), "Polys"); }},
    {"polylines", [] { return Named(MakePolys(IP_OBJ_POLYLINE_KIND), "Plines"); }},
    {"pointlist", [] { return Named(MakePolys(IP_OBJ_POINTLIST_KIND), "Ptlist"); }},
    {"curves",
     [] {
         // Three curves of different kinds and point types share one object: a periodic B-spline
         // in E3, a Bezier in P2 and a power basis curve in E1. The type must therefore be kept
         // for each curve.
         CagdCrvStruct *Crv = MakeBspCrv(true, 0.0);
         AddAllAttrs(&Crv->Attr, 2);
         CagdCrvStruct *Bzr = BzrCrvNew(4, CAGD_PT_P2_TYPE);
         FillMesh(Bzr->Points, Bzr->PType, 4, 5.0);
         CagdCrvStruct *Pwr = PwrCrvNew(3, CAGD_PT_E1_TYPE);
         FillMesh(Pwr->Points, Pwr->PType, 3, 6.0);
         Crv->Pnext = Bzr;
         Bzr->Pnext = Pwr;
         return Named(IPGenCRVObject(Crv), "Crvs");
     }},
    {"surface", [] { return Named(IPGenSRFObject(MakeSrf(CAGD_PT_P3_TYPE)), "Srf"); }},
    {"trimsrf", [] { return Named(IPGenTRIMSRFObject(MakeTrimSrf()), "TSrf"); }},
    {"trivar",
     [] {
         TrivTVStruct *TV = MakeTV();
         AddAllAttrs(&TV->Attr, 4);
         return Named(IPGenTRIVARObject(TV), "TV");
     }},
    {"trisrf",
     [] {
         TrngTriangSrfStruct *T = TrngTriSrfNew(TRNG_TRISRF_BEZIER_TYPE, CAGD_PT_E3_TYPE, 3);
         FillMesh(T->Points, T->PType, TrngTriSrfNumCtlPts(T), 2.0);
         return Named(IPGenTRISRFObject(T), "TriSrf");
     }},
    {"model", [] { return Named(IPGenMODELObject(MakeModel()), "Mdl"); }},
    {"multivar",
     [] {
         int Lengths[4] = {2, 3, 2, 4}, Orders[4] = {2, 2, 1, 3};
         MvarMVStruct *MV = MvarBspMVNew(4, Lengths, Orders, CAGD_PT_E2_TYPE);
         FillMesh(MV->Points, MV->PType, MvarMVNumCtlPts(MV), 7.0);
         for (int d = 0; d < 4; d++)
             FillKV(MV->KnotVectors[d], Lengths[d] + Orders[d]);
         return Named(IPGenMULTIVARObject(MV), "MV");
     }},
    {"vmodel",
     [] {
         VMdlVolumeStruct *Vol = VMdlVolumeNew(MakeTV(), MakeTrimSrf());
         AddAllAttrs(&Vol->Attr, 10);
         return Named(IPGenVMODELObject(VMdlVModelNew(Vol)), "VMdl");
     }},
    {"nested_list",
     [] {
         IPObjectStruct *Inner = IPGenLISTObject(nullptr);
         IPListObjectAppend(Inner, IPGenNumObject("One", 1, nullptr));
         // This list has a name and attributes but no members, so its being a list cannot be
         // inferred from a member.
         IPListObjectAppend(Inner, Named(IPGenLISTObject(nullptr), "Empty"));
         IPObjectStruct *Outer = IPGenLISTObject(nullptr);
         IPListObjectAppend(Outer, Named(Inner, "Inner"));
         IPListObjectAppend(Outer, IPGenSTRObject("unnamed?"));
         IPListObjectAppend(Outer, IPGenPTObject(4, 5, 6));
         return Named(Outer, "Outer List");
     }},
    /* More than the writers' 64 KiB buffer at once, and in many small writes. */
    {"beyond_buffer",
     [] {
         IPObjectStruct *List = IPGenLISTObject(nullptr);
         // 70000 bytes exceed the buffer's 65536 in a single string. The points that follow stay
         // within 14 digits: the last is 374.875, -1499.5, 299900000.
         IPListObjectAppend(List, IPGenSTRObject(std::string(70000, 'x').c_str()));
         for (int i = 0; i < 3000; i++)
             IPListObjectAppend(List, IPGenPTObject(i * 0.125, -i * 0.5, i * 1e5));
         return Named(List, "Beyond Buffer");
     }},
    /* Names past the length a bare word may have, bare-looking or not. */
    {"long_names",
     [] {
         // The names are 5000, 4096 and 4502 characters long, the last with a blank in it. Named
         // is not used here, since it would replace the object's long name with a short one.
         const std::string Long(5000, 'n'), Edge(4096, 'e'), Spaced = std::string(4500, 's') + " x";
         IPObjectStruct *PObj = IPGenNUMValObject(1);
         IPSetObjectName(PObj, Long.c_str());
         AttrSetIntAttrib(&PObj->AttrList, Long.c_str(), 7);
         AttrSetStrAttrib(&PObj->AttrList, Edge.c_str(), "edge");
         AttrSetRealAttrib(&PObj->AttrList, Spaced.c_str(), 0.5);
         return PObj;
     }},
};

const char *const Encodings[] = {".vtd", ".vbd", ".vtd.gz", ".vbd.gz"};

TEST(DataFileRoundTrip, EveryTypeInEveryEncoding)
{
    for (const Case &C : Cases)
        for (const char *Ext : Encodings) {
            std::string Path = TempPath(std::string("rt_") + C.Label + Ext);
            SCOPED_TRACE(Path);
            IPObjectStruct *Src = C.Make();
            ASSERT_TRUE(IPPutObjectToFile3(Path.c_str(), Src, 0));
            std::string Bytes = ReadBytes(Path);
            bool Gz = std::string(Ext).find(".gz") != std::string::npos;
            // The checks below index the first bytes, so a shorter file has to end the test here.
            ASSERT_GE(Bytes.size(), 4u);
            // 1f 8b is the signature that opens gzip data. The comparison works both ways: a plain
            // file must not start with it.
            EXPECT_EQ(Gz, Bytes[0] == '\x1f' && Bytes[1] == '\x8b');
            // In a compressed file the VRNB header lies inside the gzip data, so it can be looked
            // for just in the plain ones.
            if (!Gz) {
                EXPECT_EQ(std::string(Ext) == ".vbd", Bytes.compare(0, 4, "VRNB") == 0);
            }
            IPObjectStruct *Back = ReadFile(Path);
            ExpectSameObj(Src, Back, C.Label);
            IPFreeObject(Src);
            IPFreeObject(Back);
        }
}

/* The encoding is told by the bytes, not by the name. */
TEST(DataFileRoundTrip, EncodingDetectedFromContent)
{
    // Index 13 is the "curves" case.
    IPObjectStruct *Src = Cases[13].Make();
    std::string Bin = TempPath("bin_as.vbd.gz"), Renamed = TempPath("renamed.dat");
    ASSERT_TRUE(IPPutObjectToFile3(Bin.c_str(), Src, 0));
    // copy_file fails on an existing target by default; overwriting lets the test run again over
    // files left in place.
    std::filesystem::copy_file(Bin, Renamed, std::filesystem::copy_options::overwrite_existing);
    IPObjectStruct *Back = ReadFile(Renamed);
    ExpectSameObj(Src, Back, "renamed");
    IPFreeObject(Src);
    IPFreeObject(Back);
}

TEST(DataFileRoundTrip, SeveralObjectsComeBackAsOneListInOrder)
{
    std::string A = TempPath("multi_a.vtd"), B = TempPath("multi_b.vbd");
    WriteBytes(A, "[OBJECT P1 [POINT 1 2 3]]\n[OBJECT N1 [NUMBER 7]]\n");
    IPObjectStruct *Num = IPGenNumObject("N2", 8, nullptr);
    ASSERT_TRUE(IPPutObjectToFile3(B.c_str(), Num, 0));
    IPFreeObject(Num);

    const char *Names[] = {A.c_str(), B.c_str()};
    // Flattening is a setting of the library, not of the call. It is put back before the first
    // ASSERT that follows, because a failing ASSERT leaves the test at once.
    VrnBType Flat = IPSetFlattenObjects(false);
    IPObjectStruct *Both = IPGetDataFiles(Names, 2, false, false);
    // File B alone holds a single object, which is expected back as itself and not as a list of
    // one.
    IPObjectStruct *One = IPGetDataFiles(Names + 1, 1, false, false);
    IPSetFlattenObjects(Flat);
    ASSERT_NE(Both, nullptr);
    ASSERT_TRUE(IP_IS_OLST_OBJ(Both));
    ASSERT_EQ(IPListObjectLength(Both), 3);
    EXPECT_STREQ(IPListObjectGet(Both, 0)->ObjName, "P1");
    EXPECT_STREQ(IPListObjectGet(Both, 1)->ObjName, "N1");
    EXPECT_STREQ(IPListObjectGet(Both, 2)->ObjName, "N2");
    EXPECT_EQ(IPListObjectGet(Both, 2)->U.R, 8.0);
    ASSERT_NE(One, nullptr);
    EXPECT_TRUE(IP_IS_NUM_OBJ(One));
    IPFreeObject(Both);
    IPFreeObject(One);
}

TEST(DataFileRoundTrip, FlatteningDissolvesNestedLists)
{
    std::string A = TempPath("flat.vtd");
    // The numbers 1, 2 and 3 sit at different depths, a directly in L and b and c in M. Flattened,
    // they form one list in file order.
    WriteBytes(A, "[OBJECT L [OBJECT a [NUMBER 1]] [OBJECT M [OBJECT b [NUMBER 2]] [OBJECT c [NUMBER 3]]]]");
    const char *Name = A.c_str();
    VrnBType Flat = IPSetFlattenObjects(true);
    IPObjectStruct *PObj = IPGetDataFiles(&Name, 1, false, false);
    IPSetFlattenObjects(Flat);
    ASSERT_NE(PObj, nullptr);
    ASSERT_EQ(IPListObjectLength(PObj), 3);
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(IPListObjectGet(PObj, i)->U.R, i + 1.0);
    IPFreeObject(PObj);
}

TEST(DataFileRoundTrip, MatrixFiles)
{
    VrnMatType View, Prsp, V2, P2;
    MatGenMatRotZ1(0.5, View);
    MatGenMatScale(1, 2, -1, Prsp);
    Prsp[2][3] = -0.125;
    std::string WithPrsp = TempPath("m1.vmd"), ViewOnly = TempPath("m2.vcd");
    // Written in the default format first; the 17-digit write below replaces this file, while the
    // view-only file keeps its 14 digits.
    ASSERT_TRUE(IPPutMatrixFile(WithPrsp.c_str(), View, Prsp, true));
    ASSERT_TRUE(IPPutMatrixFile(ViewOnly.c_str(), View, Prsp, false));
    VrnBType Has = false;
    /* Rotation entries need all 17 digits. */
    const char *Prev = IPSetFloatFormat("%.17lg");
    // Copied, so that restoring the format does not depend on the returned pointer staying valid
    // through the calls between.
    std::string Keep = Prev;
    ASSERT_TRUE(IPPutMatrixFile(WithPrsp.c_str(), View, Prsp, true));
    IPSetFloatFormat(Keep.c_str());
    ASSERT_TRUE(IPGetMatrixFile(WithPrsp.c_str(), V2, P2, &Has));
    EXPECT_TRUE(Has);
    ExpectSameReals(&View[0][0], &V2[0][0], 16, "view");
    ExpectSameReals(&Prsp[0][0], &P2[0][0], 16, "projection");
    // Has is still true from the first file, so the false expected next must be set by this call.
    ASSERT_TRUE(IPGetMatrixFile(ViewOnly.c_str(), V2, P2, &Has));
    EXPECT_FALSE(Has);
    // The entry is sin 0.5 in size, about 0.479; cut to 14 digits it is off by at most 5e-15, so
    // exact equality cannot be asked for.
    EXPECT_NEAR(V2[0][1], View[0][1], 1e-13);
}

} // namespace
