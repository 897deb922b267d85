/* The kind of output the primitives give. */
#include <atomic>

#include "vorn/prim_lib.h"

namespace {
std::atomic<int> GlblPrimType{0}, GlblPrimRational{1};
}

int PrimSetGeneratePrimType(int PrimType)
{
    return GlblPrimType.exchange(PrimType);
}

int PrimSetSurfacePrimitiveRational(int Rational)
{
    return GlblPrimRational.exchange(Rational);
}
