/* Shared helpers of the data-file tests: a structural comparison of two
 * objects, fixtures of every object type, temporary files and a capture of
 * the kernel's fatal-error hook. */
#ifndef VORN_IPFILE_TESTS_IPF_TEST_UTIL_H
#define VORN_IPFILE_TESTS_IPF_TEST_UTIL_H

#include <cstring>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

#include "vorn/attribut.h"
#include "vorn/cagd_records.h"
#include "vorn/freeform_records.h"
#include "vorn/ip_files.h"
#include "vorn/ip_obj.h"

namespace ipf_test {

/* Everything the fatal-error hook received while alive. */
class FatalCapture {
public:
    FatalCapture() { Prev = VornSetFatalErrorFunc(&FatalCapture::Hook); Msgs().clear(); }
    ~FatalCapture() { VornSetFatalErrorFunc(Prev); }
    static std::vector<std::string> &Msgs()
    {
        static std::vector<std::string> m;
        return m;
    }
    std::string All() const
    {
        std::string s;
        for (auto &m : Msgs())
            s += m;
        return s;
    }

private:
    static void Hook(const char *Msg) { Msgs().push_back(Msg); }
    VornFatalErrorFuncType Prev;
};

inline std::filesystem::path TempDir()
{
    return std::filesystem::temp_directory_path() / ("vorn_ipfile_" + std::to_string(::getpid()));
}

inline std::string TempPath(const std::string &Leaf)
{
    std::filesystem::create_directories(TempDir());
    return (TempDir() / Leaf).string();
}

/* The files the tests wrote go when the run ends. */
class TempDirCleanup : public ::testing::Environment {
public:
    void TearDown() override
    {
        std::error_code Ec;
        std::filesystem::remove_all(TempDir(), Ec);
    }
};
inline const bool TempDirCleanupRegistered = [] {
    ::testing::AddGlobalTestEnvironment(new TempDirCleanup);
    return true;
}();

inline void WriteBytes(const std::string &Path, const std::string &Bytes)
{
    std::ofstream f(Path, std::ios::binary);
    f << Bytes;
}

inline std::string ReadBytes(const std::string &Path)
{
    std::ifstream f(Path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

inline IPObjectStruct *ReadFile(const std::string &Path)
{
    const char *Name = Path.c_str();
    VrnBType Flat = IPSetFlattenObjects(false);
    IPObjectStruct *PObj = IPGetDataFiles(&Name, 1, false, false);
    IPSetFlattenObjects(Flat);
    return PObj;
}

/* ---------- Structural comparison. ---------- */

void ExpectSameObj(const IPObjectStruct *a, const IPObjectStruct *b, const std::string &Where);

inline void ExpectSameReals(const double *a, const double *b, long n, const std::string &Where)
{
    for (long i = 0; i < n; i++)
        ASSERT_EQ(a[i], b[i]) << Where << " real " << i;
}

inline void ExpectSameAttrs(const IPAttributeStruct *a, const IPAttributeStruct *b, const std::string &Where)
{
    std::map<int, const IPAttributeStruct *> A, B;
    for (; a != nullptr; a = a->Pnext)
        if (a->Type != IP_ATTR_PTR && a->Type != IP_ATTR_REFPTR)
            A[a->AttribNum] = a;
    for (; b != nullptr; b = b->Pnext) {
        EXPECT_NE(b->Type, IP_ATTR_PTR) << Where << ": a pointer attribute was saved";
        EXPECT_NE(b->Type, IP_ATTR_REFPTR) << Where << ": a reference attribute was saved";
        B[b->AttribNum] = b;
    }
    ASSERT_EQ(A.size(), B.size()) << Where << ": attribute count";
    for (auto &[Id, x] : A) {
        std::string W = Where + " attr " + AttrGetAttribName(Id);
        auto It = B.find(Id);
        ASSERT_NE(It, B.end()) << W << " missing";
        const IPAttributeStruct *y = It->second;
        ASSERT_EQ(x->Type, y->Type) << W;
        switch (x->Type) {
        case IP_ATTR_INT: EXPECT_EQ(x->U.I, y->U.I) << W; break;
        case IP_ATTR_REAL: EXPECT_EQ(x->U.R, y->U.R) << W; break;
        case IP_ATTR_UV:
            EXPECT_EQ(x->U.UV[0], y->U.UV[0]) << W;
            EXPECT_EQ(x->U.UV[1], y->U.UV[1]) << W;
            break;
        case IP_ATTR_STR: EXPECT_STREQ(x->U.Str, y->U.Str) << W; break;
        case IP_ATTR_OBJ: ExpectSameObj(x->U.PObj, y->U.PObj, W); break;
        default: break;
        }
    }
}

inline void ExpectSameMesh(CagdRType *const *a, CagdRType *const *b, CagdPointType PType, long n,
                           const std::string &Where)
{
    for (int c = CAGD_IS_RATIONAL_PT(PType) ? 0 : 1; c <= CAGD_NUM_OF_PT_COORD(PType); c++)
        ExpectSameReals(a[c], b[c], n, Where + " coord " + std::to_string(c));
}

inline void ExpectSameKV(const CagdRType *a, const CagdRType *b, long n, const std::string &Where)
{
    ASSERT_EQ(a == nullptr, b == nullptr) << Where << " knots";
    if (a != nullptr)
        ExpectSameReals(a, b, n, Where + " knots");
}

inline void ExpectSameCrv(const CagdCrvStruct *a, const CagdCrvStruct *b, const std::string &W)
{
    ASSERT_EQ(a == nullptr, b == nullptr) << W;
    if (a == nullptr)
        return;
    ASSERT_EQ(a->GType, b->GType) << W;
    ASSERT_EQ(a->PType, b->PType) << W;
    ASSERT_EQ(a->Length, b->Length) << W;
    ASSERT_EQ(a->Order, b->Order) << W;
    ASSERT_EQ(!!a->Periodic, !!b->Periodic) << W;
    ExpectSameMesh(a->Points, b->Points, a->PType, a->Length, W);
    if (a->GType == CAGD_CBSPLINE_TYPE)
        ExpectSameKV(a->KnotVector, b->KnotVector, a->Length + a->Order + (a->Periodic ? a->Order - 1 : 0), W);
    ExpectSameAttrs(a->Attr, b->Attr, W);
}

inline void ExpectSameSrf(const CagdSrfStruct *a, const CagdSrfStruct *b, const std::string &W)
{
    ASSERT_EQ(a->GType, b->GType) << W;
    ASSERT_EQ(a->PType, b->PType) << W;
    ASSERT_EQ(a->ULength, b->ULength) << W;
    ASSERT_EQ(a->VLength, b->VLength) << W;
    ASSERT_EQ(a->UOrder, b->UOrder) << W;
    ASSERT_EQ(a->VOrder, b->VOrder) << W;
    ASSERT_EQ(!!a->UPeriodic, !!b->UPeriodic) << W;
    ASSERT_EQ(!!a->VPeriodic, !!b->VPeriodic) << W;
    ExpectSameMesh(a->Points, b->Points, a->PType, static_cast<long>(a->ULength) * a->VLength, W);
    if (a->GType == CAGD_SBSPLINE_TYPE) {
        ExpectSameKV(a->UKnotVector, b->UKnotVector, a->ULength + a->UOrder + (a->UPeriodic ? a->UOrder - 1 : 0), W);
        ExpectSameKV(a->VKnotVector, b->VKnotVector, a->VLength + a->VOrder + (a->VPeriodic ? a->VOrder - 1 : 0), W);
    }
    ExpectSameAttrs(a->Attr, b->Attr, W);
}

inline void ExpectSameTV(const TrivTVStruct *a, const TrivTVStruct *b, const std::string &W)
{
    ASSERT_EQ(a->GType, b->GType) << W;
    ASSERT_EQ(a->PType, b->PType) << W;
    ASSERT_EQ(a->ULength, b->ULength) << W;
    ASSERT_EQ(a->VLength, b->VLength) << W;
    ASSERT_EQ(a->WLength, b->WLength) << W;
    ASSERT_EQ(a->UOrder, b->UOrder) << W;
    ASSERT_EQ(a->VOrder, b->VOrder) << W;
    ASSERT_EQ(a->WOrder, b->WOrder) << W;
    ExpectSameMesh(a->Points, b->Points, a->PType, static_cast<long>(a->ULength) * a->VLength * a->WLength, W);
    if (a->GType == TRIV_TVBSPLINE_TYPE) {
        ExpectSameKV(a->UKnotVector, b->UKnotVector, a->ULength + a->UOrder, W);
        ExpectSameKV(a->VKnotVector, b->VKnotVector, a->VLength + a->VOrder, W);
        ExpectSameKV(a->WKnotVector, b->WKnotVector, a->WLength + a->WOrder, W);
    }
    ExpectSameAttrs(a->Attr, b->Attr, W);
}

inline void ExpectSameTrimSrf(const TrimSrfStruct *a, const TrimSrfStruct *b, const std::string &W)
{
    for (; a != nullptr || b != nullptr; a = a->Pnext, b = b->Pnext) {
        ASSERT_TRUE(a != nullptr && b != nullptr) << W << " trimmed surface count";
        EXPECT_EQ(a->Tags, b->Tags) << W;
        ExpectSameSrf(a->Srf, b->Srf, W + " srf");
        ExpectSameAttrs(a->Attr, b->Attr, W);
        const TrimCrvStruct *ta = a->TrimCrvList, *tb = b->TrimCrvList;
        for (; ta != nullptr || tb != nullptr; ta = ta->Pnext, tb = tb->Pnext) {
            ASSERT_TRUE(ta != nullptr && tb != nullptr) << W << " loop count";
            ExpectSameAttrs(ta->Attr, tb->Attr, W + " loop");
            const TrimCrvSegStruct *sa = ta->TrimCrvSegList, *sb = tb->TrimCrvSegList;
            for (; sa != nullptr || sb != nullptr; sa = sa->Pnext, sb = sb->Pnext) {
                ASSERT_TRUE(sa != nullptr && sb != nullptr) << W << " segment count";
                ExpectSameCrv(sa->UVCrv, sb->UVCrv, W + " uv");
                ExpectSameCrv(sa->EucCrv, sb->EucCrv, W + " euc");
                ExpectSameAttrs(sa->Attr, sb->Attr, W + " seg");
            }
        }
    }
}

template <typename T> int IndexIn(const T *List, const T *p)
{
    for (int i = 0; List != nullptr; List = List->Pnext, i++)
        if (List == p)
            return i;
    return -1;
}

inline void ExpectSameModel(const MdlModelStruct *a, const MdlModelStruct *b, const std::string &W)
{
    ExpectSameAttrs(a->Attr, b->Attr, W);
    const MdlTrimSegStruct *sa = a->TrimSegList, *sb = b->TrimSegList;
    for (; sa != nullptr || sb != nullptr; sa = sa->Pnext, sb = sb->Pnext) {
        ASSERT_TRUE(sa != nullptr && sb != nullptr) << W << " segment count";
        EXPECT_EQ(sa->Tags, sb->Tags) << W;
        EXPECT_EQ(IndexIn(a->TrimSrfList, sa->SrfFirst), IndexIn(b->TrimSrfList, sb->SrfFirst)) << W;
        EXPECT_EQ(IndexIn(a->TrimSrfList, sa->SrfSecond), IndexIn(b->TrimSrfList, sb->SrfSecond)) << W;
        ExpectSameCrv(sa->UVCrvFirst, sb->UVCrvFirst, W + " uv1");
        ExpectSameCrv(sa->UVCrvSecond, sb->UVCrvSecond, W + " uv2");
        ExpectSameCrv(sa->EucCrv, sb->EucCrv, W + " euc");
        ExpectSameAttrs(sa->Attr, sb->Attr, W + " seg");
    }
    const MdlTrimSrfStruct *ta = a->TrimSrfList, *tb = b->TrimSrfList;
    for (; ta != nullptr || tb != nullptr; ta = ta->Pnext, tb = tb->Pnext) {
        ASSERT_TRUE(ta != nullptr && tb != nullptr) << W << " surface count";
        ExpectSameSrf(ta->Srf, tb->Srf, W + " srf");
        const MdlLoopStruct *la = ta->LoopList, *lb = tb->LoopList;
        for (; la != nullptr || lb != nullptr; la = la->Pnext, lb = lb->Pnext) {
            ASSERT_TRUE(la != nullptr && lb != nullptr) << W << " loop count";
            const MdlTrimSegRefStruct *ra = la->SegRefList, *rb = lb->SegRefList;
            for (; ra != nullptr || rb != nullptr; ra = ra->Pnext, rb = rb->Pnext) {
                ASSERT_TRUE(ra != nullptr && rb != nullptr) << W << " reference count";
                EXPECT_EQ(IndexIn(a->TrimSegList, ra->TrimSeg), IndexIn(b->TrimSegList, rb->TrimSeg)) << W;
                EXPECT_EQ(!!ra->Reversed, !!rb->Reversed) << W;
            }
        }
    }
}

inline void ExpectSamePolys(const IPObjectStruct *a, const IPObjectStruct *b, const std::string &W)
{
    EXPECT_EQ(a->Tags & IP_OBJ_POLY_KIND_MASK, b->Tags & IP_OBJ_POLY_KIND_MASK) << W << " poly kind";
    const IPPolygonStruct *pa = a->U.Pl, *pb = b->U.Pl;
    for (int i = 0; pa != nullptr || pb != nullptr; pa = pa->Pnext, pb = pb->Pnext, i++) {
        std::string Wp = W + " polygon " + std::to_string(i);
        ASSERT_TRUE(pa != nullptr && pb != nullptr) << Wp << " polygon count";
        EXPECT_EQ(pa->Tags & ~IP_POLY_BBOX_TAG, pb->Tags & ~IP_POLY_BBOX_TAG) << Wp;
        if (pa->Tags & IP_POLY_PLANE_TAG)
            ExpectSameReals(pa->Plane, pb->Plane, 4, Wp);
        ExpectSameAttrs(pa->Attr, pb->Attr, Wp);
        ASSERT_EQ(IPVrtxListLen(pa->PVertex), IPVrtxListLen(pb->PVertex)) << Wp;
        const IPVertexStruct *va = pa->PVertex, *vb = pb->PVertex;
        for (int j = IPVrtxListLen(pa->PVertex); j > 0; j--, va = va->Pnext, vb = vb->Pnext) {
            EXPECT_EQ(va->Tags, vb->Tags) << Wp;
            ExpectSameReals(va->Coord, vb->Coord, 3, Wp);
            if (va->Tags & IP_VRTX_NORMAL_TAG)
                ExpectSameReals(va->Normal, vb->Normal, 3, Wp);
            ExpectSameAttrs(va->Attr, vb->Attr, Wp + " vertex");
        }
    }
}

inline void ExpectSameObj(const IPObjectStruct *a, const IPObjectStruct *b, const std::string &Where)
{
    ASSERT_NE(a, nullptr) << Where;
    ASSERT_NE(b, nullptr) << Where;
    std::string W = Where + "/" + (a->ObjName != nullptr ? a->ObjName : "(unnamed)");
    ASSERT_EQ(a->ObjType, b->ObjType) << W;
    EXPECT_STREQ(a->ObjName, b->ObjName) << W;
    ExpectSameAttrs(a->AttrList, b->AttrList, W);
    switch (a->ObjType) {
    case IP_OBJ_NUMERIC: EXPECT_EQ(a->U.R, b->U.R) << W; break;
    case IP_OBJ_POINT: ExpectSameReals(a->U.Pt, b->U.Pt, 3, W); break;
    case IP_OBJ_VECTOR: ExpectSameReals(a->U.Vec, b->U.Vec, 3, W); break;
    case IP_OBJ_PLANE: ExpectSameReals(a->U.Plane, b->U.Plane, 4, W); break;
    case IP_OBJ_MATRIX: ExpectSameReals(&(*a->U.Mat)[0][0], &(*b->U.Mat)[0][0], 16, W); break;
    case IP_OBJ_STRING: EXPECT_STREQ(a->U.Str, b->U.Str) << W; break;
    case IP_OBJ_CTLPT:
        ASSERT_EQ(a->U.CtlPt.PtType, b->U.CtlPt.PtType) << W;
        for (int c = CAGD_IS_RATIONAL_PT(a->U.CtlPt.PtType) ? 0 : 1; c <= CAGD_NUM_OF_PT_COORD(a->U.CtlPt.PtType); c++)
            EXPECT_EQ(a->U.CtlPt.Coords[c], b->U.CtlPt.Coords[c]) << W;
        break;
    case IP_OBJ_INSTANCE:
        EXPECT_STREQ(a->U.Instance->Name, b->U.Instance->Name) << W;
        ExpectSameReals(&a->U.Instance->Mat[0][0], &b->U.Instance->Mat[0][0], 16, W);
        ExpectSameAttrs(a->U.Instance->Attr, b->U.Instance->Attr, W);
        break;
    case IP_OBJ_POLY: ExpectSamePolys(a, b, W); break;
    case IP_OBJ_LIST_OBJ:
        ASSERT_EQ(IPListObjectLength(a), IPListObjectLength(b)) << W;
        for (int i = 0; i < IPListObjectLength(a); i++)
            ExpectSameObj(IPListObjectGet(a, i), IPListObjectGet(b, i), W + "[" + std::to_string(i) + "]");
        break;
    case IP_OBJ_CURVE: {
        const CagdCrvStruct *ca = a->U.Crvs, *cb = b->U.Crvs;
        for (; ca != nullptr || cb != nullptr; ca = ca->Pnext, cb = cb->Pnext) {
            ASSERT_TRUE(ca != nullptr && cb != nullptr) << W << " curve count";
            ExpectSameCrv(ca, cb, W);
        }
        break;
    }
    case IP_OBJ_SURFACE: ExpectSameSrf(a->U.Srfs, b->U.Srfs, W); break;
    case IP_OBJ_TRIMSRF: ExpectSameTrimSrf(a->U.TrimSrfs, b->U.TrimSrfs, W); break;
    case IP_OBJ_TRIVAR: ExpectSameTV(a->U.Trivars, b->U.Trivars, W); break;
    case IP_OBJ_TRISRF: {
        const TrngTriangSrfStruct *ta = a->U.TriSrfs, *tb = b->U.TriSrfs;
        ASSERT_EQ(ta->GType, tb->GType) << W;
        ASSERT_EQ(ta->PType, tb->PType) << W;
        ASSERT_EQ(ta->Length, tb->Length) << W;
        ASSERT_EQ(ta->Order, tb->Order) << W;
        ExpectSameMesh(ta->Points, tb->Points, ta->PType, TrngTriSrfNumCtlPts(ta), W);
        ExpectSameAttrs(ta->Attr, tb->Attr, W);
        break;
    }
    case IP_OBJ_MODEL: ExpectSameModel(a->U.Mdls, b->U.Mdls, W); break;
    case IP_OBJ_MULTIVAR: {
        const MvarMVStruct *ma = a->U.MultiVars, *mb = b->U.MultiVars;
        ASSERT_EQ(ma->GType, mb->GType) << W;
        ASSERT_EQ(ma->PType, mb->PType) << W;
        ASSERT_EQ(ma->Dim, mb->Dim) << W;
        long n = 1;
        for (int d = 0; d < ma->Dim; d++) {
            ASSERT_EQ(ma->Lengths[d], mb->Lengths[d]) << W;
            ASSERT_EQ(ma->Orders[d], mb->Orders[d]) << W;
            if (ma->GType == MVAR_BSPLINE_TYPE)
                ExpectSameKV(ma->KnotVectors[d], mb->KnotVectors[d], ma->Lengths[d] + ma->Orders[d], W);
            n *= ma->Lengths[d];
        }
        ExpectSameMesh(ma->Points, mb->Points, ma->PType, n, W);
        ExpectSameAttrs(ma->Attr, mb->Attr, W);
        break;
    }
    case IP_OBJ_VMODEL: {
        const VMdlVolumeStruct *va = a->U.VMdls->Volumes, *vb = b->U.VMdls->Volumes;
        for (; va != nullptr || vb != nullptr; va = va->Pnext, vb = vb->Pnext) {
            ASSERT_TRUE(va != nullptr && vb != nullptr) << W << " volume count";
            ExpectSameTV(va->TV, vb->TV, W + " tv");
            ExpectSameTrimSrf(va->BoundarySrfs, vb->BoundarySrfs, W + " boundary");
            ExpectSameAttrs(va->Attr, vb->Attr, W + " volume");
        }
        break;
    }
    default: break;
    }
}

} // namespace ipf_test

#endif /* VORN_IPFILE_TESTS_IPF_TEST_UTIL_H */
