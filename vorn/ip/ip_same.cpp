/* Structural comparison of an object with its saved and read-back copy:
 * every field a data file keeps, record by record, the first difference
 * described by the path to it. */
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <map>
#include <string>

#include "vorn/attribut.h"
#include "vorn/cagd_records.h"
#include "vorn/freeform_records.h"
#include "vorn/ip_obj.h"

namespace {

// One comparison run. The methods return true when a and b agree and stop at the first difference,
// where Fail writes Diff and the false travels up through the callers. W is the path to the part
// being compared, lengthened on the way down, such as "/scene[1]/part polygon 0 vertex 2 value 1".
// Attrs and Obj call each other, since an attribute can hold an object.
class Comparer {
public:
    explicit Comparer(VrnRType RelTol) : Tol(RelTol) {}

    // Path and reason of the first difference; empty as long as none was met.
    std::string Diff;

    bool Obj(const IPObjectStruct *a, const IPObjectStruct *b, const std::string &W);

private:
    VrnRType Tol;

    // Returns false so that a caller can record the difference and leave in one return statement.
    bool Fail(const std::string &W, const char *What)
    {
        Diff = W + ": " + What;
        return false;
    }
    // Equal values, infinities of one sign included, and two NaNs agree whatever the tolerance;
    // with Tol at 0 nothing else does. Otherwise the allowed gap grows with the larger magnitude:
    // at Tol 1e-6, 1000 and 1000.0005 agree, as 0.0005 is below about 0.001.
    bool Real(VrnRType a, VrnRType b)
    {
        if (a == b || (std::isnan(a) && std::isnan(b)))
            return true;
        /* The text format's rounding, and a subnormal's coarser spacing. */
        return Tol > 0.0 && std::fabs(a - b) <= Tol * std::fmax(std::fabs(a), std::fabs(b)) +
                                                    std::numeric_limits<VrnRType>::denorm_min();
    }
    // The index of the first differing value goes into the path. With n at 0 the arrays are not
    // read and agree.
    bool Reals(const VrnRType *a, const VrnRType *b, long n, const std::string &W)
    {
        for (long i = 0; i < n; i++)
            if (!Real(a[i], b[i]))
                return Fail(W + " value " + std::to_string(i), "differs");
        return true;
    }
    // Two nulls agree, but a null and an empty string do not. The null tests come first because
    // strcmp must not be given a null.
    bool Str(const char *a, const char *b, const std::string &W)
    {
        if ((a == nullptr) != (b == nullptr) || (a != nullptr && std::strcmp(a, b) != 0))
            return Fail(W, "text differs");
        return true;
    }
    // Equality is tested first, so Fail runs and writes Diff only on a mismatch.
    template <typename T> bool Eq(T a, T b, const std::string &W, const char *What) { return a == b || Fail(W, What); }

    bool Attrs(const IPAttributeStruct *a, const IPAttributeStruct *b, const std::string &W);
    bool Mesh(CagdRType *const *a, CagdRType *const *b, CagdPointType PType, long n, const std::string &W);
    bool Knots(const CagdRType *a, const CagdRType *b, long n, const std::string &W);
    bool Crv(const CagdCrvStruct *a, const CagdCrvStruct *b, const std::string &W);
    bool Crvs(const CagdCrvStruct *a, const CagdCrvStruct *b, const std::string &W);
    bool Srf(const CagdSrfStruct *a, const CagdSrfStruct *b, const std::string &W);
    bool Srfs(const CagdSrfStruct *a, const CagdSrfStruct *b, const std::string &W);
    bool TV(const TrivTVStruct *a, const TrivTVStruct *b, const std::string &W);
    bool TrimSrfs(const TrimSrfStruct *a, const TrimSrfStruct *b, const std::string &W);
    bool TriSrf(const TrngTriangSrfStruct *a, const TrngTriangSrfStruct *b, const std::string &W);
    bool Model(const MdlModelStruct *a, const MdlModelStruct *b, const std::string &W);
    bool MV(const MvarMVStruct *a, const MvarMVStruct *b, const std::string &W);
    bool VModel(const VMdlVModelStruct *a, const VMdlVModelStruct *b, const std::string &W);
    bool Polys(const IPObjectStruct *a, const IPObjectStruct *b, const std::string &W);
};

// Pointer attributes hold addresses, which mean nothing in a file. Attrs skips them in the
// original and refuses them in the copy.
bool Saved(const IPAttributeStruct *a)
{
    return a->Type != IP_ATTR_PTR && a->Type != IP_ATTR_REFPTR;
}

// Both lists go into maps keyed by attribute number, so their order does not matter. Where a
// number occurs twice in one list, the later entry replaces the earlier.
bool Comparer::Attrs(const IPAttributeStruct *a, const IPAttributeStruct *b, const std::string &W)
{
    std::map<int, const IPAttributeStruct *> A, B;
    for (; a != nullptr; a = a->Pnext)
        if (Saved(a))
            A[a->AttribNum] = a;
    for (; b != nullptr; b = b->Pnext) {
        /* A pointer never comes from a file. */
        if (!Saved(b))
            return Fail(W + " attribute " + AttrGetAttribName(b->AttribNum), "is a pointer");
        B[b->AttribNum] = b;
    }
    // The map runs in rising attribute number, so which difference is reported first does not
    // depend on the list order either.
    for (const auto &[Id, x] : A) {
        const std::string Wa = W + " attribute " + AttrGetAttribName(Id);
        auto It = B.find(Id);
        if (It == B.end())
            return Fail(Wa, "is missing");
        const IPAttributeStruct *y = It->second;
        // The kinds must match before U is read, because the switch picks the member of U for both
        // sides by x's type alone.
        if (x->Type != y->Type)
            return Fail(Wa, "has another kind");
        bool Ok = true;
        switch (x->Type) {
        case IP_ATTR_INT: Ok = Eq(x->U.I, y->U.I, Wa, "differs"); break;
        case IP_ATTR_REAL: Ok = Reals(&x->U.R, &y->U.R, 1, Wa); break;
        case IP_ATTR_UV: Ok = Reals(x->U.UV, y->U.UV, 2, Wa); break;
        case IP_ATTR_STR: Ok = Str(x->U.Str, y->U.Str, Wa); break;
        // Goes back through Obj, so the held object is compared in full, with its own name and
        // attributes.
        case IP_ATTR_OBJ: Ok = Obj(x->U.PObj, y->U.PObj, Wa); break;
        default: break;
        }
        if (!Ok)
            return false;
    }
    // Each number in A has been found in B by now, so unequal sizes can only mean extra entries in
    // B: 2 in A against 3 in B leaves one that the original lacks.
    return A.size() == B.size() || Fail(W, "has more attributes");
}

// Points[0] holds the weights and is compared for rational types only. With three coordinates the
// arrays compared are 0 to 3 for a rational type and 1 to 3 otherwise. PType and n serve both
// sides, so callers must have found the types and sizes equal first.
bool Comparer::Mesh(CagdRType *const *a, CagdRType *const *b, CagdPointType PType, long n, const std::string &W)
{
    for (int c = CAGD_IS_RATIONAL_PT(PType) ? 0 : 1; c <= CAGD_NUM_OF_PT_COORD(PType); c++)
        if (!Reals(a[c], b[c], n, W + " coordinate " + std::to_string(c)))
            return false;
    return true;
}

// Two null vectors agree and a lone null is a difference. The callers work out n from a's sizes,
// which hold for b because they were compared beforehand.
bool Comparer::Knots(const CagdRType *a, const CagdRType *b, long n, const std::string &W)
{
    if ((a == nullptr) != (b == nullptr))
        return Fail(W, "knots are missing");
    return a == nullptr || Reals(a, b, n, W + " knots");
}

// Compares a single curve and does not follow Pnext; Crvs walks the lists. Two nulls agree, so
// optional curves, such as a segment's EucCrv, can be passed in without a test.
bool Comparer::Crv(const CagdCrvStruct *a, const CagdCrvStruct *b, const std::string &W)
{
    if ((a == nullptr) != (b == nullptr))
        return Fail(W, "curve is missing");
    if (a == nullptr)
        return true;
    // These fields fix the array sizes, so they must agree before points or knots are read.
    // Periodic is compared as a truth value: 1 and 2 count as the same.
    if (a->GType != b->GType || a->PType != b->PType || a->Length != b->Length || a->Order != b->Order ||
        !a->Periodic != !b->Periodic)
        return Fail(W, "curve kind, point type, length, order or periodicity differs");
    // Knots are compared for B-splines only. There are Length + Order of them and Order - 1 more
    // when periodic: length 7 and order 4 give 11 knots, or 14 for a periodic curve.
    return Mesh(a->Points, b->Points, a->PType, a->Length, W) &&
           (a->GType != CAGD_CBSPLINE_TYPE ||
            Knots(a->KnotVector, b->KnotVector, a->Length + a->Order + (a->Periodic ? a->Order - 1 : 0), W)) &&
           Attrs(a->Attr, b->Attr, W);
}

// Walks both lists in step. The loop runs while either list has an item left, and the test inside
// returns before the step could read Pnext of a null. The other paired list walks in this class
// rest on the same order.
bool Comparer::Crvs(const CagdCrvStruct *a, const CagdCrvStruct *b, const std::string &W)
{
    for (int i = 0; a != nullptr || b != nullptr; a = a->Pnext, b = b->Pnext, i++)
        if (a == nullptr || b == nullptr)
            return Fail(W, "curve count differs");
        else if (!Crv(a, b, W + " curve " + std::to_string(i)))
            return false;
    return true;
}

// Follows the pattern of Crv: one surface, two nulls agree, and the sizes are settled before the
// arrays are read.
bool Comparer::Srf(const CagdSrfStruct *a, const CagdSrfStruct *b, const std::string &W)
{
    if ((a == nullptr) != (b == nullptr))
        return Fail(W, "surface is missing");
    if (a == nullptr)
        return true;
    if (a->GType != b->GType || a->PType != b->PType || a->ULength != b->ULength || a->VLength != b->VLength ||
        a->UOrder != b->UOrder || a->VOrder != b->VOrder || !a->UPeriodic != !b->UPeriodic ||
        !a->VPeriodic != !b->VPeriodic)
        return Fail(W, "surface kind, point type, lengths, orders or periodicity differ");
    const bool Bsp = a->GType == CAGD_SBSPLINE_TYPE;
    // The cast has the product of the lengths formed in long rather than in the type of the
    // fields. Each direction's knot count follows the curve rule with its own length, order and
    // periodicity.
    return Mesh(a->Points, b->Points, a->PType, static_cast<long>(a->ULength) * a->VLength, W) &&
           (!Bsp || Knots(a->UKnotVector, b->UKnotVector, a->ULength + a->UOrder + (a->UPeriodic ? a->UOrder - 1 : 0),
                          W + " u")) &&
           (!Bsp || Knots(a->VKnotVector, b->VKnotVector, a->VLength + a->VOrder + (a->VPeriodic ? a->VOrder - 1 : 0),
                          W + " v")) &&
           Attrs(a->Attr, b->Attr, W);
}

bool Comparer::Srfs(const CagdSrfStruct *a, const CagdSrfStruct *b, const std::string &W)
{
    for (int i = 0; a != nullptr || b != nullptr; a = a->Pnext, b = b->Pnext, i++)
        if (a == nullptr || b == nullptr)
            return Fail(W, "surface count differs");
        else if (!Srf(a, b, W + " surface " + std::to_string(i)))
            return false;
    return true;
}

// No periodicity enters here, so a direction has length plus order knots: ULength 5 and UOrder 3
// give 8.
bool Comparer::TV(const TrivTVStruct *a, const TrivTVStruct *b, const std::string &W)
{
    if ((a == nullptr) != (b == nullptr))
        return Fail(W, "trivariate is missing");
    if (a == nullptr)
        return true;
    if (a->GType != b->GType || a->PType != b->PType || a->ULength != b->ULength || a->VLength != b->VLength ||
        a->WLength != b->WLength || a->UOrder != b->UOrder || a->VOrder != b->VOrder || a->WOrder != b->WOrder)
        return Fail(W, "trivariate kind, point type, lengths or orders differ");
    const bool Bsp = a->GType == TRIV_TVBSPLINE_TYPE;
    return Mesh(a->Points, b->Points, a->PType, static_cast<long>(a->ULength) * a->VLength * a->WLength, W) &&
           (!Bsp || Knots(a->UKnotVector, b->UKnotVector, a->ULength + a->UOrder, W + " u")) &&
           (!Bsp || Knots(a->VKnotVector, b->VKnotVector, a->VLength + a->VOrder, W + " v")) &&
           (!Bsp || Knots(a->WKnotVector, b->WKnotVector, a->WLength + a->WOrder, W + " w")) &&
           Attrs(a->Attr, b->Attr, W);
}

// Goes down from surfaces to loops to segments, each level numbered in the path. Items are matched
// by position, so the same loops stored in another order count as a difference.
bool Comparer::TrimSrfs(const TrimSrfStruct *a, const TrimSrfStruct *b, const std::string &W)
{
    for (int i = 0; a != nullptr || b != nullptr; a = a->Pnext, b = b->Pnext, i++) {
        const std::string Wt = W + " trimmed surface " + std::to_string(i);
        if (a == nullptr || b == nullptr)
            return Fail(W, "trimmed surface count differs");
        if (!Eq(a->Tags, b->Tags, Wt, "tags differ") || !Srf(a->Srf, b->Srf, Wt) || !Attrs(a->Attr, b->Attr, Wt))
            return false;
        const TrimCrvStruct *ta = a->TrimCrvList, *tb = b->TrimCrvList;
        for (int l = 0; ta != nullptr || tb != nullptr; ta = ta->Pnext, tb = tb->Pnext, l++) {
            const std::string Wl = Wt + " loop " + std::to_string(l);
            if (ta == nullptr || tb == nullptr)
                return Fail(Wt, "loop count differs");
            if (!Attrs(ta->Attr, tb->Attr, Wl))
                return false;
            const TrimCrvSegStruct *sa = ta->TrimCrvSegList, *sb = tb->TrimCrvSegList;
            for (int s = 0; sa != nullptr || sb != nullptr; sa = sa->Pnext, sb = sb->Pnext, s++) {
                const std::string Ws = Wl + " segment " + std::to_string(s);
                if (sa == nullptr || sb == nullptr)
                    return Fail(Wl, "segment count differs");
                // A segment saved without a Euclidean curve must come back without one: Crv passes
                // two nulls and reports a lone one.
                if (!Crv(sa->UVCrv, sb->UVCrv, Ws + " uv") || !Crv(sa->EucCrv, sb->EucCrv, Ws + " euclidean") ||
                    !Attrs(sa->Attr, sb->Attr, Ws))
                    return false;
            }
        }
    }
    return true;
}

// The control point count is taken from a and serves b too, since type, length and order were
// found equal just before.
bool Comparer::TriSrf(const TrngTriangSrfStruct *a, const TrngTriangSrfStruct *b, const std::string &W)
{
    if (a->GType != b->GType || a->PType != b->PType || a->Length != b->Length || a->Order != b->Order)
        return Fail(W, "triangular surface kind, point type, length or order differs");
    return Mesh(a->Points, b->Points, a->PType, TrngTriSrfNumCtlPts(a), W) && Attrs(a->Attr, b->Attr, W);
}

// Addresses differ between an object and its copy, so a link is compared by its target's position
// in its own list: the third item gives 2. A null, or a target outside the list, gives -1, so a
// link absent on both sides agrees.
template <typename T> int IndexIn(const T *List, const T *p)
{
    for (int i = 0; List != nullptr; List = List->Pnext, i++)
        if (List == p)
            return i;
    return -1;
}

// Segments point at surfaces and the surfaces' loops point back at segments. Both kinds of link
// are compared as positions through IndexIn, each within its own model.
bool Comparer::Model(const MdlModelStruct *a, const MdlModelStruct *b, const std::string &W)
{
    if (!Attrs(a->Attr, b->Attr, W))
        return false;
    const MdlTrimSegStruct *sa = a->TrimSegList, *sb = b->TrimSegList;
    for (int i = 0; sa != nullptr || sb != nullptr; sa = sa->Pnext, sb = sb->Pnext, i++) {
        const std::string Ws = W + " segment " + std::to_string(i);
        if (sa == nullptr || sb == nullptr)
            return Fail(W, "segment count differs");
        if (!Eq(sa->Tags, sb->Tags, Ws, "tags differ") ||
            !Eq(IndexIn(a->TrimSrfList, sa->SrfFirst), IndexIn(b->TrimSrfList, sb->SrfFirst), Ws,
                "first surface differs") ||
            !Eq(IndexIn(a->TrimSrfList, sa->SrfSecond), IndexIn(b->TrimSrfList, sb->SrfSecond), Ws,
                "second surface differs") ||
            !Crv(sa->UVCrvFirst, sb->UVCrvFirst, Ws + " uv 1") ||
            !Crv(sa->UVCrvSecond, sb->UVCrvSecond, Ws + " uv 2") || !Crv(sa->EucCrv, sb->EucCrv, Ws + " euclidean") ||
            !Attrs(sa->Attr, sb->Attr, Ws))
            return false;
    }
    // The segment lists have been found equal item by item, so equal positions in the loop
    // references below stand for matching segments.
    const MdlTrimSrfStruct *ta = a->TrimSrfList, *tb = b->TrimSrfList;
    for (int i = 0; ta != nullptr || tb != nullptr; ta = ta->Pnext, tb = tb->Pnext, i++) {
        const std::string Wt = W + " surface " + std::to_string(i);
        if (ta == nullptr || tb == nullptr)
            return Fail(W, "surface count differs");
        if (!Srf(ta->Srf, tb->Srf, Wt))
            return false;
        const MdlLoopStruct *la = ta->LoopList, *lb = tb->LoopList;
        for (int l = 0; la != nullptr || lb != nullptr; la = la->Pnext, lb = lb->Pnext, l++) {
            const std::string Wl = Wt + " loop " + std::to_string(l);
            if (la == nullptr || lb == nullptr)
                return Fail(Wt, "loop count differs");
            const MdlTrimSegRefStruct *ra = la->SegRefList, *rb = lb->SegRefList;
            // A reference agrees when it names the same segment position and runs the same way.
            // The negations reduce Reversed to a truth value, so two different nonzero values
            // agree.
            for (; ra != nullptr || rb != nullptr; ra = ra->Pnext, rb = rb->Pnext)
                if (ra == nullptr || rb == nullptr)
                    return Fail(Wl, "reference count differs");
                else if (!Eq(IndexIn(a->TrimSegList, ra->TrimSeg), IndexIn(b->TrimSegList, rb->TrimSeg), Wl,
                             "referenced segment differs") ||
                         !Eq(!ra->Reversed, !rb->Reversed, Wl, "reversal differs"))
                    return false;
        }
    }
    return true;
}

bool Comparer::MV(const MvarMVStruct *a, const MvarMVStruct *b, const std::string &W)
{
    if (a->GType != b->GType || a->PType != b->PType || a->Dim != b->Dim)
        return Fail(W, "multivariate kind, point type or dimension differs");
    // Control points in all, the product of the lengths: 3, 4 and 5 give 60. It is complete only
    // after the loop, by which time b's lengths are known to match, so Mesh comes last.
    long n = 1;
    for (int d = 0; d < a->Dim; d++) {
        const std::string Wd = W + " direction " + std::to_string(d);
        if (a->Lengths[d] != b->Lengths[d] || a->Orders[d] != b->Orders[d])
            return Fail(Wd, "length or order differs");
        // Reached only when this direction's length and order agree, so the knot count holds for
        // both sides.
        if (a->GType == MVAR_BSPLINE_TYPE &&
            !Knots(a->KnotVectors[d], b->KnotVectors[d], a->Lengths[d] + a->Orders[d], Wd))
            return false;
        n *= a->Lengths[d];
    }
    return Mesh(a->Points, b->Points, a->PType, n, W) && Attrs(a->Attr, b->Attr, W);
}

bool Comparer::VModel(const VMdlVModelStruct *a, const VMdlVModelStruct *b, const std::string &W)
{
    const VMdlVolumeStruct *va = a->Volumes, *vb = b->Volumes;
    for (int i = 0; va != nullptr || vb != nullptr; va = va->Pnext, vb = vb->Pnext, i++) {
        const std::string Wv = W + " volume " + std::to_string(i);
        if (va == nullptr || vb == nullptr)
            return Fail(W, "volume count differs");
        // A volume's boundary is itself a list of trimmed surfaces, so TrimSrfs walks it, with
        // "boundary" added to the path.
        if (!TV(va->TV, vb->TV, Wv) || !TrimSrfs(va->BoundarySrfs, vb->BoundarySrfs, Wv + " boundary") ||
            !Attrs(va->Attr, vb->Attr, Wv))
            return false;
    }
    return true;
}

// Takes the objects rather than their polygon lists because the poly kind sits in the object's
// Tags. Only the bits of that mask are compared.
bool Comparer::Polys(const IPObjectStruct *a, const IPObjectStruct *b, const std::string &W)
{
    if ((a->Tags & IP_OBJ_POLY_KIND_MASK) != (b->Tags & IP_OBJ_POLY_KIND_MASK))
        return Fail(W, "poly kind differs");
    const IPPolygonStruct *pa = a->U.Pl, *pb = b->U.Pl;
    // The order of the tests below matters: once the polygon tags agree, the plane flag seen on pa
    // holds for pb too, and a plane without the flag is not read. The vertex counts are settled
    // before the vertices are walked.
    for (int i = 0; pa != nullptr || pb != nullptr; pa = pa->Pnext, pb = pb->Pnext, i++) {
        const std::string Wp = W + " polygon " + std::to_string(i);
        if (pa == nullptr || pb == nullptr)
            return Fail(W, "polygon count differs");
        /* A box is recomputed, not kept. */
        if (!Eq(pa->Tags & ~IP_POLY_BBOX_TAG, pb->Tags & ~IP_POLY_BBOX_TAG, Wp, "tags differ") ||
            ((pa->Tags & IP_POLY_PLANE_TAG) && !Reals(pa->Plane, pb->Plane, 4, Wp + " plane")) ||
            !Attrs(pa->Attr, pb->Attr, Wp) ||
            !Eq(IPVrtxListLen(pa->PVertex), IPVrtxListLen(pb->PVertex), Wp, "vertex count differs"))
            return false;
        const IPVertexStruct *va = pa->PVertex, *vb = pb->PVertex;
        // A count ends this walk, not a null Pnext, and one count serves both lists because the
        // lengths were found equal above. A normal is compared only where the tags, already equal,
        // flag one.
        for (int j = 0, n = IPVrtxListLen(pa->PVertex); j < n; j++, va = va->Pnext, vb = vb->Pnext) {
            const std::string Wv = Wp + " vertex " + std::to_string(j);
            if (!Eq(va->Tags, vb->Tags, Wv, "tags differ") || !Reals(va->Coord, vb->Coord, 3, Wv) ||
                ((va->Tags & IP_VRTX_NORMAL_TAG) && !Reals(va->Normal, vb->Normal, 3, Wv + " normal")) ||
                !Attrs(va->Attr, vb->Attr, Wv))
                return false;
        }
    }
    return true;
}

// List members and object attributes come back here with a longer Where. Two nulls agree; a lone
// null is a difference.
bool Comparer::Obj(const IPObjectStruct *a, const IPObjectStruct *b, const std::string &Where)
{
    if ((a == nullptr) != (b == nullptr))
        return Fail(Where, "object is missing");
    if (a == nullptr)
        return true;
    // The path uses the original's name. A member "part" at index 1 of a list "scene" gets
    // "/scene[1]/part".
    const std::string W = Where + "/" + (a->ObjName != nullptr ? a->ObjName : "(unnamed)");
    // The type must agree before U is read, since the switch below picks the member of both by a's
    // type.
    if (a->ObjType != b->ObjType)
        return Fail(W, "object type differs");
    // Name and attributes are checked ahead of the contents, so when both attributes and contents
    // differ, it is the attribute that gets reported.
    if (!Str(a->ObjName, b->ObjName, W + " name") || !Attrs(a->AttrList, b->AttrList, W))
        return false;
    switch (a->ObjType) {
    case IP_OBJ_NUMERIC: return Reals(&a->U.R, &b->U.R, 1, W);
    case IP_OBJ_POINT: return Reals(a->U.Pt, b->U.Pt, 3, W);
    case IP_OBJ_VECTOR: return Reals(a->U.Vec, b->U.Vec, 3, W);
    case IP_OBJ_PLANE: return Reals(a->U.Plane, b->U.Plane, 4, W);
    // The 4 by 4 matrix is read row by row as 16 values: value 7 in the path is row 1, column 3.
    case IP_OBJ_MATRIX: return Reals(&(*a->U.Mat)[0][0], &(*b->U.Mat)[0][0], 16, W);
    case IP_OBJ_STRING: return Str(a->U.Str, b->U.Str, W);
    // Coords is laid out like the meshes, with the weight at index 0. A rational point with three
    // coordinates compares 4 values from index 0, a plain one 3 values from index 1. The path
    // counts from the first value compared, so for a plain point value 0 is Coords[1].
    case IP_OBJ_CTLPT:
        return Eq(a->U.CtlPt.PtType, b->U.CtlPt.PtType, W, "point type differs") &&
               Reals(a->U.CtlPt.Coords + (CAGD_IS_RATIONAL_PT(a->U.CtlPt.PtType) ? 0 : 1),
                     b->U.CtlPt.Coords + (CAGD_IS_RATIONAL_PT(a->U.CtlPt.PtType) ? 0 : 1),
                     CAGD_NUM_OF_PT_COORD(a->U.CtlPt.PtType) + (CAGD_IS_RATIONAL_PT(a->U.CtlPt.PtType) ? 1 : 0), W);
    // The instanced object is compared by its name only, together with the placement matrix and
    // the instance's own attributes.
    case IP_OBJ_INSTANCE:
        return Str(a->U.Instance->Name, b->U.Instance->Name, W + " instanced name") &&
               Reals(&a->U.Instance->Mat[0][0], &b->U.Instance->Mat[0][0], 16, W) &&
               Attrs(a->U.Instance->Attr, b->U.Instance->Attr, W + " instance");
    case IP_OBJ_POLY: return Polys(a, b, W);
    case IP_OBJ_LIST_OBJ: {
        // Equal lengths are settled first, so that i is a valid index in both lists. Members are
        // matched by position, not by name.
        const int n = IPListObjectLength(a);
        if (n != IPListObjectLength(b))
            return Fail(W, "list length differs");
        for (int i = 0; i < n; i++)
            if (!Obj(IPListObjectGet(a, i), IPListObjectGet(b, i), W + "[" + std::to_string(i) + "]"))
                return false;
        return true;
    }
    case IP_OBJ_CURVE: return Crvs(a->U.Crvs, b->U.Crvs, W);
    case IP_OBJ_SURFACE: return Srfs(a->U.Srfs, b->U.Srfs, W);
    case IP_OBJ_TRIMSRF: return TrimSrfs(a->U.TrimSrfs, b->U.TrimSrfs, W);
    case IP_OBJ_TRIVAR: return TV(a->U.Trivars, b->U.Trivars, W);
    case IP_OBJ_TRISRF: return TriSrf(a->U.TriSrfs, b->U.TriSrfs, W);
    case IP_OBJ_MODEL: return Model(a->U.Mdls, b->U.Mdls, W);
    case IP_OBJ_MULTIVAR: return MV(a->U.MultiVars, b->U.MultiVars, W);
    case IP_OBJ_VMODEL: return VModel(a->U.VMdls, b->U.VMdls, W);
    // Types without a case above agree once type, name and attributes do.
    default: return true;
    }
}

} // namespace

// Returns 1 when the objects agree and 0 when they differ. RelTol is the relative tolerance for
// reals; 0 asks for equal values, with two NaNs taken as equal. The two objects are not
// interchangeable: a pointer attribute is skipped in Orig but is a difference in Back.
int IPObjectsSameAsSaved(const IPObjectStruct *Orig, const IPObjectStruct *Back, VrnRType RelTol, char *Why, int WhyLen)
{
    Comparer C(RelTol);
    const bool Same = C.Obj(Orig, Back, "");
    // On agreement Why gets an empty string, so old text does not linger in it. A path that is too
    // long is cut to WhyLen - 1 characters and still terminated. With a null Why or a WhyLen below
    // 1 only the result is returned.
    if (Why != nullptr && WhyLen > 0)
        std::snprintf(Why, static_cast<size_t>(WhyLen), "%s", Same ? "" : C.Diff.c_str());
    return Same;
}
