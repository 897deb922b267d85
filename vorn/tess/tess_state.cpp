/* The exported conversion defaults and the polygonisation switches. */
#include "tess/tess_internal.h"
#include "vorn/ip_convert.h"

// Holds the defaults of free-form conversion and the switches that steer polygonisation. The
// setters share one pattern: store the argument and hand back the previous value, so a caller can
// restore it afterwards. A setting therefore lasts until the next call of its setter. The two
// query functions turn the stored ints into booleans for the tessellators.
IPFFCStateStruct IPFFCState = {
    0, /* Talkative. */
    0, /* DumpObjsAsPolylines. */
    1, /* DrawFFGeom. */
    0, /* DrawFFMesh. */
    {10, 10, 10}, /* NumOfIsolines. */
    20.0, /* CrvApproxTolSamples. */
    IP_CRV_APPROX_UNIFORM,
    20.0, /* FineNess. */
    0, /* ComputeUV. */
    1, /* ComputeNrml. */
    0, /* FourPerFlat. */
    0, /* OptimalPolygons. */
    1, /* LinearOnePolyFlag. */
    NULL /* InstanceSpace. */
};

static int GlblGenTriOnly = 0, GlblMakeOnlyTri = 0, GlblMergeCoplanar = 0, GlblClipAtPoles = 0, GlblFast = 0;

int IPSurface2PolygonsGenTriOnly(int OnlyTri)
{
    int Old = GlblGenTriOnly;
    GlblGenTriOnly = OnlyTri;
    return Old;
}

int CagdSrfSetMakeOnlyTri(int OnlyTri)
{
    int Old = GlblMakeOnlyTri;
    GlblMakeOnlyTri = OnlyTri;
    return Old;
}

int CagdSrf2PolygonMergeCoplanar(int Merge)
{
    int Old = GlblMergeCoplanar;
    GlblMergeCoplanar = Merge;
    return Old;
}

int CagdSrf2PolygonFast(int Fast)
{
    int Old = GlblFast;
    GlblFast = Fast;
    return Old;
}

int Cagd2PolyClipPolysAtPoles(int Clip)
{
    int Old = GlblClipAtPoles;
    GlblClipAtPoles = Clip;
    return Old;
}

bool vorn_tess::ClipAtPolesWanted()
{
    return GlblClipAtPoles != 0;
}

// Either switch is enough: resetting one still leaves triangles on while the other is set.
bool vorn_tess::TriOnlyWanted()
{
    return GlblGenTriOnly || GlblMakeOnlyTri;
}
