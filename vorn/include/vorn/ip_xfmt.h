/*****************************************************************************
* Exchange formats: readers and writers of foreign geometry files (STL,      *
* OBJ, G-code, IGES; VRML, mesh and EPS writers) and the option records      *
* of the program's load and save dialogs.                                    *
*                                                                            *
* Readers take a file name and a parameter record and return a new object   *
* (a list object for several parts), or NULL when nothing sound could be    *
* read; every problem is reported as "FILE:LINE: text" through the kernel's *
* warning hook (VornWarningMsg), and a file that cannot be opened through   *
* VornFatalError. Sound parts of a damaged file are kept. Counts read from  *
* a file are checked against its size before anything is allocated.        *
*                                                                            *
* Writers take an object (a list is walked recursively, free forms are     *
* tessellated with the current IPFFCState) and return 1 on success, 0 when *
* the file could not be written (reported through VornFatalError).         *
*****************************************************************************/
#ifndef IP_XFMT_H
#define IP_XFMT_H

#include <string>

#include "vorn/ip_types.h"

/* ---------------------------------------------------------------- STL --- */
typedef struct IPSTLLoadParamsStruct {
    int BinarySTL; /* 1: binary; 0: text, unless the size fits binary. */
    int EndianSwap; /* Binary numbers are big-endian. */
    int NormalFlip; /* Reverse every triangle (and its normal). */
    int Messages; /* Report progress and problems. */
} IPSTLLoadParamsStruct;

/* {0, 0, 1, 1}; the program's defaults, changed only by the setter. */
VRN_EXPORT extern IPSTLLoadParamsStruct IPSTLLoadDfltParams;

VRN_EXPORT void IPSTLLoadFileSetDefaultParameters(int BinarySTL, int EndianSwap, int NormalFlip, int Messages);
/* One polygon object of triangles with their plane from the file normal   */
/* (or from the vertices where that is zero); "solid NAME" names it.       */
VRN_EXPORT IPObjectStruct *IPSTLLoadFile(const char *FileName, const IPSTLLoadParamsStruct *Params);
/* Text STL of every polygon (fan-triangulated) mapped by CrntViewMat (NULL  */
/* for none). ReverseOrientation reverses every triangle. With              */
/* MultipleObjects each polygon object goes to its own file "BASE_I.stl",   */
/* I counting from 1; a single object always goes to FileName itself. A    */
/* FileName that names a folder is refused in either mode (0).             */
/* RegularTriangles splits triangle edges at vertices of other triangles   */
/* lying on them, so that no T-junction remains.                           */
VRN_EXPORT int IPSTLSaveFile(const IPObjectStruct *PObj, const VrnMatType CrntViewMat, int RegularTriangles,
                             int ReverseOrientation, int MultipleObjects, const char *FileName, int Messages);
/* The same as a binary STL (little-endian). */
VRN_EXPORT int IPSTLSaveBinaryFile(const IPObjectStruct *PObj, const VrnMatType CrntViewMat, int ReverseOrientation,
                                   const char *FileName, int Messages);

/* ---------------------------------------------------------------- OBJ --- */
typedef struct IPOBJLoadParamsStruct {
    int Messages;
    int WhiteDiffuseTexture; /* Textured materials get a white colour. */
    int IgnoreFullTransparency; /* A material with d 0 (Tr 1) loads opaque. */
    int ForceSmoothing; /* Vertex normals averaged over the faces. */
} IPOBJLoadParamsStruct;

/* {1, 0, 1, 0}. */
VRN_EXPORT extern IPOBJLoadParamsStruct IPOBJLoadDfltParams;

VRN_EXPORT void IPOBJLoadFileSetDefaultParameters(int Messages, int WhiteDiffuseTexture, int IgnoreFullTransparency,
                                                  int ForceSmoothing);
/* Faces ("f", with v, v/t, v//n, v/t/n and negative indices), lines ("l")   */
/* and points ("p"). Every group ("g"/"o") and material change ("usemtl")   */
/* starts a poly object named after the group; materials of "mtllib" files  */
/* (beside the OBJ) give "rgb" from Kd and "transp" from d or Tr. Texture   */
/* coordinates go to vertex attribute "uvvals". A single part is returned  */
/* as it is, several in a list object.                                     */
VRN_EXPORT IPObjectStruct *IPOBJLoadFile(const char *FileName, const IPOBJLoadParamsStruct *Params);
/* Polygons as faces, polylines as "l", point lists as "p", one "g" per     */
/* object. Vertex normals and "uvvals" are written when present. With      */
/* UniqueVertices equal positions share one "v" line. Object colours and   */
/* transparency go to "BASE.mtl", referenced by "mtllib".                  */
VRN_EXPORT int IPOBJSaveFile(const IPObjectStruct *PObj, const char *FileName, int Messages, int UniqueVertices);

/* ------------------------------------------------------------- G-code --- */
typedef struct IPGcodeLoadParamsStruct {
    int ArcCentersRelative; /* I J K are offsets from the arc start. */
    int Messages;
} IPGcodeLoadParamsStruct;

/* {0, 1}. */
VRN_EXPORT extern IPGcodeLoadParamsStruct IPGcodeLoadDfltParams;

VRN_EXPORT void IPNCGCodeLoadFileSetDefaultParameters(int ArcCentersRelative, int Messages);
/* Tool paths of ".nc", ".cnc" and ".gcode" files: G0 (rapid), G1, G2/G3  */
/* (clockwise / counter-clockwise arcs in the XY plane, by I J or R, with */
/* a linear Z rise), G90/G91 (absolute / relative coordinates), G90.1 and */
/* G91.1 (absolute / relative arc centres, overriding the parameter),     */
/* F, S, T and M words, G28 (a rapid move home: zero on the named axes,  */
/* all when none is named) and G92 (the named axes take the given values */
/* without moving). A polyline object whose polylines are runs of         */
/* moves of one kind, each with the int attribute "GCodeRapid" (1 for G0) */
/* and the real attributes "GCodeFeedRate", "GCodeSpindleSpeed" and       */
/* "GCodeToolNumber" in force. Arcs are sampled every 5 degrees or finer. */
/* Unknown words are reported with their line and skipped.                 */
VRN_EXPORT IPObjectStruct *IPNCGCodeLoadFile(const char *FileName, const IPGcodeLoadParamsStruct *Params);
/* Every polyline (and polygon, closed) of the tree mapped by CrntViewMat  */
/* becomes a cut: rapid up to the retract level, rapid over the start,    */
/* feed down and along, then up. A next path whose start lies within the */
/* XY and Z bridge gaps of the last end is reached directly at the       */
/* relative bridge feed rate. Settings come from the object's attributes */
/* 418 feed rate (10), 408 relative bridge feed rate (0.25), 419 XY      */
/* bridge gap (0.1), 420 Z bridge gap (5), 424 retract level (50) and int */
/* 425 reverse Z (0). Free-form curves become polylines by the conversion */
/* defaults, or within the subdivision tolerance of real attribute 426 (an */
/* absolute chord deviation, at most 0.5) when it is given. Metric selects */
/* G21, else G20. OutputType 0 cuts with the spindle on (M3), 1 switches   */
/* the laser on and off per path (M3/M5) at the path's own Z, 2 adds the   */
/* extruded length as E words.                                              */
VRN_EXPORT int IPNCGCodeSaveFile(const IPObjectStruct *PObj, const VrnMatType CrntViewMat, const char *FileName,
                                 int Messages, int Metric, int OutputType);

/* --------------------------------------------------------------- IGES --- */
typedef struct IPIgesLoadParamsStruct {
    int ClipTrimmedSrfs; /* A trimmed surface's base surface is cut to the */
    /* parameter box of its outer trimming loop.      */
    int DumpAll; /* Every entity read is listed (information).    */
    int IgnoreGrouping; /* Groups (402) dissolve into their members.      */
    int ConvertApprox; /* Curves and surfaces come as polylines and      */
    /* polygons by the current IPFFCState (those    */
    /* it cannot convert stay as they are).         */
    int ApplyTransforms; /* Matrices (124) of entities are applied.       */
    int Messages; /* Report problems and the summary.             */
} IPIgesLoadParamsStruct;

/* {0, 0, 1, 0, 1, 1}. */
VRN_EXPORT extern IPIgesLoadParamsStruct IPIgesLoadDfltParams;

VRN_EXPORT void IPIgesLoadFileSetDefaultParameters(int ClipTrimmedSrfs, int DumpAll, int IgnoreGrouping,
                                                   int ConvertApprox, int ApplyTransforms, int Messages);
/* IGES 5.x in fixed 80-column ASCII records (S, G, D, P, T sections; the   */
/* global section's parameter and record delimiters; Hollerith strings; "D" */
/* exponents). Curves and surfaces become exact rational B-splines: 126     */
/* B-spline curves, 100 circular and 104 conic arcs (ellipses, hyperbolas,  */
/* parabolas), 110 lines, 106 paths, 102 composites (one curve, joined C0), */
/* 130 offset curves of constant distance (exact for lines and arcs, fitted */
/* within 1e-11 of the size otherwise); 128 B-spline surfaces, 120 surfaces */
/* of revolution, 122 tabulated cylinders, 118 ruled surfaces, 108 planes   */
/* and 140 offset surfaces of planes, planar surfaces and revolutions or    */
/* extrusions of lines and arcs (others are refused). 144 trimmed and 143   */
/* bounded surfaces (loops of 142 curves on surface or 141 boundaries) and  */
/* bounded 108 planes become trimmed surfaces: parameter curves are mapped  */
/* into the surface's parameters (exactly along lines of constant u or v,  */
/* fitted within 1e-10 of the domain otherwise), model-space curves are     */
/* projected where there are none (exactly into a plane, whose patch is the */
/* box of its outer loop), and the loops are chained with straight segments */
/* across the gaps files leave at poles. Also read: 106 forms 1 to 3 point  */
/* lists and 11 to 13 and 63 paths as polys (a closed path - last point     */
/* equal to the first of at least three others - is a polygon), 110 lines   */
/* as polylines, 116 points, 402 groups (forms 1, 7, 14, 15), 124 matrices  */
/* and 314 colours ("rgb"). Every entity is converted once however often it */
/* is used; a composite of more than 2^21 control points in all is refused. */
/* Anything else is reported as "entity T (directory line N) is not         */
/* supported, skipped" (the first ten of a type; then a count) and the rest */
/* of the file still loads. Independent entities (not physically dependent, */
/* not referenced by another entity read or, unless grouping is ignored, a  */
/* group) become objects, named by their entity label; the polygons,        */
/* polylines and point lists of one group (or of the file when grouping is  */
/* ignored) merge into one poly object each. Every pointer, count and       */
/* length of the file is checked; a broken entity is reported as            */
/* "FILE:LINE: text" (LINE the entity's directory line) and skipped, a      */
/* broken section makes the result NULL; a file without supported geometry  */
/* gives NULL and "FILE: no supported geometry in the file.".               */
VRN_EXPORT IPObjectStruct *IPIgesLoadFile(const char *FileName, const IPIgesLoadParamsStruct *Params);
/* Curves as 126 (Bezier, power and periodic ones converted), surfaces as  */
/* 128, trimmed surfaces as 144 of 142 curves (the loop with the largest   */
/* parameter box is the outer one; a loop of several segments is a 102),  */
/* polygons as closed and polylines as open 106 form 12 paths (two-point  */
/* polylines as 110 lines), point lists as 106 form 2, points as 116; a   */
/* poly object or a list object is a 402 form 7 group labelled with the   */
/* object's name (its first eight characters), colours ("rgb") as 314.    */
/* Other objects are skipped with a warning. Geometry is mapped by         */
/* CrntViewMat (NULL for none). Returns 1 on success, 0 when the file     */
/* cannot be written or nothing in PObj can be (reported).                */
VRN_EXPORT int IPIgesSaveFile(const IPObjectStruct *PObj, const VrnMatType CrntViewMat, const char *FileName,
                              int Messages);

/* --------------------------------------------------------------- VRML --- */
/* A VRML 2.0 stream for IPPutObjectToHandler and IPCloseStream: polygons   */
/* as IndexedFaceSet (vertex normals when every vertex has one, vertex     */
/* colours from the vertices' "rgb"), polylines as IndexedLineSet, point  */
/* lists as PointSet, object colours ("rgb") and "transp" in a Material,  */
/* lists walked, free forms tessellated with IPFFCState whose uniform     */
/* sample counts become Resolution (when > 0). Every object put is one    */
/* Transform node named after it. Returns the handler, or -1 (reported)   */
/* when the file cannot be created or Write is 0 (VRML is written only).  */
VRN_EXPORT int IPOpenVrmlFile(const char *FileName, VrnBType Write, VrnRType Resolution);

/* ---------------------------------------------------------- mesh (msh) --- */
/* An ASCII mesh in the 2.2 node/element layout: polygons as triangles and */
/* quads (larger ones fanned), polylines as line segments, point lists as  */
/* points, and surfaces sampled on a Samples[0] x Samples[1] grid of nodes */
/* (at least 2 each) into quads. Quads 0, or MixedElements 0 with a       */
/* triangle present, splits every quad into two triangles. Nodes closer   */
/* than Tolerance are one node. Samples[2] (volumes) and Samples[3] are  */
/* reserved: trivariates are not written.                                 */
VRN_EXPORT int IPMshSaveFile(const IPObjectStruct *PObj, const char *FileName, int Messages, const int Samples[4],
                             double Tolerance, int MixedElements, int Quads);

/* ---------------------------------------------------------------- EPS --- */
typedef struct IPEPSSettingsStruct {
    const char *FileName;
    const char *FontName; /* NULL: "Times-Roman". */
    const char *Title; /* NULL: the file name. */
    int BackGround; /* Paint BgColor behind the drawing. */
    int ColorPS; /* Objects in their "rgb" colour, else black. */
    int BBoxClip; /* The page shows BBoxXYMin..BBoxXYMax only. */
    int WidenEnds; /* Polyline ends WidenLength long drawn wider. */
    double WidenLength, WidenWidthScale;
    int BgColor[3];
    double BBoxXYMin[2], BBoxXYMax[2];
    double LineWidth; /* Relative to the drawing's width. */
    double PointScale; /* Point size, relative to the drawing's width. */
    int DepthCue; /* Nearer (larger Z) lines are wider... */
    int DepthCueGray; /* ...or darker. */
    double ZMin, ZMax; /* Depth range; +-VORN_INFNTY: the geometry's. */
    double PrintSize; /* Width of the drawing, inches. */
    int PointType; /* 0 cross, 1 full circle, 2 hollow circle. */
} IPEPSSettingsStruct;

/* The parallel projection on XY (after CrntViewMat) of polygons (closed   */
/* outlines), polylines and points, scaled to PrintSize inches wide.       */
VRN_EXPORT int IPEPSSaveFile(const IPObjectStruct *PObj, const VrnMatType CrntViewMat,
                             const IPEPSSettingsStruct *Settings);

/* ------------------------------------------- program option records --- */
/* Load records (kinds 3, 4, 5, 8): byte flags 0/1, defaults as initialised. */
struct VrnDspLoadSTLFileParamsStruct {
    bool Rescale = 0;
    bool FlipNormals = 1;
    bool BinaryFile = 0;
    bool EndianSwap = 0;
};

struct VrnDspLoadOBJFileParamsStruct {
    bool Rescale = 0;
    bool ForceNormalSmoothing = 0;
    bool IgnoreFullTransparency = 1;
};

struct VrnDspLoadNCFileParamsStruct {
    VrnDspLoadNCFileParamsStruct(double FeedRate_ = 10.0, double SpindleSpeed_ = 0.1, double ToolNumber_ = 1.0)
        : FeedRate(FeedRate_), SpindleSpeed(SpindleSpeed_), ToolNumber(ToolNumber_)
    {
    }
    bool Rescale = 0;
    bool ArcCentersRelative = 0;
    bool ReverseZ = 1;
    double FeedRate;
    double SpindleSpeed;
    double ToolNumber;
};

struct VrnDspLoadIGESFileParamsStruct {
    bool Rescale = 0;
    bool ClipTrimmedSrfs = 0;
    bool DumpAll = 0;
    bool IgnoreGrouping = 1;
    bool ConvertApprox = 0;
};

/* Save records (kinds 3, 5, 8, 9). */
struct VrnDspSaveSTLFileParamsStruct {
    bool MultipleObjects = 1;
    bool RegularTriangles = 1;
    bool ReverseOrientation = 0;
};

struct VrnDspSaveOBJFileParamsStruct {
    bool UniqueVertices = 0;
    bool SaveAsPolygons = 1;
};

struct VrnDspSaveNCFileParamsStruct {
    bool ReverseZ = 1;
    bool RetractUpFast = 1;
    double XYBridgeGap = 0.1;
    double FeedRate = 10.0;
    double ZBridgeGap = 5.0;
    double BridgeRelFeedRate = 0.25;
    double RetractZLevel = 50.0;
    int Units = 0; /* 0 millimetres, 1 inches. */
    int OutputType = 0; /* 0 machining, 1 laser cutting, 2 3D printing. */
};

struct VrnDspSaveEPSFileParamsStruct {
    std::string FontName = "Times-Roman"; /* Empty when absent. */
    bool BackGround = 0;
    bool ColorPS = 0;
    bool BBoxClip = 0;
    bool WidenEnds = 0;
    bool DepthCue = 1;
    bool DepthCueGray = 0;
    int BgColor[3] = {200, 150, 215};
    double BBoxXYMin[2] = {0, 0};
    double BBoxXYMax[2] = {1, 1};
    double ZMin = -VORN_INFNTY;
    double ZMax = VORN_INFNTY;
    double WidenLength = 0.1;
    double WidenWidthScale = 2.0;
    double LineWidth = 0.004;
    double PointScale = 0.01;
    double PrintSize = 7.0;
    int PointType = 1;
};

struct VrnDspSaveMSHFileParamsStruct {
    int UVWSamples = 2;
    double Tolerance = 0.001;
    bool MixedElements = 1;
    bool Quads = 1;
};

#endif /* IP_XFMT_H */
