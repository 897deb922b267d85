/* Objects over the token layer: one writer and one reader serve both the
 * text and the binary encoding. The grammar is documented in
 * obj_reader.cpp. Internal to the kernel. */
#ifndef VORN_IPFILE_IPF_OBJIO_H
#define VORN_IPFILE_IPF_OBJIO_H

#include <memory>
#include <vector>

#include "ipfile/ipf_tokens.h"
#include "vorn/attribut.h"
#include "vorn/cagd_records.h"
#include "vorn/freeform_records.h"
#include "vorn/ip_obj.h"

namespace vrn_ipf {

/* Writing. Pointer and reference-pointer attributes are never written. */
void WriteObject(TokenWriter &W, const IPObjectStruct *PObj);
void WriteAttrs(TokenWriter &W, const IPAttributeStruct *Attrs);
void WriteFreeForm(TokenWriter &W, const IPObjectStruct *PObj); /* Curves .. volumetric models. */

/* Reading. ReadObject expects R.Tok at the Begin of "OBJECT" and leaves  */
/* R.Tok at the token after its closing End. On malformed input it throws */
/* ParseError; nothing read is kept.                                      */
constexpr int MaxObjectDepth = 128;
/* Outer leaves R.Tok at the closing End itself, so a stream is not read */
/* past the object.                                                      */
IPObjectStruct *ReadObject(TokenReader &R, int Depth, bool Outer);

/* Attributes at a record's head: every Begin that is not a keyword.      */
IPAttributeStruct *ReadAttrs(TokenReader &R, int Depth);
bool IsAttrBegin(const Token &T);
/* A free-form object whose first record R.Tok has begun (keyword Code).  */
IPObjectStruct *ReadFreeForm(TokenReader &R, int Code, int Depth);

/* Parsing steps; each consumes what it checks and fails naming what it */
/* found instead.                                                       */
bool IsKw(const Token &T, int Code);
void ExpectKw(TokenReader &R, int Code);
void ExpectEnd(TokenReader &R);
double ReadReal(TokenReader &R);
long long ReadInt(TokenReader &R, long long Min, long long Max, const char *What);
void ReadReals(TokenReader &R, double *r, int n);
std::string Describe(const Token &T);
CagdPointType ReadPtType(TokenReader &R); /* "E3", "P2", ... */
void WritePtType(TokenWriter &W, CagdPointType PType);

/* Owners that release half-built records when a reader throws. */
template <typename T> struct Freer;
#define VRN_IPF_FREER(T, F)                                                                                            \
    template <> struct Freer<T> {                                                                                      \
        void operator()(T *p) const { F(p); }                                                                          \
    }
VRN_IPF_FREER(IPObjectStruct, IPFreeObject);
VRN_IPF_FREER(IPPolygonStruct, IPFreePolygonList);
VRN_IPF_FREER(IPVertexStruct, IPFreeVertexList);
VRN_IPF_FREER(CagdCrvStruct, CagdCrvFreeList);
VRN_IPF_FREER(CagdSrfStruct, CagdSrfFreeList);
VRN_IPF_FREER(TrimCrvSegStruct, TrimCrvSegFreeList);
VRN_IPF_FREER(TrimCrvStruct, TrimCrvFreeList);
VRN_IPF_FREER(TrimSrfStruct, TrimSrfFreeList);
VRN_IPF_FREER(TrivTVStruct, TrivTVFreeList);
VRN_IPF_FREER(TrngTriangSrfStruct, TrngTriSrfFreeList);
VRN_IPF_FREER(MvarMVStruct, MvarMVFreeList);
VRN_IPF_FREER(MdlModelStruct, MdlModelFreeList);
VRN_IPF_FREER(VMdlVModelStruct, VMdlVModelFreeList);
#undef VRN_IPF_FREER
struct AttrGuard {
    IPAttributeStruct *p = nullptr;
    ~AttrGuard() { AttrFreeAttributes(&p); }
    IPAttributeStruct *Release()
    {
        IPAttributeStruct *r = p;
        p = nullptr;
        return r;
    }
};
template <typename T> using Owned = std::unique_ptr<T, Freer<T>>;

/* A Pnext chain built at its tail; the head owns the whole chain. */
template <typename T> struct Chain {
    Owned<T> Head;
    T *Tail = nullptr;
    void Add(T *p)
    {
        if (Tail == nullptr)
            Head.reset(p);
        else
            Tail->Pnext = p;
        Tail = p;
    }
};

/* A list object taking the members, in order. */
IPObjectStruct *ListFromMembers(std::vector<Owned<IPObjectStruct>> &Members);

} // namespace vrn_ipf

#endif /* VORN_IPFILE_IPF_OBJIO_H */
