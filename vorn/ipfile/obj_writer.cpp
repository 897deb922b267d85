/* Writes objects, attributes and polygons as tokens (grammar in
 * obj_reader.cpp). */
#include "ipfile/ipf_objio.h"

namespace vrn_ipf {

namespace {

// Turns an object tree into tokens by recursion: WriteObject emits the attributes, the name and
// the body, and both list members and object-valued attributes lead back to it. The order of
// tokens is a contract with the reader, which takes them strictly in sequence. Each Begin needs
// exactly one End on every path, and free-form bodies are handed to WriteFreeForm.
void WriteReals(TokenWriter &W, const double *r, int n)
{
    for (int i = 0; i < n; i++)
        W.Real(r[i]);
}

void WriteMatrix(TokenWriter &W, const VrnMatType Mat)
{
    for (int i = 0; i < 4; i++)
        WriteReals(W, Mat[i], 4);
}

const char *PolyKindWord(const IPObjectStruct *PObj)
{
    switch (PObj->Tags & IP_OBJ_POLY_KIND_MASK) {
    case IP_OBJ_POLYLINE_KIND: return "POLYLINES";
    case IP_OBJ_POINTLIST_KIND: return "POINTLIST";
    case IP_OBJ_POLYSTRIP_KIND: return "POLYSTRIPS";
    default: return "POLYGONS";
    }
}

// The normal has no keyword of its own: the reader takes a number after the third coordinate as
// its start. The tag therefore decides between three numbers and six.
void WriteVertex(TokenWriter &W, const IPVertexStruct *V)
{
    W.Begin("V", false);
    WriteAttrs(W, V->Attr);
    if (V->Tags & IP_VRTX_INTERNAL_TAG)
        W.Word("INTERNAL");
    WriteReals(W, V->Coord, 3);
    if (V->Tags & IP_VRTX_NORMAL_TAG)
        WriteReals(W, V->Normal, 3);
    W.End();
}

void WritePolys(TokenWriter &W, const IPObjectStruct *PObj)
{
    W.Begin(PolyKindWord(PObj), false);
    for (const IPPolygonStruct *Pl = PObj->U.Pl; Pl != nullptr; Pl = Pl->Pnext) {
        W.Begin("POLY", false);
        WriteAttrs(W, Pl->Attr);
        if (Pl->Tags & IP_POLY_CONVEX_TAG)
            W.Word("CONVEX");
        if (Pl->Tags & IP_POLY_STRIP_TAG)
            W.Word("STRIP");
        if (Pl->Tags & IP_POLY_PLANE_TAG) {
            W.Begin("PLANE", false);
            WriteReals(W, Pl->Plane, 4);
            W.End();
        }
        /* Vertex lists may be circular. */
        const IPVertexStruct *V = Pl->PVertex;
        // The end test comes after the write because a circular list ends where it starts; tested
        // first, it would write nothing. For a ring A, B, C the loop stops when C leads back to A,
        // while an open list stops at null. A ring must close on PVertex itself.
        if (V != nullptr)
            do {
                WriteVertex(W, V);
                V = V->Pnext;
            } while (V != nullptr && V != Pl->PVertex);
        W.End();
    }
    W.End();
}

void WriteList(TokenWriter &W, const IPObjectStruct *PObj)
{
    if (PObj->U.Lst.PObjList == nullptr)
        return;
    // The end is the null entry or ListMaxLen, and ListLen is not consulted. A list the reader
    // built from three members has ListMaxLen 4 and null at index 3, so indices 0 to 2 are
    // written.
    for (int i = 0; i < PObj->U.Lst.ListMaxLen && PObj->U.Lst.PObjList[i] != nullptr; i++)
        WriteObject(W, PObj->U.Lst.PObjList[i]);
}

// Cases that break share the End at the bottom; those that return have already balanced their own
// tokens. A list adds no bracket, so an empty one leaves the object without a body, which is why
// an undefined object needs its own keyword.
void WriteBody(TokenWriter &W, const IPObjectStruct *PObj)
{
    switch (PObj->ObjType) {
    case IP_OBJ_LIST_OBJ: WriteList(W, PObj); return;
    case IP_OBJ_POLY: WritePolys(W, PObj); return;
    case IP_OBJ_NUMERIC:
        W.Begin("NUMBER", false);
        W.Real(PObj->U.R);
        break;
    case IP_OBJ_POINT:
        W.Begin("POINT", false);
        WriteReals(W, PObj->U.Pt, 3);
        break;
    case IP_OBJ_VECTOR:
        W.Begin("VECTOR", false);
        WriteReals(W, PObj->U.Vec, 3);
        break;
    case IP_OBJ_PLANE:
        W.Begin("PLANE", false);
        WriteReals(W, PObj->U.Plane, 4);
        break;
    case IP_OBJ_MATRIX:
        W.Begin("MATRIX", false);
        WriteMatrix(W, *PObj->U.Mat);
        break;
    case IP_OBJ_STRING:
        W.Begin("STRING", false);
        W.Str(PObj->U.Str != nullptr ? PObj->U.Str : "");
        break;
    case IP_OBJ_CTLPT: {
        const CagdCtlPtStruct &Pt = PObj->U.CtlPt;
        bool Rational = CAGD_IS_RATIONAL_PT(Pt.PtType);
        W.Begin("CTLPT", false);
        WritePtType(W, Pt.PtType);
        // Coords[0] holds the weight and is written only for rational types: E3 gives three
        // numbers from Coords[1], P3 gives four from Coords[0].
        WriteReals(W, Pt.Coords + (Rational ? 0 : 1), CAGD_NUM_OF_PT_COORD(Pt.PtType) + (Rational ? 1 : 0));
        break;
    }
    case IP_OBJ_INSTANCE: {
        const IPInstanceStruct *Inst = PObj->U.Instance;
        W.Begin("INSTANCE", false);
        WriteAttrs(W, Inst->Attr);
        W.Str(Inst->Name != nullptr ? Inst->Name : "");
        WriteMatrix(W, Inst->Mat);
        break;
    }
    case IP_OBJ_UNDEF: W.Begin("UNDEF", false); break;
    default: WriteFreeForm(W, PObj); return;
    }
    W.End();
}

} // namespace

void WriteAttrs(TokenWriter &W, const IPAttributeStruct *Attrs)
{
    for (const IPAttributeStruct *A = Attrs; A != nullptr; A = A->Pnext) {
        // Other types and nameless attributes are dropped before Begin, so no bracket is left
        // open.
        if (A->Type != IP_ATTR_INT && A->Type != IP_ATTR_REAL && A->Type != IP_ATTR_UV && A->Type != IP_ATTR_STR &&
            A->Type != IP_ATTR_OBJ)
            continue;
        const char *Name = AttrGetAttribName(A->AttribNum);
        if (Name == nullptr || *Name == '\0')
            continue;
        W.Begin(Name, true);
        switch (A->Type) {
        case IP_ATTR_INT: W.Int(A->U.I); break;
        case IP_ATTR_REAL: W.RealAttr(A->U.R); break;
        case IP_ATTR_UV:
            W.RealAttr(A->U.UV[0]);
            W.RealAttr(A->U.UV[1]);
            break;
        case IP_ATTR_STR: W.Str(A->U.Str != nullptr ? A->U.Str : ""); break;
        default:
            // The reader fails on an attribute without a value, so a null object still writes a
            // text.
            if (A->U.PObj != nullptr)
                WriteObject(W, A->U.PObj);
            else
                W.Str("");
            break;
        }
        W.End();
    }
}

// PObj must not be null; both callers here check before calling.
void WriteObject(TokenWriter &W, const IPObjectStruct *PObj)
{
    W.Begin("OBJECT", false);
    WriteAttrs(W, PObj->AttrList);
    W.Name(PObj->ObjName);
    WriteBody(W, PObj);
    W.End();
}

} // namespace vrn_ipf
