/* Polygonal primitives, with the primitive resolution taken from the
 * script variable RESOLUTION before each one. */
#include <cmath>

#include "vorn/ip_convert.h"
#include "vorn/prim_lib.h"

#include "bi_common.h"

// Runs the interpreter's polygonal primitive commands. A builder unpacks the untyped argument
// array, copies the script's global resolution into the primitive library and then calls the
// library's generator. The library keeps that resolution as shared state, so it must be set before
// the generator runs. A null result is reported here under the primitive's name and still
// returned, so callers must accept null.
IPObjectStruct *BiCheckedPrimitive(IPObjectStruct *PObj, const char *Name)
{
    if (PObj == nullptr)
        TarvexInterpPrintf("Invalid parameters to %s primitive\n", Name);
    return PObj;
}

int BiPrimitiveResolution(double Resolution)
{
    double t = std::trunc(Resolution);
    // The negated test also catches NaN, which must not reach the int cast. The result is even and
    // lies in 4 to 1000000: 7.9 truncates to 7 and becomes 6, while -3 gives 4.
    int r = !(t > 4) ? 4 : t > 1e6 ? 1000000 : static_cast<int>(t);
    return r & ~1;
}

void BiSetPrimResolution()
{
    PrimSetResolution(BiPrimitiveResolution(GetGlobalResolution()));
}

IPObjectStruct *BiGenBOXObject(void **Args)
{
    const double *p = BiVec(Args, 0);
    // Rejected arguments return before the library's resolution is touched.
    if (!InptAllFinite("BOX", {p[0], p[1], p[2], BiNum(Args, 1), BiNum(Args, 2), BiNum(Args, 3)}))
        return nullptr;
    BiSetPrimResolution();
    return BiCheckedPrimitive(PrimGenBOXObject(BiVec(Args, 0), BiNum(Args, 1), BiNum(Args, 2), BiNum(Args, 3)), "BOX");
}

IPObjectStruct *BiGenSPHEREObject(void **Args)
{
    BiSetPrimResolution();
    return BiCheckedPrimitive(PrimGenSPHEREObject(BiVec(Args, 0), BiNum(Args, 1)), "SPHERE");
}

IPObjectStruct *BiGenCYLINObject(void **Args)
{
    BiSetPrimResolution();
    return BiCheckedPrimitive(
        PrimGenCYLINObject(BiVec(Args, 0), BiVec(Args, 1), BiNum(Args, 2), InptRound(BiNum(Args, 3))), "CYLIN");
}

IPObjectStruct *BiGenCONEObject(void **Args)
{
    BiSetPrimResolution();
    return BiCheckedPrimitive(
        PrimGenCONEObject(BiVec(Args, 0), BiVec(Args, 1), BiNum(Args, 2), InptRound(BiNum(Args, 3))), "CONE");
}

IPObjectStruct *BiGenTORUSObject(void **Args)
{
    BiSetPrimResolution();
    return BiCheckedPrimitive(PrimGenTORUSObject(BiVec(Args, 0), BiVec(Args, 1), BiNum(Args, 2), BiNum(Args, 3)),
                              "TORUS");
}
