/* The rows of the offset, shell and corner-rounding built-ins. */
#include "bi_common.h"
#include "bi_reg.h"

// Registers the offset commands, the shell built from two surfaces and the rounding of curve
// corners. Rows whose first mask is Geometry leave the choice of acceptable kinds to the handler,
// so such a handler must test the kind before it reads the object's union. The result masks are
// narrower and tell what a successful call gives back.
IPObjectStruct *BiGenOffsetObject(void **Args);
IPObjectStruct *BiGenAOffsetObject(void **Args);
IPObjectStruct *BiGenCOffsetObject(void **Args);
IPObjectStruct *BiHasLclSelfInterOffsetObject(void **Args);
IPObjectStruct *BiGenLeastSqrOffsetObject(void **Args);
IPObjectStruct *BiGenMatchingOffsetObject(void **Args);
IPObjectStruct *BiTrimOffsetObject(void **Args);
IPObjectStruct *BiParallelSrfs2Shell(void **Args);
IPObjectStruct *BiCurveRoundC1Disconts(void **Args);

void BiRegisterOffsets()
{
    using namespace bi_masks;
    const auto Reg = BiRegister;
    /* Wider first masks than the kinds that offset, so that the other     */
    /* kinds reach their messages.                                          */
    Reg("OFFSET", "GenOffsetObject", BI_OBJF(BiGenOffsetObject), 4, {Geometry, N | C, N, N}, P | C | SR | TS);
    // One N more than OFFSET, and only C comes back although the first slot is just as wide.
    Reg("AOFFSET", "GenAOffsetObject", BI_OBJF(BiGenAOffsetObject), 5, {Geometry, N | C, N, N, N}, C);
    Reg("COFFSET", "GenCOffsetObject", BI_OBJF(BiGenCOffsetObject), 4, {Geometry, N, N, N}, C);
    // Keeps to C | SR, unlike its neighbours, so the handler is declared for those two kinds only.
    Reg("ILOFFSET", "HasLclSelfInterOffsetObject", BI_OBJF(BiHasLclSelfInterOffsetObject), 2, {C | SR, L}, L | P);
    Reg("LOFFSET", "GenLeastSqrOffsetObject", BI_OBJF(BiGenLeastSqrOffsetObject), 5, {Geometry, N, N, N, N}, C);
    Reg("MOFFSET", "GenMatchingOffsetObject", BI_OBJF(BiGenMatchingOffsetObject), 3, {Geometry, N, N}, C);
    Reg("TOFFSET", "TrimOffsetObject", BI_OBJF(BiTrimOffsetObject), 3, {Geometry, Geometry, A}, L | P);
    // Both operands are Geometry, so the handler has two kinds to test.
    Reg("SSHELL", "ParallelSrfs2Shell", BI_OBJF(BiParallelSrfs2Shell), 2, {Geometry, Geometry}, L);
    Reg("CRVC1RND", "CurveRoundC1Disconts", BI_OBJF(BiCurveRoundC1Disconts), 3, {C, N, N}, C);
}
