/* IGES reader: entities of a parsed file into curves, surfaces, trimmed   */
/* surfaces, polys, points and lists. Every pointer is checked before use */
/* and every count against the parameters actually present; curve and    */
/* surface entities are converted once however often they are used.      */
#include <cmath>
#include <cstdarg>
#include <cstring>
#include <map>

#include "vorn/attribut.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/freeform_records.h"
#include "vorn/ip_convert.h"
#include "vorn/ip_obj.h"
#include "vorn/ip_xfmt.h"
#include "vorn/mat_lib.h"
#include "vorn/vrn_base.h"
#include "xfmt/iges_internal.h"
#include "xfmt/iges_read.h"
#include "xfmt/xfmt_internal.h"

// Turns a parsed IGES file into kernel objects. IPIgesLoadFile reads and parses the file and
// starts Reader::Run, which first marks the entities that are parts of others and then passes each
// remaining candidate through Object and ObjectOf to the converter for its type. Curves and
// surfaces go through Memo, which keeps one converted record per entity for the life of the
// Reader, so objects receive copies. Enter's busy flags and shared depth stop reference cycles,
// and Collector merges poly objects of one kind. An entity has the index DLine / 2 in each
// per-entity table.
IPIgesLoadParamsStruct IPIgesLoadDfltParams = {0, 0, 1, 0, 1, 1};

void IPIgesLoadFileSetDefaultParameters(int ClipTrimmedSrfs, int DumpAll, int IgnoreGrouping, int ConvertApprox,
                                        int ApplyTransforms, int Messages)
{
    IPIgesLoadDfltParams = {ClipTrimmedSrfs != 0, DumpAll != 0,         IgnoreGrouping != 0,
                            ConvertApprox != 0,   ApplyTransforms != 0, Messages != 0};
}

namespace xfmt::iges {

namespace {

// Bounds Enter's depth and, separately, the length of a matrix chain. A curve made into an object
// takes two levels, one in Object and one in Memo.
constexpr int MaxDepth = 32; /* Nesting of groups, composites and matrices. */
constexpr int NamedUnsupported = 10; /* Entities named one by one per type. */

/* Collects the objects of one level; polys of one kind merge into the     */
/* first of that kind.                                                     */
class Collector {
public:
    // Takes ownership of O. A poly object without polygons is freed; one of a kind already seen
    // hands its polygons to the first object and is freed, so the first one's name and colour
    // stay.
    void Add(IPObjectStruct *O)
    {
        if (O == nullptr)
            return;
        if (IP_IS_POLY_OBJ(O)) {
            if (O->U.Pl == nullptr) {
                IPFreeObject(O);
                return;
            }
            int Kind = O->Tags & IP_OBJ_POLY_KIND_MASK;
            auto It = Merge.find(Kind);
            if (It != Merge.end()) {
                It->second->Pnext = O->U.Pl;
                It->second = IPGetLastPoly(O->U.Pl);
                // Detached before the free, since the polygons now belong to the first object.
                O->U.Pl = nullptr;
                IPFreeObject(O);
                return;
            }
            Merge[Kind] = IPGetLastPoly(O->U.Pl);
        }
        Objs.push_back(O);
    }
    std::vector<IPObjectStruct *> Objs;

private:
    std::map<int, IPPolygonStruct *> Merge; /* Kind -> last polygon of its object. */
};

} // namespace

// The record owns Crv. Copying a Curve member by member would make two owners and free it twice;
// CopyCurve gives a copy its own record.
Curve::~Curve()
{
    CagdCrvFree(Crv);
}

Surface::~Surface()
{
    CagdSrfFree(Srf);
}

// Keeps FileName, F and Prm without copying them, so they must outlive the Reader. The tables are
// sized here once, so F.Ents must not change size afterwards.
Reader::Reader(const char *FileName, File &F, const IPIgesLoadParamsStruct &Prm)
    : FileName(FileName), F(F), Prm(Prm), Busy(F.Ents.size(), 0), ObjBusy(F.Ents.size(), 0), Crvs(F.Ents.size()),
      Srfs(F.Ents.size()), CrvDone(F.Ents.size(), 0), SrfDone(F.Ents.size(), 0)
{
}

// Object still holds an entity when Memo enters the same one for its curve, hence two sets of
// flags; with one set, each curve would look like a cycle. DLine 5 gives index 2.
Enter::Enter(Reader &R, const Entity &E, bool AsObject)
    : R(R), Flags(AsObject ? R.ObjBusy : R.Busy), i(size_t(E.DLine / 2))
{
    Ok = !Flags[i] && R.Depth < MaxDepth;
    if (Ok)
        Flags[i] = 1, R.Depth++;
}

Enter::~Enter()
{
    // A refused Enter changed nothing; clearing the flag here would drop the mark of the outer
    // conversion that still holds it.
    if (Ok)
        Flags[i] = 0, R.Depth--;
}

void Reader::Warn(const Entity &E, const char *Fmt, ...)
{
    va_list Args, Copy;
    va_start(Args, Fmt);
    // The arguments are walked twice, to measure and then to write, and a va_list cannot be reused
    // after the first walk.
    va_copy(Copy, Args);
    int Len = std::vsnprintf(nullptr, 0, Fmt, Copy);
    va_end(Copy);
    std::string Text(Len > 0 ? size_t(Len) : 0, '\0');
    if (Len > 0)
        std::vsnprintf(Text.data(), Text.size() + 1, Fmt, Args);
    va_end(Args);
    xfmt::Warn(FileName, F.DFirstLine + E.DLine - 1, "entity D%d (type %d): %s", E.DLine, E.Type, Text.c_str());
}

// Directory pointers are the odd numbers of first lines, so 7 is entity index 3. From holds the
// pointer and is the one named in the warning. NULL means a bad pointer or an entity that failed
// to parse.
Entity *Reader::Ref(long long Ptr, const Entity &From, const char *What)
{
    if (Ptr < 1 || Ptr % 2 == 0 || (Ptr - 1) / 2 >= (long long)F.Ents.size()) {
        Warn(From, "%s pointer %lld is not a directory entry", What, Ptr);
        return nullptr;
    }
    Entity *E = &F.Ents[size_t((Ptr - 1) / 2)];
    return E->Ok ? E : nullptr; /* A broken entity was reported already. */
}

Entity *Reader::RefAt(const Entity &E, size_t i, const char *What)
{
    long long Ptr;
    return Int(E, i, Ptr) ? Ref(Ptr, E, What) : nullptr;
}

bool Reader::Int(const Entity &E, size_t i, long long &I)
{
    if (i >= E.P.size() || !xfmt::iges::ToInt(E.P[i], I)) {
        Warn(E, i >= E.P.size() ? "parameter %zu missing" : "parameter %zu is not an integer", i + 1);
        return false;
    }
    return true;
}

// Testing First before the rest keeps the unsigned subtraction from wrapping. R may be partly
// filled when the result is false, and defaulted parameters read as 0.
bool Reader::Reals(const Entity &E, size_t First, size_t Count, std::vector<double> &R)
{
    if (First > E.P.size() || Count > E.P.size() - First) {
        Warn(E, "%zu parameters expected, %zu present", First + Count, E.P.size());
        return false;
    }
    R.resize(Count);
    for (size_t i = 0; i < Count; i++)
        if (!xfmt::iges::ToReal(E.P[First + i], R[i])) {
            Warn(E, "parameter %zu is not a number", First + i + 1);
            return false;
        }
    return true;
}

/* The row-vector matrix of E's 124 chain (unit without one). */
bool Reader::Matrix(const Entity &E, VrnMatType M)
{
    // With ApplyTransforms off, M stays the unit matrix and the result is true. On false, M may
    // hold part of the chain and must not be used.
    MatGenUnitMat(M);
    const Entity *Cur = &E;
    // A matrix entity can itself point at another; the limit on n also ends a chain that loops
    // back on itself.
    for (int n = 0; Prm.ApplyTransforms && Cur->XformPtr != 0; n++) {
        Entity *T = Ref(Cur->XformPtr, *Cur, "matrix");
        std::vector<double> R;
        if (T == nullptr || n >= MaxDepth || T->Type != 124 || !Reals(*T, 0, 12, R)) {
            if (T != nullptr && (n >= MaxDepth || T->Type != 124))
                Warn(*Cur, "matrix pointer to a chain too long or not to a matrix entity");
            return false;
        }
        VrnMatType A, Prod;
        MatGenUnitMat(A);
        // The file lists three rows of four numbers for column vectors, the fourth being the
        // translation. Points here are row vectors, so the matrix is stored transposed: R[1] goes
        // to A[1][0] and the x shift R[3] to A[3][0].
        for (int i = 0; i < 3; i++) {
            for (int j = 0; j < 3; j++)
                A[j][i] = R[4 * i + j];
            A[3][i] = R[4 * i + 3];
        }
        // M stands before A so that the matrix nearest the entity acts first and those further
        // along the chain later.
        MatMultTwo4by4(Prod, M, A);
        std::memcpy(M, Prod, sizeof(VrnMatType));
        Cur = T;
    }
    return true;
}

void Reader::Transform(const Entity &E, IPObjectStruct *O)
{
    VrnMatType M;
    if (E.XformPtr == 0 || !Matrix(E, M) || MatIsUnitMatrix(M, 0.0))
        return;
    switch (O->ObjType) {
    case IP_OBJ_CURVE:
        for (CagdCrvStruct *c = O->U.Crvs; c; c = c->Pnext)
            CagdCrvMatTransform(c, M);
        break;
    case IP_OBJ_SURFACE: CagdSrfMatTransform(O->U.Srfs, M); break;
    case IP_OBJ_TRIMSRF: CagdSrfMatTransform(O->U.TrimSrfs->Srf, M); break;
    case IP_OBJ_POINT: xfmt::MapPoint(M, O->U.Pt, O->U.Pt); break;
    case IP_OBJ_POLY:
        for (IPPolygonStruct *Pl = O->U.Pl; Pl; Pl = Pl->Pnext) {
            IPVertexStruct *V = Pl->PVertex;
            // Stops at NULL or on return to the first vertex, so open chains and closed rings both
            // work.
            do {
                xfmt::MapPoint(M, V->Coord, V->Coord);
                V = V->Pnext;
            } while (V && V != Pl->PVertex);
            if (IP_IS_POLYGON_OBJ(O))
                IPUpdatePolyPlane(Pl);
        }
        break;
    case IP_OBJ_LIST_OBJ:
        for (int i = 0; i < IPListObjectLength(O); i++) {
            IPObjectStruct *Sub = IPListObjectGet(O, i);
            if (IP_IS_CRV_OBJ(Sub))
                for (CagdCrvStruct *c = Sub->U.Crvs; c; c = c->Pnext)
                    CagdCrvMatTransform(c, M);
        }
        break;
    default: break;
    }
}

void Reader::Color(const Entity &E, IPObjectStruct *O)
{
    static const int Std[9][3] = {{0, 0, 0},     {0, 0, 0},     {255, 0, 0},   {0, 255, 0},    {0, 0, 255},
                                  {255, 255, 0}, {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};
    if (E.Color > 0 && E.Color <= 8) {
        AttrIDSetObjectRGBColor(O, Std[E.Color][0], Std[E.Color][1], Std[E.Color][2]);
    } else if (E.Color < 0) {
        // A negative colour is a negated pointer: -7 refers to D7. Widening before the negation
        // keeps INT_MIN from overflowing.
        Entity *C = Ref(-(long long)E.Color, E, "colour");
        std::vector<double> R;
        if (C != nullptr && C->Type == 314 && Reals(*C, 0, 3, R)) {
            int c[3];
            // Components are percentages, clamped and scaled to 0..255: 20 becomes 51 and 120
            // becomes 255.
            for (int j = 0; j < 3; j++)
                c[j] = int(std::lround(std::fmin(std::fmax(R[j], 0.0), 100.0) * 2.55));
            AttrIDSetObjectRGBColor(O, c[0], c[1], c[2]);
        }
    }
}

/* The points of a 106 (forms 1-3, 11-13, 63) or 110, as triples. */
bool Reader::Path(const Entity &E, std::vector<double> &Pts, bool &Closed)
{
    std::vector<double> R;
    Closed = false;
    if (E.Type == 110) {
        if (!Reals(E, 0, 6, Pts))
            return false;
        return true;
    }
    long long IP, N;
    if (!Int(E, 0, IP) || !Int(E, 1, N))
        return false;
    // N is bounded by the parameters present before it is multiplied by the tuple size, so the
    // product cannot wrap; Reals makes the exact check.
    if (IP < 1 || IP > 3 || N < 1 || N > (long long)E.P.size()) {
        Warn(E, "bad copious data: interpretation %lld, %lld points", IP, N);
        return false;
    }
    // Interpretation 1 has x, y pairs with one common z ahead of them, 2 has triples, and 3 has
    // six numbers of which the last three are ignored.
    size_t Tuple = IP == 1 ? 2 : IP == 2 ? 3 : 6;
    double ZT = 0;
    size_t First = 2;
    if (IP == 1) {
        if (!Reals(E, 2, 1, R))
            return false;
        ZT = R[0], First = 3;
    }
    if (!Reals(E, First, Tuple * size_t(N), R))
        return false;
    Pts.resize(3 * size_t(N));
    for (size_t i = 0; i < size_t(N); i++) {
        Pts[3 * i] = R[Tuple * i];
        Pts[3 * i + 1] = R[Tuple * i + 1];
        Pts[3 * i + 2] = IP == 1 ? ZT : R[Tuple * i + 2];
    }
    size_t L = Pts.size() - 3;
    /* Closed when the last point repeats the first of at least three others. */
    bool Repeat = N > 3 && std::equal(Pts.begin(), Pts.begin() + 3, Pts.begin() + L);
    // Form 63 counts as closed even without a repeated point. A path A, B, C, A is closed and
    // stored as A, B, C.
    Closed = Repeat || (E.Form == 63 && N > 2);
    if (Repeat)
        Pts.resize(L);
    return true;
}

/* 402: a list of the members' objects, or the one poly object they make. */
IPObjectStruct *Reader::Group(Entity &E)
{
    long long N;
    if (!Int(E, 0, N))
        return nullptr;
    // Members sit at P[1] to P[N], so N must be smaller than the number of parameters.
    if (N < 0 || N >= (long long)E.P.size()) {
        Warn(E, "group of %lld members with %zu parameters", N, E.P.size());
        return nullptr;
    }
    Collector C;
    for (long long i = 0; i < N; i++) {
        long long Ptr;
        Entity *M = Int(E, size_t(i + 1), Ptr) ? Ref(Ptr, E, "member") : nullptr;
        if (M != nullptr)
            C.Add(Object(*M));
    }
    // A lone poly object stands for the group without a list around it; Object then gives it the
    // group's own label and colour where these are set.
    if (C.Objs.size() == 1 && IP_IS_POLY_OBJ(C.Objs[0]))
        return C.Objs[0];
    IPObjectStruct *L = IPGenLISTObject(nullptr);
    for (IPObjectStruct *O : C.Objs)
        IPListObjectAppend(L, O);
    return L;
}

/* The memoised conversion of E by Make, its matrix applied by Map. */
template <typename T, typename MakeFn, typename MapFn>
static const T *Memo(Reader &R, Entity &E, std::vector<std::unique_ptr<T>> &Cache, std::vector<char> &Done, MakeFn Make,
                     MapFn Map)
{
    size_t i = size_t(E.DLine / 2);
    // Done also covers a conversion that gave NULL, so a failure is not tried and reported again.
    // A hit returns before Enter and costs no depth.
    if (Done[i])
        return Cache[i].get();
    Enter In(R, E);
    // Not recorded as done: the outer conversion of the same entity may still be running, or a
    // later use from a shallower level may succeed.
    if (!In.Ok) {
        R.Warn(E, "refers to itself or nests too deep");
        return nullptr;
    }
    T *C = Make(E);
    VrnMatType M;
    // The matrix goes into the cached record, so users of the curve or surface must not apply it
    // again. If the chain fails, the record stays unmoved.
    if (C != nullptr && E.XformPtr != 0 && R.Matrix(E, M))
        Map(*C, M);
    Cache[i].reset(C);
    Done[i] = 1;
    return C;
}

const Curve *Reader::CurveOf(Entity &E)
{
    return Memo(
        *this, E, Crvs, CrvDone, [this](Entity &X) { return MakeCurve(X); }, MapCurve);
}

const Surface *Reader::SurfaceOf(Entity &E)
{
    return Memo(
        *this, E, Srfs, SrfDone, [this](Entity &X) { return MakeSurface(X); }, MapSurface);
}

IPObjectStruct *Reader::ObjectOf(Entity &E)
{
    switch (E.Type) {
    case 116: {
        std::vector<double> R;
        return Reals(E, 0, 3, R) ? IPGenPTObject(R[0], R[1], R[2]) : nullptr;
    }
    case 110:
    case 106: {
        std::vector<double> Pts;
        bool Closed;
        if (!Path(E, Pts, Closed))
            return nullptr;
        // Forms up to 3 are loose points, where a single one is enough; the other forms need two
        // points to make a path.
        bool Points = E.Type == 106 && E.Form <= 3;
        if (!Points && Pts.size() < 6) {
            Warn(E, "a path of one point");
            return nullptr;
        }
        IPVertexStruct *V = nullptr;
        // Built from the last point back, since each new vertex is given the one that follows it;
        // the list then runs in file order.
        for (size_t i = Pts.size() / 3; i-- > 0;) {
            V = IPAllocVertex2(V);
            std::memcpy(V->Coord, &Pts[3 * i], sizeof(V->Coord));
        }
        IPPolygonStruct *Pl = IPAllocPolygon(0, V, nullptr);
        if (Points)
            return IPGenPOINTLISTObject(Pl);
        if (!Closed)
            return IPGenPOLYLINEObject(Pl);
        if (IPUpdatePolyPlane(Pl))
            Pl->Tags |= IP_POLY_PLANE_TAG;
        return IPGenPOLYObject(Pl);
    }
    case 100:
    case 102:
    case 104:
    case 126:
    case 130: {
        const Curve *C = CurveOf(E);
        return C ? IPGenCRVObject(CagdCrvCopy(C->Crv)) : nullptr;
    }
    case 108: return BoundedPlane(E);
    case 118:
    case 120:
    case 122:
    case 128:
    case 140: {
        const Surface *S = SurfaceOf(E);
        if (S != nullptr && S->Srf == nullptr)
            Warn(E, "an unbounded plane is not a surface of its own; skipped");
        return S && S->Srf ? IPGenSRFObject(CagdSrfCopy(S->Srf)) : nullptr;
    }
    case 143:
    case 144: return Trimmed(E);
    case 402: return Group(E);
    default: NotSupported(E); return nullptr;
    }
}

void Reader::NotSupported(const Entity &E)
{
    // With 13 unsupported entities of one type, ten are named here and Run reports the other 3 in
    // one line.
    if (++Unsupported[E.Type] <= NamedUnsupported)
        xfmt::Warn(FileName, F.DFirstLine + E.DLine - 1, "entity %d (directory line %d) is not supported, skipped",
                   E.Type, E.DLine);
}

/* The object of an entity with its name, colour and (for points, polys   */
/* and trimmed surfaces, whose converters do not) its matrix.             */
IPObjectStruct *Reader::Object(Entity &E)
{
    Enter In(*this, E, true);
    if (!In.Ok) {
        Warn(E, "refers to itself or nests too deep");
        return nullptr;
    }
    IPObjectStruct *O = ObjectOf(E);
    if (O == nullptr)
        return nullptr;
    // Curves and surfaces had their matrix applied in Memo; doing it again would move them twice.
    if (E.Type == 116 || E.Type == 110 || E.Type == 106 || E.Type == 143 || E.Type == 144)
        Transform(E, O);
    if (!E.Label.empty())
        IPSetObjectName(O, xfmt::OneLine(E.Label).c_str());
    Color(E, O);
    IPObjectStruct *Polys = nullptr;
    if (Prm.ConvertApprox && (IP_IS_CRV_OBJ(O) || IP_IS_SRF_OBJ(O) || IP_IS_TRIMSRF_OBJ(O)) &&
        (Polys = IPConvertFreeForm(O, &IPFFCState)) != nullptr) {
        /* What cannot be converted stays as it is. */
        IPFreeObject(O);
        // A conversion may give a chain of objects; each is unlinked and put into a list, so that
        // one object is returned either way.
        if (Polys->Pnext != nullptr) {
            O = IPGenLISTObject(nullptr);
            while (Polys) {
                IPObjectStruct *Next = Polys->Pnext;
                Polys->Pnext = nullptr;
                IPListObjectAppend(O, Polys);
                Polys = Next;
            }
        } else {
            O = Polys;
        }
    }
    return O;
}

/* The parameters of E that point at entities it is made of. */
static std::vector<size_t> Pointers(const Entity &E, bool Groups)
{
    std::vector<size_t> R;
    auto Count = [&](size_t i) {
        long long N;
        // A missing, non-numeric or negative count is 0, and a large one is cut to the number of
        // parameters, which bounds the loops below.
        return i < E.P.size() && ToInt(E.P[i], N) && N > 0 ? size_t(std::min<long long>(N, E.P.size())) : 0;
    };
    auto Range = [&](size_t From, size_t N) {
        for (size_t i = From; i < From + N && i < E.P.size(); i++)
            R.push_back(i);
    };
    switch (E.Type) {
    case 102: Range(1, Count(0)); break;
    case 402:
        // When groups are ignored their members must stay unmarked, or Run would skip them
        // together with the group.
        if (Groups)
            Range(1, Count(0));
        break;
    case 108: Range(4, 1); break;
    case 118: Range(0, 2); break;
    case 120: Range(0, 2); break;
    case 122: Range(0, 1); break;
    case 130:
        Range(0, 1);
        Range(2, 1);
        break;
    case 140: Range(4, 1); break;
    case 142: Range(1, 3); break;
    case 143:
        Range(1, 1);
        Range(3, Count(2));
        break;
    case 144:
        Range(0, 1);
        Range(3, 1);
        Range(4, Count(2));
        break;
    case 141: {
        // The surface is at 2 and the number of curves at 3. Each curve then takes a block of a
        // pointer, a skipped value, a count K and K pointers: a first block with K = 1 starts at
        // 4, and the next at 4 + 3 + 1 = 8.
        Range(2, 1);
        size_t At = 4;
        for (size_t k = 0, N = Count(3); k < N && At + 2 < E.P.size(); k++) {
            size_t K = Count(At + 2);
            Range(At, 1);
            Range(At + 3, K);
            At += 3 + K;
        }
        break;
    }
    default: break;
    }
    return R;
}

/* Entities that are parts of others, hence not objects of their own. */
void Reader::MarkReferenced(std::vector<char> &Refd)
{
    for (const Entity &E : F.Ents) {
        // A broken entity marks nothing, so its parts can still become objects of their own.
        if (!E.Ok)
            continue;
        for (size_t i : Pointers(E, !Prm.IgnoreGrouping)) {
            long long Ptr;
            if (ToInt(E.P[i], Ptr) && Ptr >= 1 && Ptr % 2 == 1 && (Ptr - 1) / 2 < (long long)Refd.size())
                Refd[size_t((Ptr - 1) / 2)] = 1;
        }
    }
}

IPObjectStruct *Reader::Run()
{
    // Marking must be finished before the first conversion, because an entity may be referenced
    // from one that comes later in the directory.
    std::vector<char> Refd(F.Ents.size(), 0);
    MarkReferenced(Refd);
    Collector Top;
    for (size_t i = 0; i < F.Ents.size(); i++) {
        Entity &E = F.Ents[i];
        if (Prm.DumpAll)
            VornInformationMsgPrintf("%s: D%d type %d form %d status %02d%02d%02d%02d%s%s%s\n", FileName, E.DLine,
                                     E.Type, E.Form, E.Status[0], E.Status[1], E.Status[2], E.Status[3],
                                     E.Label.empty() ? "" : " \"", E.Label.c_str(), E.Label.empty() ? "" : "\"");
        // 1 and 3 mark an entity that depends physically on a parent; a merely logical dependence,
        // 2, does not keep it from becoming an object.
        bool Physical = E.Status[1] == 1 || E.Status[1] == 3;
        if (!E.Ok || Refd[i] || Physical || E.Type == 124 || E.Type == 314 || E.Type == 142 || E.Type == 141 ||
            (E.Type == 402 && Prm.IgnoreGrouping))
            continue;
        Top.Add(Object(E));
    }
    for (auto [Type, Count] : Unsupported)
        if (Count > NamedUnsupported)
            xfmt::Warn(FileName, F.DFirstLine, "%d more entities of type %d are not supported; skipped",
                       Count - NamedUnsupported, Type);
    return xfmt::SingleOrList(Top.Objs);
}

} // namespace xfmt::iges

// Returns NULL when the file cannot be read, its sections are unusable or nothing in it gave an
// object.
IPObjectStruct *IPIgesLoadFile(const char *FileName, const IPIgesLoadParamsStruct *Params)
{
    const IPIgesLoadParamsStruct &Prm = Params ? *Params : IPIgesLoadDfltParams;
    std::string Data;
    if (!xfmt::ReadWholeFile(FileName, Data))
        return nullptr;
    xfmt::iges::File F;
    if (!xfmt::iges::ParseFile(FileName, Data, F))
        return nullptr;
    // The Reader is a temporary: its cached curves and surfaces are freed at the end of this
    // statement, so nothing returned may point into them.
    IPObjectStruct *PObj = xfmt::iges::Reader(FileName, F, Prm).Run();
    if (PObj == nullptr && Prm.Messages)
        VornWarningMsgPrintf("%s: no supported geometry in the file.\n", FileName);
    else if (Prm.Messages)
        VornInformationMsgPrintf("Read %zu IGES entities from \"%s\".\n", F.Ents.size(), FileName);
    return PObj;
}
