/* Reads the free-form records (grammar in obj_reader.cpp). Control points
 * and knots are gathered first and a record is allocated only once its
 * counts agree with what was actually read, so forged lengths cannot make
 * the reader allocate ahead of the input. */
#include <climits>
#include <cmath>
#include <cstring>
#include <strings.h>
#include <vector>

#include "cagd/cagd_internal.h"
#include "ipfile/ipf_objio.h"

namespace vrn_ipf {

namespace {

// Caps each direction's length and also the total number of control points in a record. 1 << 26 is
// 67108864, small enough that CountPoints can multiply a checked total by one more length without
// overflow.
constexpr long long MaxLength = 1 << 26;
// Keeps orders at 1024 or less, so that a length plus twice an order still fits an int where
// ReadDir works out the knot count.
constexpr long long MaxOrder = 1 << 10;
// Bounds how many DIR records ReadMV goes on to read, since the dimension is taken from the input.
constexpr int MaxMvDim = 32;

// Basis named by the record's first word. Gregory is accepted only where the caller of ReadGType
// allows it, which is for triangular surfaces.
enum class GKind { Bezier, BSpline, Power, Gregory };

// One parametric direction as read from a DIR record. ReadDir hands it out only after checking
// that the fields agree, so KV is empty for a direction that is not B-spline and has the exact
// knot count for one that is.
struct DirSpec {
    int Length = 0, Order = 0;
    bool Periodic = false;
    std::vector<double> KV;
};

// What the start of a record fixes for everything after it: the basis picks the constructor, and
// NumCoords tells ReadPoints how many reals make up one point.
struct Header {
    GKind G = GKind::Bezier;
    CagdPointType PType = CAGD_PT_E3_TYPE;
    int NumCoords = 3; /* Reals per control point. */
};

// Matches the word without regard to case. The last branch relies on R.Fail not returning, as G
// has no value there.
GKind ReadGType(TokenReader &R, bool AllowGregory)
{
    if (R.Tok.Kind != TokKind::Word)
        R.Fail("expected a geometry type, found %s", Describe(R.Tok).c_str());
    const char *w = R.Tok.Text.c_str();
    GKind G;
    if (strcasecmp(w, "BEZIER") == 0)
        G = GKind::Bezier;
    else if (strcasecmp(w, "BSPLINE") == 0)
        G = GKind::BSpline;
    else if (strcasecmp(w, "POWER") == 0)
        G = GKind::Power;
    else if (AllowGregory && strcasecmp(w, "GREGORY") == 0)
        G = GKind::Gregory;
    else
        R.Fail("unknown geometry type %s", Describe(R.Tok).c_str());
    // The token is consumed only now because w points into its text.
    R.Next();
    return G;
}

} // namespace

// Reads a letter and a coordinate count, such as E3 or P2. The P form is rational and carries a
// weight besides its n coordinates.
CagdPointType ReadPtType(TokenReader &R)
{
    if (R.Tok.Kind != TokKind::Word)
        R.Fail("expected a point type, found %s", Describe(R.Tok).c_str());
    const char *t = R.Tok.Text.c_str();
    char *e = nullptr;
    // With any other first letter e stays null, and the test below fails before it is
    // dereferenced. A bare "E" gives n = 0 and "E3x" leaves e at the x, so both are refused.
    long n = (*t == 'E' || *t == 'e' || *t == 'P' || *t == 'p') ? std::strtol(t + 1, &e, 10) : 0;
    if (e == nullptr || *e != '\0' || n < 1 || n > CAGD_MAX_PT_COORD)
        R.Fail("unknown point type %s", Describe(R.Tok).c_str());
    // Must be computed before R.Next(), since t points into the current token's text.
    CagdPointType PType = CAGD_MAKE_PT_TYPE(*t == 'P' || *t == 'p', n);
    R.Next();
    return PType;
}

namespace {

// Reads the two words that follow the record's keyword, basis first and then point type. Whatever
// else a record kind puts in front of its attributes is read by its own reader.
Header ReadHeader(TokenReader &R, bool AllowGregory)
{
    Header H;
    H.G = ReadGType(R, AllowGregory);
    H.PType = ReadPtType(R);
    // A weight counts as one more real: E3 gives 3 per point, P3 gives 4.
    H.NumCoords = CAGD_NUM_OF_PT_COORD(H.PType) + (CAGD_IS_RATIONAL_PT(H.PType) ? 1 : 0);
    return H;
}

// Reads a KV record through its End and replaces the contents of KV. Only the order of the values
// is checked here; the caller compares their number with its length and order.
void ReadKV(TokenReader &R, std::vector<double> &KV)
{
    ExpectKw(R, KW_KV);
    KV.clear();
    while (R.Tok.Kind != TokKind::End) {
        double k = ReadReal(R);
        // Equal neighbours pass, so repeated knots are allowed. The finiteness test has to be
        // separate because a NaN compares false with everything and would slip past the ordering
        // test.
        if (!std::isfinite(k) || (!KV.empty() && k < KV.back()))
            R.Fail("knot vector not finite and non-decreasing");
        KV.push_back(k);
    }
    R.Next();
}

// Reads one DIR record and checks length, order, ends and knots against the basis, so callers can
// size their constructors from the result. A periodic B-spline direction may have an order above
// its length here; CheckOrders refuses that later for the kinds that do not take it.
DirSpec ReadDir(TokenReader &R, GKind G)
{
    ExpectKw(R, KW_DIR);
    DirSpec D;
    D.Length = static_cast<int>(ReadInt(R, 1, MaxLength, "length"));
    D.Order = static_cast<int>(ReadInt(R, 1, MaxOrder, "order"));
    // PERIODIC is an optional word between the order and the knots; a direction without it has
    // open ends.
    if (R.Tok.Kind == TokKind::Word && strcasecmp(R.Tok.Text.c_str(), "PERIODIC") == 0) {
        D.Periodic = true;
        R.Next();
    }
    // The knots are optional only to the parser. A B-spline without them fails the count below,
    // because Want is at least 2.
    if (IsKw(R.Tok, KW_KV))
        ReadKV(R, D.KV);
    ExpectEnd(R);
    if (G == GKind::BSpline) {
        if (!D.Periodic && D.Order > D.Length)
            R.Fail("order %d exceeds length %d", D.Order, D.Length);
        if (D.Periodic && D.Length < 2)
            R.Fail("periodic direction of length %d", D.Length);
        // A periodic direction carries Order - 1 further knots. Length 4 and order 3 need 4 + 3 =
        // 7 knots, or 4 + 3 + 2 = 9 when periodic. The limits on both values keep the int sum from
        // overflowing.
        std::size_t Want = static_cast<std::size_t>(D.Length + D.Order + (D.Periodic ? D.Order - 1 : 0));
        if (D.KV.size() != Want)
            R.Fail("knot vector of %zu knots, expected %zu", D.KV.size(), Want);
    } else {
        if (D.Periodic || !D.KV.empty())
            R.Fail("knots or periodic ends given for a non-B-spline direction");
        // A Bezier or power direction has as many points as its order, so a cubic must give 4 for
        // both.
        if (D.Order != D.Length)
            R.Fail("order %d differs from length %d", D.Order, D.Length);
    }
    return D;
}

/* The control points until the record's End, checked against Expected */
/* (AnyCount: as many as there are, at most MaxLength).                 */
constexpr long long AnyCount = -1;
void ReadPoints(TokenReader &R, const Header &H, long long Expected, std::vector<double> &Pts)
{
    // Points are appended one after another, with NumCoords reals each, in file order. FillPoints
    // later splits them by coordinate.
    Pts.clear();
    long long n = 0;
    while (IsKw(R.Tok, KW_ANON)) {
        R.Next();
        for (int c = 0; c < H.NumCoords; c++)
            Pts.push_back(ReadReal(R));
        // A point with too many reals fails here, as its End does not follow the last expected
        // one.
        ExpectEnd(R);
        // Checked after every point, so a record with too many stops at the first surplus one and
        // Pts never holds more than one point above the limit.
        if (++n > (Expected == AnyCount ? MaxLength : Expected))
            R.Fail("more than %lld control points", Expected == AnyCount ? MaxLength : Expected);
    }
    if (Expected != AnyCount && n != Expected)
        R.Fail("%lld control points, expected %lld", n, Expected);
    // This is the End of the enclosing record, not of a point. Callers therefore read nothing more
    // of the record once ReadPoints returns.
    ExpectEnd(R);
}

/* Trivariates and multivariates keep every length at least the order, */
/* periodic or not.                                                     */
void CheckOrders(TokenReader &R, const std::vector<DirSpec> &D)
{
    // For most directions ReadDir has already settled this; what it adds is refusing periodic
    // B-spline directions whose order is above their length.
    for (const DirSpec &d : D)
        if (d.Order > d.Length)
            R.Fail("order %d exceeds length %d", d.Order, d.Length);
}

/* Product of lengths, failing above the points that could follow. */
long long CountPoints(TokenReader &R, const std::vector<DirSpec> &Dirs)
{
    // Each length is at most MaxLength and n is checked after every factor, so no product passes
    // 2^52. Lengths 4, 5 and 6 give 120 points.
    long long n = 1;
    for (const DirSpec &D : Dirs) {
        n *= D.Length;
        if (n > MaxLength)
            R.Fail("control mesh of more than %lld points", MaxLength);
    }
    return n;
}

// Turns the point-by-point reals into one array per coordinate. For E2 points (1 2) and (3 4),
// Points[1] becomes 1, 3 and Points[2] becomes 2, 4. The arrays must already have room for all
// points, which is why the counts are checked before construction.
void FillPoints(CagdRType **Points, const Header &H, const std::vector<double> &Pts)
{
    // Slot 0 is the weight. A rational record gives it first and so fills from slot 0; otherwise
    // filling starts at slot 1 and slot 0 is left alone.
    int First = CAGD_IS_RATIONAL_PT(H.PType) ? 0 : 1;
    std::size_t n = Pts.size() / static_cast<std::size_t>(H.NumCoords);
    for (int c = 0; c < H.NumCoords; c++) {
        CagdRType *Dst = Points[First + c];
        for (std::size_t i = 0; i < n; i++)
            Dst[i] = Pts[i * static_cast<std::size_t>(H.NumCoords) + static_cast<std::size_t>(c)];
    }
}

/* Knot vectors are replaced by exact copies of what was read, whatever */
/* length the constructor allocated.                                    */
void SetKV(CagdRType **KV, const std::vector<double> &K)
{
    // The constructor's own array is released first, since the pointer is about to be overwritten.
    // An empty K leaves the pointer null.
    VornFree(*KV);
    *KV = nullptr;
    if (K.empty())
        return;
    *KV = static_cast<CagdRType *>(VornMalloc(K.size() * sizeof(CagdRType)));
    // Copies raw bytes from doubles, so it holds only while CagdRType is double.
    std::memcpy(*KV, K.data(), K.size() * sizeof(CagdRType));
}

/* A record that breaks the kernel's validity rule is kept as read (the   */
/* file may hold work its user wants back) and reported here, where it    */
/* enters; every operation on it then refuses it.                         */
void ReportUnusable(const TokenReader &R, const char *Kind, const std::string &Start, int Fault)
{
    // A Fault of 0 means the object is valid and nothing is printed.
    if (Fault != 0)
        VornWarningMsgPrintf("Data file \"%s\", %s: the %s that starts there is kept but unusable: %s.\n",
                             R.FileName.c_str(), Start.c_str(), Kind, CagdDescribeError(Fault));
}

// Reads the whole record into local storage, then builds the curve from counts that are known to
// agree. The attributes wait in a guard meanwhile, so a failure in the directions or points does
// not leak them.
CagdCrvStruct *ReadCrv(TokenReader &R, int Depth)
{
    // Taken before the keyword is consumed, because by the time a fault can be reported the reader
    // stands past the record.
    const std::string Start = R.Where();
    ExpectKw(R, KW_CURVE);
    Header H = ReadHeader(R, false);
    if (H.G == GKind::Gregory)
        R.Fail("Gregory curves do not exist");
    AttrGuard Attrs;
    Attrs.p = ReadAttrs(R, Depth);
    DirSpec D = ReadDir(R, H.G);
    std::vector<double> Pts;
    ReadPoints(R, H, D.Length, Pts);
    // Only the B-spline constructor needs an order and periodic ends. For the other two, ReadDir
    // has made sure the order equals the length.
    CagdCrvStruct *Crv = H.G == GKind::BSpline ? BspPeriodicCrvNew(D.Length, D.Order, D.Periodic, H.PType)
                         : H.G == GKind::Power ? PwrCrvNew(D.Length, H.PType)
                                               : BzrCrvNew(D.Length, H.PType);
    if (Crv == nullptr)
        R.Fail("the record cannot be built from these counts");
    FillPoints(Crv->Points, H, Pts);
    if (H.G == GKind::BSpline)
        SetKV(&Crv->KnotVector, D.KV);
    ReportUnusable(R, "curve", Start, vrn_cagd::CrvFault(Crv));
    // Hands the attributes from the guard to the curve; from here on the curve owns them.
    Crv->Attr = Attrs.Release();
    return Crv;
}

// Works as ReadCrv does, with two DIR records, U before V, and a mesh of ULength times VLength
// points.
CagdSrfStruct *ReadSrf(TokenReader &R, int Depth)
{
    const std::string Start = R.Where();
    ExpectKw(R, KW_SURFACE);
    Header H = ReadHeader(R, false);
    AttrGuard Attrs;
    Attrs.p = ReadAttrs(R, Depth);
    std::vector<DirSpec> D;
    D.push_back(ReadDir(R, H.G));
    D.push_back(ReadDir(R, H.G));
    std::vector<double> Pts;
    // CountPoints runs before any point is read, so an oversized mesh is refused from its lengths
    // alone.
    ReadPoints(R, H, CountPoints(R, D), Pts);
    CagdSrfStruct *Srf = H.G == GKind::BSpline ? BspPeriodicSrfNew(D[0].Length, D[1].Length, D[0].Order, D[1].Order,
                                                                   D[0].Periodic, D[1].Periodic, H.PType)
                         : H.G == GKind::Power ? PwrSrfNew(D[0].Length, D[1].Length, H.PType)
                                               : BzrSrfNew(D[0].Length, D[1].Length, H.PType);
    if (Srf == nullptr)
        R.Fail("the record cannot be built from these counts");
    FillPoints(Srf->Points, H, Pts);
    if (H.G == GKind::BSpline) {
        SetKV(&Srf->UKnotVector, D[0].KV);
        SetKV(&Srf->VKnotVector, D[1].KV);
    }
    ReportUnusable(R, "surface", Start, vrn_cagd::SrfFault(Srf));
    Srf->Attr = Attrs.Release();
    return Srf;
}

// Reads three directions in the order U, V, W. All checks that can fail come before the points are
// copied into the new trivariate.
TrivTVStruct *ReadTV(TokenReader &R, int Depth)
{
    ExpectKw(R, KW_TRIVAR);
    Header H = ReadHeader(R, false);
    AttrGuard Attrs;
    Attrs.p = ReadAttrs(R, Depth);
    std::vector<DirSpec> D;
    for (int i = 0; i < 3; i++)
        D.push_back(ReadDir(R, H.G));
    CheckOrders(R, D);
    std::vector<double> Pts;
    ReadPoints(R, H, CountPoints(R, D), Pts);
    TrivTVStruct *TV = H.G == GKind::BSpline ? TrivBspTVNew(D[0].Length, D[1].Length, D[2].Length, D[0].Order,
                                                            D[1].Order, D[2].Order, H.PType)
                                             : TrivTVNew(H.G == GKind::Power ? TRIV_TVPOWER_TYPE : TRIV_TVBEZIER_TYPE,
                                                         H.PType, D[0].Length, D[1].Length, D[2].Length);
    if (TV == nullptr)
        R.Fail("the record cannot be built from these counts");
    FillPoints(TV->Points, H, Pts);
    if (H.G == GKind::BSpline) {
        // The B-spline constructor is not told about periodic ends, so the flags are set here. The
        // knot vectors must be replaced as well, since a periodic direction has Order - 1 more
        // knots than an open one.
        TV->UPeriodic = D[0].Periodic;
        TV->VPeriodic = D[1].Periodic;
        TV->WPeriodic = D[2].Periodic;
        SetKV(&TV->UKnotVector, D[0].KV);
        SetKV(&TV->VKnotVector, D[1].KV);
        SetKV(&TV->WKnotVector, D[2].KV);
    }
    TV->Attr = Attrs.Release();
    return TV;
}

// The dimension stands between the point type and the attributes, as WriteMV puts it, and fixes
// how many DIR records must follow.
MvarMVStruct *ReadMV(TokenReader &R, int Depth)
{
    ExpectKw(R, KW_MULTIVAR);
    Header H = ReadHeader(R, false);
    int Dim = static_cast<int>(ReadInt(R, 1, MaxMvDim, "dimension"));
    AttrGuard Attrs;
    Attrs.p = ReadAttrs(R, Depth);
    std::vector<DirSpec> D;
    for (int i = 0; i < Dim; i++)
        D.push_back(ReadDir(R, H.G));
    CheckOrders(R, D);
    std::vector<double> Pts;
    ReadPoints(R, H, CountPoints(R, D), Pts);
    // The constructors take plain int arrays, so lengths and orders are pulled out of the
    // direction list.
    std::vector<int> Lengths, Orders;
    for (const DirSpec &d : D) {
        Lengths.push_back(d.Length);
        Orders.push_back(d.Order);
    }
    MvarMVStruct *MV = H.G == GKind::BSpline ? MvarBspMVNew(Dim, Lengths.data(), Orders.data(), H.PType)
                                             : MvarMVNew(Dim, H.G == GKind::Power ? MVAR_POWER_TYPE : MVAR_BEZIER_TYPE,
                                                         H.PType, Lengths.data());
    if (MV == nullptr)
        R.Fail("the record cannot be built from these counts");
    FillPoints(MV->Points, H, Pts);
    if (H.G == GKind::BSpline)
        for (int i = 0; i < Dim; i++) {
            if (MV->Periodic != nullptr)
                MV->Periodic[i] = D[i].Periodic;
            SetKV(&MV->KnotVectors[i], D[i].KV);
        }
    MV->Attr = Attrs.Release();
    return MV;
}

// A triangular surface has one length and one order for the whole triangle, and its knots stand
// directly in the record without a DIR. Its point count depends on the type, so it can be verified
// only against the finished object.
TrngTriangSrfStruct *ReadTriSrf(TokenReader &R, int Depth)
{
    ExpectKw(R, KW_TRISRF);
    Header H = ReadHeader(R, true);
    if (H.G == GKind::Power)
        R.Fail("power-basis triangular surfaces do not exist");
    // The limit of 4096 is far below MaxLength because storage grows with the square of the edge
    // length.
    int Length = static_cast<int>(ReadInt(R, 1, 1 << 12, "length"));
    int Order = static_cast<int>(ReadInt(R, 1, MaxOrder, "order"));
    AttrGuard Attrs;
    Attrs.p = ReadAttrs(R, Depth);
    std::vector<double> KV;
    if (IsKw(R.Tok, KW_KV))
        ReadKV(R, KV);
    // There is no periodic form here, so the count is simply length plus order.
    if (H.G == GKind::BSpline && KV.size() != static_cast<std::size_t>(Length + Order))
        R.Fail("knot vector of %zu knots, expected %d", KV.size(), Length + Order);
    if (H.G != GKind::BSpline && !KV.empty())
        R.Fail("knots given for a non-B-spline triangular surface");
    if (H.G != GKind::BSpline && Order != Length)
        R.Fail("order %d differs from length %d", Order, Length);
    // A Gregory patch is accepted only with length 4, and by the test above also order 4.
    if (Order > Length || (H.G == GKind::Gregory && Length != 4))
        R.Fail("triangular surface of length %d and order %d", Length, Order);
    /* Read the points first: the allocation below is quadratic in Length. */
    std::vector<double> Pts;
    ReadPoints(R, H, AnyCount, Pts);
    long long n = static_cast<long long>(Pts.size()) / H.NumCoords;
    // A rough bound before allocating: an edge of L points spans L(L + 1) / 2, which may not
    // exceed 2n + 32. Length 100 spans 5050, so at least 2509 points must have been read. The
    // exact count is compared after construction.
    if (static_cast<long long>(Length) * (Length + 1) / 2 > 2 * n + 32)
        R.Fail("%lld control points for a triangle of edge length %d", n, Length);
    TrngTriangSrfStruct *T = H.G == GKind::BSpline ? TrngBspTriSrfNew(Length, Order, H.PType)
                                                   : TrngTriSrfNew(H.G == GKind::Gregory ? TRNG_TRISRF_GREGORY_TYPE
                                                                                         : TRNG_TRISRF_BEZIER_TYPE,
                                                                   H.PType, Length);
    if (T == nullptr)
        R.Fail("the record cannot be built from these counts");
    // Unlike the other single-record readers, this one can still fail after construction, so T
    // needs an owner at once.
    Owned<TrngTriangSrfStruct> Guard(T);
    if (TrngTriSrfNumCtlPts(T) != n)
        R.Fail("%lld control points, expected %d", n, TrngTriSrfNumCtlPts(T));
    // Stored here for every type, as the constructor for Bezier and Gregory surfaces takes no
    // order.
    T->Order = Order;
    FillPoints(T->Points, H, Pts);
    if (H.G == GKind::BSpline)
        SetKV(&T->KnotVector, KV);
    T->Attr = Attrs.Release();
    return Guard.release();
}

// Reads an optional curve. A NONE record stands for a null pointer, so the curves around it keep
// their positions.
CagdCrvStruct *ReadCrvOrNone(TokenReader &R, int Depth)
{
    if (IsKw(R.Tok, KW_NONE)) {
        R.Next();
        ExpectEnd(R);
        return nullptr;
    }
    return ReadCrv(R, Depth);
}

// Reads the surface, then its TRIMCRV loops, each with its TRIMSEG segments. Every level keeps its
// attributes and finished children in local owners and builds its object only after its own End,
// so a failure at any depth releases what was read so far.
TrimSrfStruct *ReadTrimSrf(TokenReader &R, int Depth)
{
    ExpectKw(R, KW_TRIMSRF);
    int Tags = static_cast<int>(ReadInt(R, INT_MIN, INT_MAX, "tags"));
    AttrGuard Attrs;
    Attrs.p = ReadAttrs(R, Depth);
    Owned<CagdSrfStruct> Srf(ReadSrf(R, Depth));
    Chain<TrimCrvStruct> Loops;
    while (IsKw(R.Tok, KW_TRIMCRV)) {
        R.Next();
        AttrGuard LoopAttrs;
        LoopAttrs.p = ReadAttrs(R, Depth);
        Chain<TrimCrvSegStruct> Segs;
        while (IsKw(R.Tok, KW_TRIMSEG)) {
            R.Next();
            AttrGuard SegAttrs;
            SegAttrs.p = ReadAttrs(R, Depth);
            // The UV curve has to be there; only the second curve may be NONE.
            Owned<CagdCrvStruct> UV(ReadCrv(R, Depth));
            Owned<CagdCrvStruct> Euc(ReadCrvOrNone(R, Depth));
            ExpectEnd(R);
            TrimCrvSegStruct *Seg = TrimCrvSegNew(UV.release(), Euc.release());
            Seg->Attr = SegAttrs.Release();
            Segs.Add(Seg);
        }
        ExpectEnd(R);
        TrimCrvStruct *Loop = TrimCrvNew(Segs.Head.release());
        Loop->Attr = LoopAttrs.Release();
        Loops.Add(Loop);
    }
    ExpectEnd(R);
    TrimSrfStruct *TS = TrimSrfNew(Srf.release(), Loops.Head.release(), true);
    TS->Tags = Tags;
    TS->Attr = Attrs.Release();
    return TS;
}

// All pointers start out null, so a part can be linked into the model before its fields are read
// and still be released or appended to. No constructor runs, so T must be a plain struct.
template <typename T> T *NewZeroed()
{
    T *p = static_cast<T *>(VornMalloc(sizeof(T)));
    std::memset(static_cast<void *>(p), 0, sizeof(T));
    return p;
}

// Walks the links rather than the nodes, so an empty list needs no special case. Each call passes
// over the whole list; ReadModel keeps tail pointers for its segments and surfaces instead.
template <typename T> void AppendTo(T *&Head, T *p)
{
    T **Link = &Head;
    while (*Link != nullptr)
        Link = &(*Link)->Pnext;
    *Link = p;
}

/* The model owns every part as soon as it is read, so a failure midway */
/* releases all of it; surface links are resolved at the end.          */
MdlModelStruct *ReadModel(TokenReader &R, int Depth)
{
    ExpectKw(R, KW_MODEL);
    Owned<MdlModelStruct> Mdl(MdlModelNew(nullptr, nullptr));
    Mdl->Attr = ReadAttrs(R, Depth);
    // Segs turns the indices in SEGREF records into pointers. SegSrfs holds each segment's two
    // surface indices until the surfaces, which come later in the record, exist.
    std::vector<MdlTrimSegStruct *> Segs;
    std::vector<std::pair<long long, long long>> SegSrfs;
    MdlTrimSegStruct *SegTail = nullptr;
    while (IsKw(R.Tok, KW_MSEG)) {
        R.Next();
        MdlTrimSegStruct *Seg = NewZeroed<MdlTrimSegStruct>();
        // Linked in before its fields are read, so that the model already owns the segment if one
        // of the reads below fails.
        if (SegTail == nullptr)
            Mdl->TrimSegList = Seg;
        else
            SegTail->Pnext = Seg;
        SegTail = Seg;
        Segs.push_back(Seg);
        Seg->Tags = static_cast<int>(ReadInt(R, INT_MIN, INT_MAX, "tags"));
        // -1 means no surface on that side. The upper bound cannot be checked yet because the
        // number of surfaces is still unknown.
        long long s1 = ReadInt(R, -1, INT_MAX, "surface index");
        long long s2 = ReadInt(R, -1, INT_MAX, "surface index");
        SegSrfs.emplace_back(s1, s2);
        Seg->Attr = ReadAttrs(R, Depth);
        Seg->UVCrvFirst = ReadCrvOrNone(R, Depth);
        Seg->UVCrvSecond = ReadCrvOrNone(R, Depth);
        Seg->EucCrv = ReadCrvOrNone(R, Depth);
        ExpectEnd(R);
    }
    std::vector<MdlTrimSrfStruct *> Srfs;
    MdlTrimSrfStruct *SrfTail = nullptr;
    while (IsKw(R.Tok, KW_MSRF)) {
        R.Next();
        MdlTrimSrfStruct *S = NewZeroed<MdlTrimSrfStruct>();
        if (SrfTail == nullptr)
            Mdl->TrimSrfList = S;
        else
            SrfTail->Pnext = S;
        SrfTail = S;
        Srfs.push_back(S);
        S->Attr = ReadAttrs(R, Depth);
        S->Srf = ReadSrf(R, Depth);
        while (IsKw(R.Tok, KW_LOOP)) {
            R.Next();
            MdlLoopStruct *L = NewZeroed<MdlLoopStruct>();
            AppendTo(S->LoopList, L);
            L->Attr = ReadAttrs(R, Depth);
            while (IsKw(R.Tok, KW_SEGREF)) {
                R.Next();
                // Segments precede surfaces in the record, so the index is resolved at once.
                // Without segments the upper bound is -1 and no index is valid.
                long long Idx = ReadInt(R, 0, static_cast<long long>(Segs.size()) - 1, "segment index");
                MdlTrimSegRefStruct *Ref = NewZeroed<MdlTrimSegRefStruct>();
                AppendTo(L->SegRefList, Ref);
                // Points at the segment in the model's own list; several loops may refer to the
                // same one.
                Ref->TrimSeg = Segs[static_cast<std::size_t>(Idx)];
                Ref->Reversed = ReadInt(R, 0, 1, "reversed flag") != 0;
                Ref->Tags = static_cast<int>(ReadInt(R, INT_MIN, INT_MAX, "tags"));
                Ref->Attr = ReadAttrs(R, Depth);
                ExpectEnd(R);
            }
            ExpectEnd(R);
        }
        ExpectEnd(R);
    }
    // Every surface now exists. With two surfaces, the pair (1, -1) links the first side to the
    // second surface and leaves the other null, while an index of 2 fails.
    for (std::size_t i = 0; i < Segs.size(); i++) {
        long long s[2] = {SegSrfs[i].first, SegSrfs[i].second};
        for (long long v : s)
            if (v >= static_cast<long long>(Srfs.size()))
                R.Fail("segment %zu names surface %lld of %zu", i, v, Srfs.size());
        Segs[i]->SrfFirst = s[0] < 0 ? nullptr : Srfs[static_cast<std::size_t>(s[0])];
        Segs[i]->SrfSecond = s[1] < 0 ? nullptr : Srfs[static_cast<std::size_t>(s[1])];
    }
    ExpectEnd(R);
    return Mdl.release();
}

// Each VOLUME holds one trivariate followed by any number of trimmed surfaces as its boundary. A
// volume is built and appended only after its End, so its parts stay in local owners until then.
VMdlVModelStruct *ReadVModel(TokenReader &R, int Depth)
{
    ExpectKw(R, KW_VMODEL);
    Owned<VMdlVModelStruct> VM(VMdlVModelNew(nullptr));
    VM->Attr = ReadAttrs(R, Depth);
    while (IsKw(R.Tok, KW_VOLUME)) {
        R.Next();
        AttrGuard Attrs;
        Attrs.p = ReadAttrs(R, Depth);
        Owned<TrivTVStruct> TV(ReadTV(R, Depth));
        Chain<TrimSrfStruct> Bnd;
        while (IsKw(R.Tok, KW_TRIMSRF))
            Bnd.Add(ReadTrimSrf(R, Depth));
        ExpectEnd(R);
        VMdlVolumeStruct *Vol = VMdlVolumeNew(TV.release(), Bnd.Head.release());
        Vol->Attr = Attrs.Release();
        AppendTo(VM->Volumes, Vol);
    }
    ExpectEnd(R);
    return VM.release();
}

// Collects consecutive records with the same keyword into one list, in file order, and stops at
// the first other token. If a record fails, the chain still owns the earlier ones and releases
// them.
template <typename T, typename ReadF> Owned<T> ReadRecords(TokenReader &R, int Kw, ReadF Read, int Depth)
{
    Chain<T> Recs;
    while (IsKw(R.Tok, Kw))
        Recs.Add(Read(R, Depth));
    return std::move(Recs.Head);
}

} // namespace

// Code is an index into Keywords. The branch is chosen by the keyword's text, and Code itself then
// tells ReadRecords which records belong to the same object. A run of CURVE records thus becomes a
// single curve object.
IPObjectStruct *ReadFreeForm(TokenReader &R, int Code, int Depth)
{
    const char *Kw = Keywords[Code];
    if (strcmp(Kw, "CURVE") == 0)
        return IPGenCRVObject(ReadRecords<CagdCrvStruct>(R, Code, ReadCrv, Depth).release());
    if (strcmp(Kw, "SURFACE") == 0)
        return IPGenSRFObject(ReadRecords<CagdSrfStruct>(R, Code, ReadSrf, Depth).release());
    if (strcmp(Kw, "TRIMSRF") == 0)
        return IPGenTRIMSRFObject(ReadRecords<TrimSrfStruct>(R, Code, ReadTrimSrf, Depth).release());
    if (strcmp(Kw, "TRIVAR") == 0)
        return IPGenTRIVARObject(ReadRecords<TrivTVStruct>(R, Code, ReadTV, Depth).release());
    if (strcmp(Kw, "TRISRF") == 0)
        return IPGenTRISRFObject(ReadRecords<TrngTriangSrfStruct>(R, Code, ReadTriSrf, Depth).release());
    if (strcmp(Kw, "MODEL") == 0)
        return IPGenMODELObject(ReadRecords<MdlModelStruct>(R, Code, ReadModel, Depth).release());
    if (strcmp(Kw, "MULTIVAR") == 0)
        return IPGenMULTIVARObject(ReadRecords<MvarMVStruct>(R, Code, ReadMV, Depth).release());
    if (strcmp(Kw, "VMODEL") == 0)
        return IPGenVMODELObject(ReadRecords<VMdlVModelStruct>(R, Code, ReadVModel, Depth).release());
    // No return follows because R.Fail does not come back.
    R.Fail("unexpected %s in an object's contents", Describe(R.Tok).c_str());
}

} // namespace vrn_ipf
