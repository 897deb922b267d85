/* Writes the free-form records (curves to volumetric models) as tokens
 * (grammar in obj_reader.cpp). */
#include <map>

#include "ipfile/ipf_objio.h"

namespace vrn_ipf {

namespace {

// Writes exactly Len knots and no count; a reader finds the end by the closing End, so Len has to
// match the length and order written beside it.
void WriteKV(TokenWriter &W, const CagdRType *KV, int Len)
{
    W.Begin("KV", false);
    for (int i = 0; i < Len; i++)
        W.Real(KV[i]);
    W.End();
}

// Callers pass no periodic flag and a null KV for anything but a B-spline, since ReadDir refuses
// both on other bases.
void WriteDir(TokenWriter &W, int Length, int Order, CagdBType Periodic, const CagdRType *KV)
{
    W.Begin("DIR", false);
    W.Int(Length);
    W.Int(Order);
    if (Periodic)
        W.Word("PERIODIC");
    // Same count as ReadDir expects: length 5 and order 4 give 9 knots, or 12 when periodic.
    if (KV != nullptr)
        WriteKV(W, KV, Length + Order + (Periodic ? Order - 1 : 0));
    W.End();
}

/* One anonymous record per control point, the weight first when rational. */
void WritePoints(TokenWriter &W, CagdRType *const *Points, CagdPointType PType, long n)
{
    // Points[0] holds the weight, so P3 writes slots 0 to 3 and E3 slots 1 to 3. The arrays are
    // kept per coordinate, and the loops below regroup them by point.
    int First = CAGD_IS_RATIONAL_PT(PType) ? 0 : 1, Last = CAGD_NUM_OF_PT_COORD(PType);
    for (long i = 0; i < n; i++) {
        W.Begin("", false);
        for (int c = First; c <= Last; c++)
            W.Real(Points[c][i]);
        W.End();
    }
}

// Serves curves and surfaces alike. Any type that is neither B-spline nor power is written as
// BEZIER.
const char *CrvGType(CagdGeomType G)
{
    return G == CAGD_CBSPLINE_TYPE || G == CAGD_SBSPLINE_TYPE ? "BSPLINE"
           : G == CAGD_CPOWER_TYPE || G == CAGD_SPOWER_TYPE   ? "POWER"
                                                              : "BEZIER";
}

// The order of basis, point type, attributes, direction and points is the one ReadCrv relies on,
// so the two must change together.
void WriteCrv(TokenWriter &W, const CagdCrvStruct *Crv)
{
    bool Bsp = Crv->GType == CAGD_CBSPLINE_TYPE;
    W.Begin("CURVE", false);
    W.Word(CrvGType(Crv->GType));
    WritePtType(W, Crv->PType);
    WriteAttrs(W, Crv->Attr);
    // The periodic flag and knots are looked at only for a B-spline; other curves get a DIR of
    // length and order alone.
    WriteDir(W, Crv->Length, Crv->Order, Bsp && Crv->Periodic, Bsp ? Crv->KnotVector : nullptr);
    WritePoints(W, Crv->Points, Crv->PType, Crv->Length);
    W.End();
}

// Writes the U direction before V, matching the order in which ReadSrf assigns them.
void WriteSrf(TokenWriter &W, const CagdSrfStruct *Srf)
{
    bool Bsp = Srf->GType == CAGD_SBSPLINE_TYPE;
    W.Begin("SURFACE", false);
    W.Word(CrvGType(Srf->GType));
    WritePtType(W, Srf->PType);
    WriteAttrs(W, Srf->Attr);
    WriteDir(W, Srf->ULength, Srf->UOrder, Bsp && Srf->UPeriodic, Bsp ? Srf->UKnotVector : nullptr);
    WriteDir(W, Srf->VLength, Srf->VOrder, Bsp && Srf->VPeriodic, Bsp ? Srf->VKnotVector : nullptr);
    // The cast makes the product a long instead of an int. Points go out in storage order, which
    // the reader copies back unchanged.
    WritePoints(W, Srf->Points, Srf->PType, static_cast<long>(Srf->ULength) * Srf->VLength);
    W.End();
}

// Like WriteSrf with a third direction; U, V and W must keep this order.
void WriteTV(TokenWriter &W, const TrivTVStruct *TV)
{
    bool Bsp = TV->GType == TRIV_TVBSPLINE_TYPE;
    W.Begin("TRIVAR", false);
    W.Word(Bsp ? "BSPLINE" : TV->GType == TRIV_TVPOWER_TYPE ? "POWER" : "BEZIER");
    WritePtType(W, TV->PType);
    WriteAttrs(W, TV->Attr);
    WriteDir(W, TV->ULength, TV->UOrder, Bsp && TV->UPeriodic, Bsp ? TV->UKnotVector : nullptr);
    WriteDir(W, TV->VLength, TV->VOrder, Bsp && TV->VPeriodic, Bsp ? TV->VKnotVector : nullptr);
    WriteDir(W, TV->WLength, TV->WOrder, Bsp && TV->WPeriodic, Bsp ? TV->WKnotVector : nullptr);
    WritePoints(W, TV->Points, TV->PType, static_cast<long>(TV->ULength) * TV->VLength * TV->WLength);
    W.End();
}

void WriteMV(TokenWriter &W, const MvarMVStruct *MV)
{
    bool Bsp = MV->GType == MVAR_BSPLINE_TYPE;
    W.Begin("MULTIVAR", false);
    W.Word(Bsp ? "BSPLINE" : MV->GType == MVAR_POWER_TYPE ? "POWER" : "BEZIER");
    WritePtType(W, MV->PType);
    // Has to come before the attributes and directions, as ReadMV uses it to know how many DIR
    // records to read.
    W.Int(MV->Dim);
    WriteAttrs(W, MV->Attr);
    long n = 1;
    for (int d = 0; d < MV->Dim; d++) {
        // Both per-direction arrays may be missing. Without Periodic a direction counts as open,
        // and without KnotVectors no KV record is written.
        bool Periodic = Bsp && MV->Periodic != nullptr && MV->Periodic[d];
        WriteDir(W, MV->Lengths[d], MV->Orders[d], Periodic,
                 Bsp && MV->KnotVectors != nullptr ? MV->KnotVectors[d] : nullptr);
        // Builds up the total number of points while the directions are written: lengths 3, 4 and
        // 2 leave n at 24 for WritePoints.
        n *= MV->Lengths[d];
    }
    WritePoints(W, MV->Points, MV->PType, n);
    W.End();
}

// Has no DIR record: length and order come before the attributes, and the knots stand directly in
// the record.
void WriteTriSrf(TokenWriter &W, const TrngTriangSrfStruct *T)
{
    bool Bsp = T->GType == TRNG_TRISRF_BSPLINE_TYPE;
    W.Begin("TRISRF", false);
    W.Word(Bsp ? "BSPLINE" : T->GType == TRNG_TRISRF_GREGORY_TYPE ? "GREGORY" : "BEZIER");
    WritePtType(W, T->PType);
    W.Int(T->Length);
    W.Int(T->Order);
    WriteAttrs(W, T->Attr);
    if (Bsp && T->KnotVector != nullptr)
        WriteKV(W, T->KnotVector, T->Length + T->Order);
    // Uses the same counting function that ReadTriSrf compares against, so the number written
    // agrees with what the reader demands for this type and length.
    WritePoints(W, T->Points, T->PType, TrngTriSrfNumCtlPts(T));
    W.End();
}

// A missing curve is written as an empty NONE record. Curves are told apart only by position, so
// leaving one out would shift those after it.
void WriteCrvOrNone(TokenWriter &W, const CagdCrvStruct *Crv)
{
    if (Crv != nullptr) {
        WriteCrv(W, Crv);
    } else {
        W.Begin("NONE", false);
        W.End();
    }
}

// Nests segments in loops and loops in the surface, each closed by its own End. The lists are
// walked front to back, so their order survives a round trip.
void WriteTrimSrf(TokenWriter &W, const TrimSrfStruct *TS)
{
    W.Begin("TRIMSRF", false);
    W.Int(TS->Tags);
    WriteAttrs(W, TS->Attr);
    WriteSrf(W, TS->Srf);
    for (const TrimCrvStruct *TC = TS->TrimCrvList; TC != nullptr; TC = TC->Pnext) {
        W.Begin("TRIMCRV", false);
        WriteAttrs(W, TC->Attr);
        for (const TrimCrvSegStruct *Seg = TC->TrimCrvSegList; Seg != nullptr; Seg = Seg->Pnext) {
            W.Begin("TRIMSEG", false);
            WriteAttrs(W, Seg->Attr);
            WriteCrvOrNone(W, Seg->UVCrv);
            WriteCrvOrNone(W, Seg->EucCrv);
            W.End();
        }
        W.End();
    }
    W.End();
}

// Maps each node's address to its position from 0, so that references need not walk the list
// again. An empty list gives an empty map.
template <typename T> std::map<const T *, int> IndexChain(const T *List)
{
    std::map<const T *, int> Index;
    for (int i = 0; List != nullptr; List = List->Pnext)
        Index[List] = i++;
    return Index;
}

// Gives -1 for a null pointer or one that is not in the list. ReadModel takes -1 in a segment's
// surface fields as no surface.
template <typename T> int IndexOf(const std::map<const T *, int> &Index, const T *p)
{
    auto It = Index.find(p);
    return It == Index.end() ? -1 : It->second;
}

/* Shared segments are written once; surfaces and loops refer to them by */
/* their position in the model's segment list.                           */
void WriteModel(TokenWriter &W, const MdlModelStruct *Mdl)
{
    // Both maps are needed up front, because segments are written first and already name surfaces
    // that come later in the record.
    auto SrfIndex = IndexChain<MdlTrimSrfStruct>(Mdl->TrimSrfList);
    auto SegIndex = IndexChain<MdlTrimSegStruct>(Mdl->TrimSegList);
    W.Begin("MODEL", false);
    WriteAttrs(W, Mdl->Attr);
    for (const MdlTrimSegStruct *Seg = Mdl->TrimSegList; Seg != nullptr; Seg = Seg->Pnext) {
        W.Begin("MSEG", false);
        W.Int(Seg->Tags);
        W.Int(IndexOf(SrfIndex, static_cast<const MdlTrimSrfStruct *>(Seg->SrfFirst)));
        W.Int(IndexOf(SrfIndex, static_cast<const MdlTrimSrfStruct *>(Seg->SrfSecond)));
        WriteAttrs(W, Seg->Attr);
        WriteCrvOrNone(W, Seg->UVCrvFirst);
        WriteCrvOrNone(W, Seg->UVCrvSecond);
        WriteCrvOrNone(W, Seg->EucCrv);
        W.End();
    }
    for (const MdlTrimSrfStruct *S = Mdl->TrimSrfList; S != nullptr; S = S->Pnext) {
        W.Begin("MSRF", false);
        WriteAttrs(W, S->Attr);
        WriteSrf(W, S->Srf);
        for (const MdlLoopStruct *L = S->LoopList; L != nullptr; L = L->Pnext) {
            W.Begin("LOOP", false);
            WriteAttrs(W, L->Attr);
            for (const MdlTrimSegRefStruct *Ref = L->SegRefList; Ref != nullptr; Ref = Ref->Pnext) {
                W.Begin("SEGREF", false);
                W.Int(IndexOf(SegIndex, static_cast<const MdlTrimSegStruct *>(Ref->TrimSeg)));
                // Reduced to 0 or 1, the only values the reader accepts for this flag.
                W.Int(Ref->Reversed ? 1 : 0);
                W.Int(Ref->Tags);
                WriteAttrs(W, Ref->Attr);
                W.End();
            }
            W.End();
        }
        W.End();
    }
    W.End();
}

// Each volume writes its trivariate first and its boundary surfaces after it, the order in which
// ReadVModel expects them.
void WriteVModel(TokenWriter &W, const VMdlVModelStruct *VM)
{
    W.Begin("VMODEL", false);
    WriteAttrs(W, VM->Attr);
    for (const VMdlVolumeStruct *Vol = VM->Volumes; Vol != nullptr; Vol = Vol->Pnext) {
        W.Begin("VOLUME", false);
        WriteAttrs(W, Vol->Attr);
        WriteTV(W, Vol->TV);
        for (const TrimSrfStruct *TS = Vol->BoundarySrfs; TS != nullptr; TS = TS->Pnext)
            WriteTrimSrf(W, TS);
        W.End();
    }
    W.End();
}

} // namespace

void WritePtType(TokenWriter &W, CagdPointType PType)
{
    // Room for the letter, any int with its sign and the terminating zero, 13 characters at most.
    char Type[16];
    std::snprintf(Type, sizeof(Type), "%c%d", CAGD_IS_RATIONAL_PT(PType) ? 'P' : 'E', CAGD_NUM_OF_PT_COORD(PType));
    W.Word(Type);
}

// ObjType decides which member of U is valid. Each list is written as a run of records with one
// keyword, which ReadRecords gathers into one list again; an empty list writes nothing.
void WriteFreeForm(TokenWriter &W, const IPObjectStruct *PObj)
{
    switch (PObj->ObjType) {
    case IP_OBJ_CURVE:
        for (const CagdCrvStruct *c = PObj->U.Crvs; c != nullptr; c = c->Pnext)
            WriteCrv(W, c);
        break;
    case IP_OBJ_SURFACE:
        for (const CagdSrfStruct *s = PObj->U.Srfs; s != nullptr; s = s->Pnext)
            WriteSrf(W, s);
        break;
    case IP_OBJ_TRIMSRF:
        for (const TrimSrfStruct *t = PObj->U.TrimSrfs; t != nullptr; t = t->Pnext)
            WriteTrimSrf(W, t);
        break;
    case IP_OBJ_TRIVAR:
        for (const TrivTVStruct *t = PObj->U.Trivars; t != nullptr; t = t->Pnext)
            WriteTV(W, t);
        break;
    case IP_OBJ_TRISRF:
        for (const TrngTriangSrfStruct *t = PObj->U.TriSrfs; t != nullptr; t = t->Pnext)
            WriteTriSrf(W, t);
        break;
    case IP_OBJ_MODEL:
        for (const MdlModelStruct *m = PObj->U.Mdls; m != nullptr; m = m->Pnext)
            WriteModel(W, m);
        break;
    case IP_OBJ_MULTIVAR:
        for (const MvarMVStruct *m = PObj->U.MultiVars; m != nullptr; m = m->Pnext)
            WriteMV(W, m);
        break;
    case IP_OBJ_VMODEL:
        for (const VMdlVModelStruct *v = PObj->U.VMdls; v != nullptr; v = v->Pnext)
            WriteVModel(W, v);
        break;
    default:
        /* An unknown type code writes as an undefined object. */
        W.Begin("UNDEF", false);
        W.End();
        break;
    }
}

} // namespace vrn_ipf
