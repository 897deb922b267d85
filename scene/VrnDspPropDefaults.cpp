/*
 * Copies the start-up settings field by field into a fresh VrnDspPropDefaultsStruct: boundary,
 * silhouette, background and anti-aliasing come from the command line part, the rest from the main
 * configuration.
 */
#include "VrnDspPropDefaults.h"

#include "VrnDspConfig.h"

namespace {
// Clamps before narrowing, so 300 gives 255 and -5 gives 0; the cast alone would wrap 300 to 44.
unsigned char Byte(int v)
{
    return static_cast<unsigned char>(v < 0 ? 0 : (v > 255 ? 255 : v));
}
} // namespace

VrnDspPropDefaultsStruct VrnDspPropDefaultsFromSettings(const VrnDspSettingsStruct &S)
{
    const VrnDspMainCfgStruct &M = S.Main;
    const VrnDspCmdLineStruct &C = S.CmdLine;
    // Starts uninitialised: a field added to the struct must also be assigned below, or it is
    // returned with an indeterminate value.
    VrnDspPropDefaultsStruct D;
    D.ShadingModel = M.ShadingModel;
    D.NormalLength = M.NormalLength;
    D.PointWidth = M.PointWidth;
    D.LineWidth = M.LineWidth;
    D.NumberOfIsolinesU = M.NumberOfIsolinesU;
    D.NumberOfIsolinesV = M.NumberOfIsolinesV;
    D.NumberOfIsolinesW = M.NumberOfIsolinesW;
    D.PolylineFineness = M.PolylineFineness;
    D.PolylineZOffset = M.PolylineZOffset;
    D.PolygonFineness = M.PolygonFineness;
    D.DrawBackFace = M.DrawBackFace;
    D.DrawSurfaceWire = M.DrawSurfaceWire;
    D.DrawSolid = M.DrawSolid;
    D.DrawVerticesNormals = M.DrawVerticesNormals;
    D.DrawPlanesNormals = M.DrawPlanesNormals;
    D.FlipNormalsOrientation = M.FlipNormalsOrientation;
    D.DrawInternal = M.DrawInternalEdges;
    D.DrawSurfaceKnotLns = M.DrawKnotLines;
    D.DrawSurfaceSktc = M.DrawSurfaceSktc;
    D.DrawSurfaceMesh = M.DrawSurfaceMesh;
    D.DrawBoundary = C.DrawSurfaceBndry;
    D.DrawSilhouette = C.DrawSurfaceSilh;
    D.Draw4PerFlat = M.Draw4PerFlat;
    // The settings hold only three components; alpha is fixed at 0 and the IsSet mark at 1.
    D.Background = VrnDspRGBAColourStruct{Byte(C.BgColor[0]), Byte(C.BgColor[1]), Byte(C.BgColor[2]), 0, 1};
    D.DepthCue = M.DepthCue;
    D.ClippingPlanesMinZ = M.ClippingPlanesMinZ;
    D.ClippingPlanesMaxZ = M.ClippingPlanesMaxZ;
    D.AntiAlias = C.AntiAlias;
    return D;
}

VrnDspPropDefaultsStruct VrnDspGetPropDefaults()
{
    return VrnDspPropDefaultsFromSettings(VrnDspGlblSettings);
}
