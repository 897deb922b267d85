/* The resolution of the curved polygonal primitives. */
#include "vorn/prim_lib.h"

namespace {

int GlblResolution = 20;

} // namespace

int PrimSetResolution(int Resolution)
{
    int Old = GlblResolution;
    GlblResolution = Resolution < 4 ? 4 : Resolution;
    return Old;
}

int PrimGetResolution()
{
    return GlblResolution;
}
