/* CRVBUILD: a planar curve built step by step through the kernel's
 * incremental construction, which lives from an Op 0 until the program
 * ends. */
#include <cstdio>
#include <memory>

#include "vorn/cagd_inc_cnstrct.h"

#include "bi_common.h"

namespace {

struct CnstrctDeleter {
    void operator()(CagdCrvIncCnstrctStruct *S) const { CagdCrvIncCnstrctFree(S); }
};
// Empty until an Op 0 step fills it, then shared by all later calls.
std::unique_ptr<CagdCrvIncCnstrctStruct, CnstrctDeleter> GlblCnstrct;

/* Numbers a step needs (-1: any count); Op 20 and unknown ops need none. */
int NumbersNeeded(int Op)
{
    switch (Op) {
    case 1:
    case 4:
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
    case 12:
    case 14:
    case 18:
    case 19: return 2;
    case 2:
    case 3:
    case 5:
    case 6:
    case 16:
    case 17: return 1;
    case 13: return 4;
    case 15: return 3;
    default: return -1;
    }
}

/* One step; its error, if any, goes to the standard error stream. */
CagdCrvStruct *Step(int Op, const CagdRType *Params, int n)
{
    // Ownership is given up before the call because the kernel receives the address of S and may
    // replace the construction. Were the old pointer still held, reset would free it a second time
    // if the kernel had already done so.
    CagdCrvIncCnstrctStruct *S = GlblCnstrct.release();
    CagdCrvStruct *Crv = CagdCrvIncCnstrct(Op, Params, n, &S);
    GlblCnstrct.reset(S);
    if (const char *Err = CagdCrvIncCnstrctError(S))
        std::fprintf(stderr, "CrvIncCnstrct: %s\n", Err);
    return Crv;
}

} // namespace

IPObjectStruct *BiGenCrvIncrementally(void **Args)
{
    const int Op = InptRound(BiNum(Args, 0));
    const IPObjectStruct *List = BiObj(Args, 1);
    const int n = IPListObjectLength(List);
    // Keeps the loop below within the four entries of Params.
    if (n > 4) {
        VornNonFatalError("CrvCreateInc: Too many parameters.\n");
        return nullptr;
    }
    CagdRType Params[4] = {0};
    for (int i = 0; i < n; i++) {
        const IPObjectStruct *e = IPListObjectGet(List, i);
        if (!IP_IS_NUM_OBJ(e)) {
            VornNonFatalError("CrvCreateInc: Expected a numeric parameter, as parameter %d.\n", i);
            return nullptr;
        }
        Params[i] = e->U.R;
    }
    // Only Op 0 may run without a construction; the cases below can then use GlblCnstrct
    // unchecked.
    if (GlblCnstrct == nullptr && Op != 0) {
        std::fputs("CrvIncCnstrct: Empty curve to update - do INIT first.  Ignored.\n", stderr);
        return nullptr;
    }
    static const char *const Counts[] = {"", "one (numeric) parameter", "two (numeric) parameters",
                                         "three (numeric) parameters", "four (numeric) parameters"};
    const int Need = NumbersNeeded(Op);
    // A wrong count answers -1 rather than no value: Op 13 with three numbers reports that four
    // were expected and 3 found. Need also indexes Counts, so it must stay within 0 to 4.
    if (Need > 0 && n != Need) {
        VornNonFatalError("CrvCreateInc: Expected %s, found %d.\n", Counts[Need], n);
        return IPGenNUMValObject(-1);
    }
    switch (Op) {
    case 0: Step(0, Params, n); return IPGenNUMValObject(0);
    case 19: {
        // Op 20 has to run before 19 here, and both get the same two numbers. Asked for directly,
        // Op 20 does nothing, since NumbersNeeded gives -1 and the default case returns.
        Step(20, Params, n);
        CagdCrvStruct *Crv = Step(19, Params, n);
        if (Crv == nullptr) {
            VornNonFatalError("CrvCreateInc: Failed to close and construct a curve.\n");
            return IPGenNUMValObject(-1);
        }
        return IPGenCRVObject(Crv);
    }
    case 21: CagdCrvIncCnstrctPrint(GlblCnstrct.get()); return nullptr;
    default:
        if (Need < 0)
            return nullptr;
        Step(Op, Params, n);
        // A normal step answers with the size the kernel reports after it, so the caller can
        // follow the growth of the construction.
        return IPGenNUMValObject(CagdCrvIncCnstrctSize(GlblCnstrct.get()));
    }
}
