/* Reads objects from tokens. The grammar, shared by ".vtd" text (tokens as
 * in text_lexer.cpp) and ".vbd" binary (bin_format.h); keywords and words
 * compare case-insensitively:
 *
 *   file     := object*
 *   object   := [OBJECT attr* name body]
 *   name     := word | "text"                       ("" for no name)
 *   attr     := [aname value]      aname: a word that is no keyword, or "text"
 *   value    := int | real | real real (UV) | "text" | object | "text" object
 *               (a text followed by an object keeps the object)
 *   body     := object*                             a list, possibly empty
 *             | [UNDEF] | [NUMBER r] | [POINT x y z] | [VECTOR x y z]
 *             | [PLANE a b c d] | [MATRIX m00 m01 .. m33] | [STRING "text"]
 *             | [CTLPT ptype c..]                   weight first when rational
 *             | [INSTANCE attr* "name" m00 .. m33]
 *             | [POLYGONS|POLYLINES|POINTLIST|POLYSTRIPS poly*]
 *             | crv+ | srf+ | tsrf+ | tv+ | tri+ | mdl+ | mv+ | vmdl+
 *   poly     := [POLY attr* CONVEX? STRIP? [PLANE a b c d]? vertex*]
 *   vertex   := [V attr* INTERNAL? x y z (nx ny nz)?]
 *   ptype    := E1 .. E18 | P1 .. P18
 *   gtype    := BEZIER | BSPLINE | POWER | GREGORY (triangular only)
 *   dir      := [DIR length order PERIODIC? [KV k..]?]   knots for B-splines only
 *   pt       := [c..]                                one control point
 *   crv      := [CURVE gtype ptype attr* dir pt*]
 *   srf      := [SURFACE gtype ptype attr* dir dir pt*]      U runs fastest
 *   tv       := [TRIVAR gtype ptype attr* dir dir dir pt*]
 *   mv       := [MULTIVAR gtype ptype dim attr* dir{dim} pt*]
 *   tri      := [TRISRF gtype ptype length order attr* [KV k..]? pt*]
 *   tsrf     := [TRIMSRF tags attr* srf tcrv*]
 *   tcrv     := [TRIMCRV attr* tseg*]
 *   tseg     := [TRIMSEG attr* crv (crv | [NONE])]  parameter-space, Euclidean
 *   mdl      := [MODEL attr* mseg* msrf*]
 *   mseg     := [MSEG tags srf1 srf2 attr* crvn crvn crvn]  first UV, second UV,
 *               Euclidean; crvn := crv | [NONE]; srf1/srf2 index msrf*, -1 none
 *   msrf     := [MSRF attr* srf loop*]
 *   loop     := [LOOP attr* ref*]
 *   ref      := [SEGREF seg reversed tags attr*]    seg indexes mseg*
 *   vmdl     := [VMODEL attr* vol*]
 *   vol      := [VOLUME attr* tv tsrf*]
 *
 * Attribute names map to ids through the kernel's id table. Objects nest at
 * most MaxObjectDepth deep.
 */
#include <climits>
#include <cstring>
#include <strings.h>
#include <vector>

#include "ip/ip_pool.h"
#include "ipfile/ipf_objio.h"

namespace vrn_ipf {

std::string Describe(const Token &T)
{
    std::string Quoted = "\"";
    switch (T.Kind) {
    case TokKind::Begin:
        /* The binary reader leaves a keyword's text to its code. */
        return Quoted.append("[")
            .append(T.Text.empty() && T.Code > 0 && T.Code < NumKeywords ? Keywords[T.Code] : T.Text.substr(0, 64))
            .append("\"");
    case TokKind::End: return "\"]\"";
    case TokKind::Int: return "the integer " + std::to_string(T.I);
    case TokKind::Real: return "a real number";
    case TokKind::Str: return "a quoted text";
    case TokKind::Word: return Quoted.append(T.Text.substr(0, 64)).append("\"");
    default: return "the end of the input";
    }
}

bool IsKw(const Token &T, int Code)
{
    return T.Kind == TokKind::Begin && T.Code == Code;
}

bool IsAttrBegin(const Token &T)
{
    return T.Kind == TokKind::Begin && T.Code < 0;
}

void ExpectKw(TokenReader &R, int Code)
{
    if (!IsKw(R.Tok, Code))
        R.Fail("expected \"[%s\", found %s", Keywords[Code], Describe(R.Tok).c_str());
    R.Next();
}

void ExpectEnd(TokenReader &R)
{
    if (R.Tok.Kind != TokKind::End)
        R.Fail("expected \"]\", found %s", Describe(R.Tok).c_str());
    R.Next();
}

double ReadReal(TokenReader &R)
{
    if (R.Tok.Kind != TokKind::Real && R.Tok.Kind != TokKind::Int)
        R.Fail("expected a number, found %s", Describe(R.Tok).c_str());
    double r = R.Tok.R;
    R.Next();
    return r;
}

void ReadReals(TokenReader &R, double *r, int n)
{
    for (int i = R.TakeReals(r, n); i < n; i++)
        r[i] = ReadReal(R);
}

long long ReadInt(TokenReader &R, long long Min, long long Max, const char *What)
{
    if (R.Tok.Kind != TokKind::Int)
        R.Fail("expected an integer (%s), found %s", What, Describe(R.Tok).c_str());
    long long i = R.Tok.I;
    if (i < Min || i > Max)
        R.Fail("%s %lld out of range [%lld, %lld]", What, i, Min, Max);
    R.Next();
    return i;
}

namespace {

bool IsNumber(const Token &T)
{
    return T.Kind == TokKind::Int || T.Kind == TokKind::Real;
}

void ReadOneAttr(TokenReader &R, IPAttributeStruct **Attrs, int Depth)
{
    std::string Name = R.Tok.Text;
    R.Next();
    if (Name.empty())
        R.Fail("attribute without a name");
    IPAttrNumType Id = AttrIDGetOrAddAttribID(Name.c_str());
    if (IsNumber(R.Tok)) {
        Token First = R.Tok;
        R.Next();
        if (IsNumber(R.Tok)) {
            double v = R.Tok.R;
            R.Next();
            AttrIDSetUVAttrib(Attrs, Id, First.R, v);
        } else if (First.Kind == TokKind::Int) {
            if (First.I < INT_MIN || First.I > INT_MAX)
                R.Fail("integer attribute \"%s\" out of range", Name.c_str());
            AttrIDSetIntAttrib(Attrs, Id, static_cast<int>(First.I));
        } else {
            AttrIDSetRealAttrib(Attrs, Id, First.R);
        }
    } else if (R.Tok.Kind == TokKind::Str) {
        std::string Text = R.Tok.Text;
        R.Next();
        if (IsKw(R.Tok, KW_OBJECT))
            AttrIDSetObjAttrib(Attrs, Id, ReadObject(R, Depth + 1, false), false);
        else
            AttrIDSetStrAttrib(Attrs, Id, Text.c_str());
    } else if (IsKw(R.Tok, KW_OBJECT)) {
        AttrIDSetObjAttrib(Attrs, Id, ReadObject(R, Depth + 1, false), false);
    } else {
        R.Fail("attribute \"%s\" has no value, found %s", Name.c_str(), Describe(R.Tok).c_str());
    }
    ExpectEnd(R);
}

void ReadMatrix(TokenReader &R, VrnMatType Mat)
{
    for (int i = 0; i < 4; i++)
        ReadReals(R, Mat[i], 4);
}

IPPolygonStruct *ReadPoly(TokenReader &R, int Depth, bool Circular)
{
    ExpectKw(R, KW_POLY);
    AttrGuard PlAttrs;
    PlAttrs.p = ReadAttrs(R, Depth);
    unsigned char Tags = 0;
    while (R.Tok.Kind == TokKind::Word) {
        if (strcasecmp(R.Tok.Text.c_str(), "CONVEX") == 0)
            Tags |= IP_POLY_CONVEX_TAG;
        else if (strcasecmp(R.Tok.Text.c_str(), "STRIP") == 0)
            Tags |= IP_POLY_STRIP_TAG;
        else
            R.Fail("unknown polygon flag %s", Describe(R.Tok).c_str());
        R.Next();
    }
    VrnPlaneType Plane = {0, 0, 0, 0};
    if (IsKw(R.Tok, KW_PLANE)) {
        R.Next();
        ReadReals(R, Plane, 4);
        ExpectEnd(R);
        Tags |= IP_POLY_PLANE_TAG;
    }
    Chain<IPVertexStruct> Vs;
    while (IsKw(R.Tok, KW_V)) {
        IPVertexStruct *V = vrn_ip::PoolNewVertex(0, nullptr, nullptr);
        if (V == nullptr)
            R.Fail("out of memory");
        Vs.Add(V);
        double c[6];
        if (int n = R.TakePlainVertex(c); n > 0) {
            std::memcpy(V->Coord, c, sizeof(V->Coord));
            if (n == 6) {
                std::memcpy(V->Normal, c + 3, sizeof(V->Normal));
                V->Tags |= IP_VRTX_NORMAL_TAG;
            }
            continue;
        }
        R.Next();
        V->Attr = ReadAttrs(R, Depth);
        V->Tags = 0;
        if (R.Tok.Kind == TokKind::Word) {
            if (strcasecmp(R.Tok.Text.c_str(), "INTERNAL") != 0)
                R.Fail("unknown vertex flag %s", Describe(R.Tok).c_str());
            V->Tags |= IP_VRTX_INTERNAL_TAG;
            R.Next();
        }
        ReadReals(R, V->Coord, 3);
        if (IsNumber(R.Tok)) {
            ReadReals(R, V->Normal, 3);
            V->Tags |= IP_VRTX_NORMAL_TAG;
        }
        ExpectEnd(R);
    }
    ExpectEnd(R);
    IPVertexStruct *First = Vs.Head.release();
    if (Circular && Vs.Tail != nullptr)
        Vs.Tail->Pnext = First;
    IPPolygonStruct *Pl = vrn_ip::PoolNewPolygon(Tags, First, nullptr);
    if (Pl == nullptr) {
        IPFreeVertexList(First);
        R.Fail("out of memory");
    }
    std::memcpy(Pl->Plane, Plane, sizeof(Plane));
    Pl->Attr = PlAttrs.Release();
    return Pl;
}

IPObjectStruct *ReadPolys(TokenReader &R, int Code, int Depth)
{
    static const struct {
        const char *Kw;
        unsigned Kind;
    } Kinds[] = {{"POLYGONS", IP_OBJ_POLYGON_KIND},
                 {"POLYLINES", IP_OBJ_POLYLINE_KIND},
                 {"POINTLIST", IP_OBJ_POINTLIST_KIND},
                 {"POLYSTRIPS", IP_OBJ_POLYSTRIP_KIND}};
    unsigned Kind = IP_OBJ_POLYGON_KIND;
    for (const auto &K : Kinds)
        if (strcasecmp(Keywords[Code], K.Kw) == 0)
            Kind = K.Kind;
    R.Next();
    bool Circular = IPGetPolyListCirc() != 0;
    Chain<IPPolygonStruct> Pls;
    while (!(R.Tok.Kind == TokKind::End))
        Pls.Add(ReadPoly(R, Depth, Circular));
    R.Next();
    IPObjectStruct *PObj = IPGenPOLYObject(Pls.Head.release());
    IP_SET_POLY_KIND(PObj, Kind);
    return PObj;
}

IPObjectStruct *ReadCtlPt(TokenReader &R)
{
    R.Next();
    CagdPointType PType = ReadPtType(R);
    bool Rational = CAGD_IS_RATIONAL_PT(PType);
    int n = CAGD_NUM_OF_PT_COORD(PType);
    CagdRType Coords[CAGD_MAX_PT_SIZE] = {1.0};
    ReadReals(R, Coords + (Rational ? 0 : 1), n + (Rational ? 1 : 0));
    ExpectEnd(R);
    return IPGenCTLPTObject(PType, Coords);
}

IPObjectStruct *ReadInstance(TokenReader &R, int Depth)
{
    R.Next();
    AttrGuard Attrs;
    Attrs.p = ReadAttrs(R, Depth);
    if (R.Tok.Kind != TokKind::Str && R.Tok.Kind != TokKind::Word)
        R.Fail("expected the instanced object's name, found %s", Describe(R.Tok).c_str());
    std::string Name = R.Tok.Text;
    R.Next();
    VrnMatType Mat;
    ReadMatrix(R, Mat);
    ExpectEnd(R);
    IPObjectStruct *PObj = IPGenINSTNCObject(Name.c_str(), Mat);
    PObj->U.Instance->Attr = Attrs.Release();
    return PObj;
}

IPObjectStruct *ReadList(TokenReader &R, int Depth)
{
    std::vector<Owned<IPObjectStruct>> Members;
    while (IsKw(R.Tok, KW_OBJECT))
        Members.emplace_back(ReadObject(R, Depth + 1, false));
    return ListFromMembers(Members);
}

/* The body after the name; R.Tok at its first token, left at the */
/* object's closing End.                                          */
IPObjectStruct *ReadBody(TokenReader &R, int Depth)
{
    if (R.Tok.Kind == TokKind::End || IsKw(R.Tok, KW_OBJECT))
        return ReadList(R, Depth);
    int Code = R.Tok.Kind == TokKind::Begin ? R.Tok.Code : -1;
    if (Code < 0)
        R.Fail("expected the object's contents, found %s", Describe(R.Tok).c_str());
    const char *Kw = Keywords[Code];
    auto Simple = [&R](IPObjectStruct *PObj) {
        Owned<IPObjectStruct> Guard(PObj);
        ExpectEnd(R);
        return Guard.release();
    };
    double v[4];
    if (strcmp(Kw, "UNDEF") == 0) {
        R.Next();
        return Simple(IPAllocObject(nullptr, IP_OBJ_UNDEF, nullptr));
    }
    if (strcmp(Kw, "NUMBER") == 0) {
        R.Next();
        return Simple(IPGenNUMValObject(ReadReal(R)));
    }
    if (strcmp(Kw, "POINT") == 0 || strcmp(Kw, "VECTOR") == 0) {
        R.Next();
        ReadReals(R, v, 3);
        return Simple(Kw[0] == 'P' ? IPGenPTObject(v[0], v[1], v[2]) : IPGenVECObject(v[0], v[1], v[2]));
    }
    if (strcmp(Kw, "PLANE") == 0) {
        R.Next();
        ReadReals(R, v, 4);
        return Simple(IPGenPLANEObject(v[0], v[1], v[2], v[3]));
    }
    if (strcmp(Kw, "MATRIX") == 0) {
        R.Next();
        VrnMatType Mat;
        ReadMatrix(R, Mat);
        return Simple(IPGenMATObject(Mat));
    }
    if (strcmp(Kw, "STRING") == 0) {
        R.Next();
        if (R.Tok.Kind != TokKind::Str)
            R.Fail("expected a quoted text, found %s", Describe(R.Tok).c_str());
        IPObjectStruct *PObj = IPGenSTRObject(R.Tok.Text.c_str());
        Owned<IPObjectStruct> Guard(PObj);
        R.Next();
        ExpectEnd(R);
        return Guard.release();
    }
    if (strcmp(Kw, "CTLPT") == 0)
        return ReadCtlPt(R);
    if (strcmp(Kw, "INSTANCE") == 0)
        return ReadInstance(R, Depth);
    if (strncmp(Kw, "POLY", 4) == 0 || strcmp(Kw, "POINTLIST") == 0) {
        if (strcmp(Kw, "POLY") == 0)
            R.Fail("\"[POLY\" outside a polygon list");
        return ReadPolys(R, Code, Depth);
    }
    return ReadFreeForm(R, Code, Depth);
}

} // namespace

IPObjectStruct *ListFromMembers(std::vector<Owned<IPObjectStruct>> &Members)
{
    IPObjectStruct *PObj = IPGenLISTObject(nullptr);
    VornFree(PObj->U.Lst.PObjList);
    PObj->U.Lst.PObjList = static_cast<IPObjectStruct **>(VornMalloc((Members.size() + 1) * sizeof(IPObjectStruct *)));
    for (std::size_t i = 0; i < Members.size(); i++)
        PObj->U.Lst.PObjList[i] = Members[i].release();
    PObj->U.Lst.PObjList[Members.size()] = nullptr;
    PObj->U.Lst.ListMaxLen = static_cast<int>(Members.size() + 1);
    PObj->U.Lst.ListLen = static_cast<int>(Members.size());
    return PObj;
}

IPAttributeStruct *ReadAttrs(TokenReader &R, int Depth)
{
    AttrGuard Attrs;
    while (IsAttrBegin(R.Tok))
        ReadOneAttr(R, &Attrs.p, Depth);
    return Attrs.Release();
}

IPObjectStruct *ReadObject(TokenReader &R, int Depth, bool Outer)
{
    if (Depth > MaxObjectDepth)
        R.Fail("objects nested deeper than %d levels", MaxObjectDepth);
    ExpectKw(R, KW_OBJECT);
    AttrGuard Attrs;
    Attrs.p = ReadAttrs(R, Depth);
    std::string Name;
    if (R.Tok.Kind == TokKind::Word || R.Tok.Kind == TokKind::Str)
        Name = R.Tok.Text;
    else if (R.Tok.Kind == TokKind::Int)
        Name = std::to_string(R.Tok.I);
    else
        R.Fail("expected the object's name, found %s", Describe(R.Tok).c_str());
    R.Next();
    Owned<IPObjectStruct> PObj(ReadBody(R, Depth));
    if (R.Tok.Kind != TokKind::End)
        R.Fail("expected \"]\" closing object \"%s\", found %s", Name.c_str(), Describe(R.Tok).c_str());
    if (!Outer)
        R.Next();
    AttrFreeAttributes(&PObj->AttrList);
    PObj->AttrList = Attrs.Release();
    IPSetObjectName(PObj.get(), Name.empty() ? nullptr : Name.c_str());
    return PObj.release();
}

} // namespace vrn_ipf
