/*****************************************************************************
* The start-up settings that give new display-property sets their defaults, *
* taken from the program's settings (configuration and command line,        *
* VrnDspGlblSettings) each time a set is built: sets built after the        *
* settings changed take the new values; existing sets keep theirs.          *
*****************************************************************************/
#ifndef VRN_DSP_PROP_DEFAULTS_H
#define VRN_DSP_PROP_DEFAULTS_H

#include "VrnDspAnimatable.h"

struct VrnDspSettingsStruct;

struct VrnDspPropDefaultsStruct {
    int ShadingModel;
    double NormalLength;
    double PointWidth;
    int LineWidth;
    int NumberOfIsolinesU, NumberOfIsolinesV, NumberOfIsolinesW;
    double PolylineFineness;
    double PolylineZOffset;
    double PolygonFineness;
    int DrawBackFace;
    int DrawSurfaceWire;
    int DrawSolid;
    int DrawVerticesNormals;
    int DrawPlanesNormals;
    int FlipNormalsOrientation;
    int DrawInternal; /* The kernel's IGGlblDrawInternal. */
    int DrawSurfaceKnotLns; /* The kernel's IGGlblDrawSurfaceKnotLns. */
    int DrawSurfaceSktc;
    int DrawSurfaceMesh;
    int DrawBoundary; /* Start-up boundary drawing. */
    int DrawSilhouette; /* Start-up silhouette drawing. */
    int Draw4PerFlat;
    VrnDspRGBAColourStruct Background;
    int DepthCue;
    double ClippingPlanesMinZ;
    double ClippingPlanesMaxZ;
    int AntiAlias;
};

VrnDspPropDefaultsStruct VrnDspPropDefaultsFromSettings(const VrnDspSettingsStruct &Settings);
/* The defaults of the settings the program runs with. */
VrnDspPropDefaultsStruct VrnDspGetPropDefaults();

#endif /* VRN_DSP_PROP_DEFAULTS_H */
