/*****************************************************************************
* The display-tessellation layer: display variables, the polygon drawer     *
* hook and the IGDraw family that turns kernel objects into poly objects    *
* for a renderer.                                                           *
*                                                                            *
* The drawer registered with IGDSetDrawPolyFunc receives every generated    *
* poly object (or the "SrfPolylines" list); the object stays owned by the   *
* kernel (cached on the source object, or freed after the call): a drawer  *
* copies what it keeps.                                                     *
*                                                                            *
* What IGDrawCurve / IGDrawSurface hand over, by the draw switches:          *
* - IGGlblDrawPolygons or IGGlblDrawSurfacePoly: the object's own geometry  *
*   (curve polylines; surface polygons with unit vertex normals and UV      *
*   attribute 600, cached on the object as object attribute 109);          *
* - IGGlblDrawSurfaceWire: surface isolines as the list "SrfPolylines"     *
*   (entry 0 the isolines, cached as attribute 110; with                    *
*   IGGlblDrawSurfaceOrient entry 1 the orientation marks: the normal       *
*   Su x Sv at the domain centre, its vertices coloured with attribute      *
*   "rgb");                                                                  *
* - IGGlblDrawSurfaceMesh: the control polygon or mesh as polylines;       *
* - IGGlblDrawSurfaceKnotLns: surface isolines at the interior knots;      *
* - IGGlblDrawSurfaceBndry: the four boundary curves of a surface.         *
* Finenesses are relative: IGGlblPlgnFineness (polygons) and               *
* IGGlblPllnFineness (polylines) scale IG_BASE_FINENESS; the Opti switches  *
* select the adaptive rules of ip_convert.h. IGGlblFlipNormalOrient         *
* reverses polygon orientation and normals.                                *
*****************************************************************************/
#ifndef IG_LIB_H
#define IG_LIB_H

#include "vorn/ip_types.h"

#define IG_BASE_FINENESS 20.0
#define IG_ATTR_ID_DISPLAY_POLYGONS 109
#define IG_ATTR_ID_DISPLAY_POLYLINES 110

#define IG_DRAW_STYLE_NONE 0
#define IG_DRAW_STYLE_SOLID 72
#define IG_DRAW_STYLE_WIREFRAME 73
#define IG_DRAW_STYLE_POINTS 74

/* Display variables. */
VRN_EXPORT extern int IGGlblFourPerFlat;
VRN_EXPORT extern VrnRType IGGlblNormalSize;
VRN_EXPORT extern int IGGlblLineWidth;
VRN_EXPORT extern int IGGlblNumOfIsolines[3];
VRN_EXPORT extern VrnRType IGGlblPlgnFineness;
VRN_EXPORT extern VrnRType IGGlblPllnFineness;
/* The share of those finenesses kept by low-resolution drawing (1). */
VRN_EXPORT extern VrnRType IGGlblRelLowresFineNess;
VRN_EXPORT extern int IGGlblPolygonOptiApprox;
VRN_EXPORT extern int IGGlblPolylineOptiApprox;
VRN_EXPORT extern int IGGlblShadingModel; /* 0..3. */
VRN_EXPORT extern int IGGlblPolygonStrips; /* Strips are not produced. */
VRN_EXPORT extern int IGGlblFlipNormalOrient;
VRN_EXPORT extern VrnMatType IGGlblCrntViewMat; /* Projection x view. */

/* The 15 draw switches, in their saving order. */
VRN_EXPORT extern int IGGlblDrawPNormal;
VRN_EXPORT extern int IGGlblDrawVNormal;
VRN_EXPORT extern int IGGlblDrawInternal;
VRN_EXPORT extern int IGGlblDrawSurfaceKnotLns;
VRN_EXPORT extern int IGGlblDrawPolygons;
VRN_EXPORT extern int IGGlblDrawStyle; /* IG_DRAW_STYLE_*. */
VRN_EXPORT extern int IGGlblDrawSurfaceBndry;
VRN_EXPORT extern int IGGlblDrawSurfaceContours;
VRN_EXPORT extern int IGGlblDrawSurfaceDiscont;
VRN_EXPORT extern int IGGlblDrawSurfaceIsophotes;
VRN_EXPORT extern int IGGlblDrawSurfaceMesh;
VRN_EXPORT extern int IGGlblDrawSurfacePoly;
VRN_EXPORT extern int IGGlblDrawSurfaceSilh;
VRN_EXPORT extern int IGGlblDrawSurfaceWire;
VRN_EXPORT extern int IGGlblDrawSurfaceOrient;

#define IG_NUM_DRAW_FLAGS 15

/* The draw switches as one record, fields in the order above. */
typedef struct IGDrawFlagsStruct {
    int DrawPNormal, DrawVNormal, DrawInternal, DrawSurfaceKnotLns, DrawPolygons, DrawStyle, DrawSurfaceBndry,
        DrawSurfaceContours, DrawSurfaceDiscont, DrawSurfaceIsophotes, DrawSurfaceMesh, DrawSurfacePoly,
        DrawSurfaceSilh, DrawSurfaceWire, DrawSurfaceOrient;
} IGDrawFlagsStruct;

VRN_EXPORT void IGSaveDrawFlags(IGDrawFlagsStruct *Flags);
VRN_EXPORT void IGRestoreDrawFlags(const IGDrawFlagsStruct *Flags);
VRN_EXPORT void IGClearDrawFlags(void);

/* The drawer hook; returns the previous drawer (NULL: none). */
typedef void (*IGDrawPolyFuncType)(IPObjectStruct *PObj);
VRN_EXPORT IGDrawPolyFuncType IGDSetDrawPolyFunc(IGDrawPolyFuncType Func);

VRN_EXPORT void IGDrawCurve(IPObjectStruct *PObj);
VRN_EXPORT void IGDrawSurface(IPObjectStruct *PObj);
/* Strings, with IGGlblDrawPolygons or IGGlblDrawSurfacePoly: one polyline  */
/* object of the kernel's stroke font, in the plane z = 0, the first line's */
/* baseline on y = 0 from x = 0; capitals are 1 high, characters advance   */
/* 5/6, descenders reach -1/3 and each "\n" starts a line 1.5 lower.        */
/* Codes outside printable ASCII show as "?".                               */
VRN_EXPORT void IGDrawString(IPObjectStruct *PObj);
/* The 8 x 8 raster of character C for a bitmap text drawer (glBitmap):   */
/* 8 bytes, the bottom row first, bit 7 the leftmost pixel. Glyphs are 5   */
/* pixels wide in columns 1 to 5, capitals 7 high above the bottom row,    */
/* which holds descenders and "_". Codes outside printable ASCII give the  */
/* raster of "?". The rasters are static and live for the process.         */
VRN_EXPORT const unsigned char *IGCnvrtChar2Raster(int C);
/* Trivariates are drawn by their six boundary surfaces (triv_eval.h) like  */
/* surfaces: polygons (attribute 109), isolines as "SrfPolylines" (110;     */
/* faces u = const get NumOfIsolines[1] and [2], v = const [0] and [2],     */
/* w = const [0] and [1]), knot lines and edges of the faces, and the       */
/* trivariate's control mesh. Scalar trivariates (one coordinate) draw      */
/* nothing. The boundary is all that is drawn, so attribute 139             */
/* ("srfs_only", set by renderers for their surfaces-only switch) changes    */
/* nothing. With IGGlblDrawSurfaceOrient the isoline list carries one       */
/* orientation mark per boundary surface, at its domain centre.             */
VRN_EXPORT void IGDrawTrivar(IPObjectStruct *PObj);
/* Triangular surfaces (trng_lib.h): triangles on a lattice of resolution  */
/* IG_BASE_FINENESS x IGGlblPlgnFineness (1 for flat patches) with normals */
/* and UVs (attribute 109); isolines of constant u, v and w as              */
/* "SrfPolylines" (110); the boundary for IGGlblDrawSurfaceBndry and        */
/* IGGlblDrawSurfaceKnotLns; the control net. Gregory patches are drawn     */
/* through their Bezier form and are not changed.                          */
VRN_EXPORT void IGDrawTriangSrf(IPObjectStruct *PObj);
/* Trimmed surfaces, models (every face through its loops) and volumetric  */
/* models (the volumes' boundary trimmed surfaces; a volume given by its   */
/* trivariate alone gives that trivariate's boundary polygons) are drawn   */
/* like surfaces (trim_lib.h) by the same switches: polygons, the isolines */
/* cut to the trimmed region as "SrfPolylines", the surfaces' control      */
/* meshes, knot lines cut likewise, and for IGGlblDrawSurfaceBndry the     */
/* trimming loops. Malformed faces are reported and left out. With         */
/* IGGlblDrawSurfaceOrient the isoline list carries one orientation mark    */
/* per face, at its domain centre when kept, else at the kept centre of an  */
/* 8 x 8 grid cell nearest to it (none when no cell centre is kept).         */
VRN_EXPORT void IGDrawTrimSrf(IPObjectStruct *PObj);
VRN_EXPORT void IGDrawModel(IPObjectStruct *PObj);
VRN_EXPORT void IGDrawVModel(IPObjectStruct *PObj);

/* Polygons of a surface object without drawing: the cached attribute 109   */
/* (made now when missing). NULL for other kinds. Owned by the object.       */
VRN_EXPORT IPObjectStruct *IGDrawSurfaceGenPolygons(IPObjectStruct *PObj);
VRN_EXPORT IPObjectStruct *IGDrawTrimSrfGenPolygons(IPObjectStruct *PObj);
VRN_EXPORT IPObjectStruct *IGDrawModelGenPolygons(IPObjectStruct *PObj);
VRN_EXPORT IPObjectStruct *IGDrawVModelGenPolygons(IPObjectStruct *PObj);
VRN_EXPORT IPObjectStruct *IGDrawTrivarGenSrfPolygons(IPObjectStruct *PObj);
VRN_EXPORT IPObjectStruct *IGDrawTriangGenSrfPolygons(IPObjectStruct *PObj);

/* The curve, surface or trivariate that a multivariate of dimension 1, 2  */
/* or 3 is drawn as (power bases in Bezier form, the multivariate's name   */
/* and attributes, its bounding box set), made on the first call and kept  */
/* on the multivariate as object attribute 12; every call copies the       */
/* multivariate's tag bits 0x20 and 0x40 onto it. NULL for other objects   */
/* and dimensions. Owned by the multivariate.                              */
VRN_EXPORT IPObjectStruct *IGConvertMultiVar(IPObjectStruct *PObj);

/* Drops cached display data: polygons (109) and polylines (110). The last  */
/* two switches are accepted for callers; no further caches are kept. The   */
/* list form walks list members recursively. A multivariate's caches sit on */
/* the object it is drawn as (IGConvertMultiVar) and are freed with it.      */
VRN_EXPORT void IGActiveFreePolyIsoAttribute(IPObjectStruct *PObj, int FreePolygons, int FreePolylines, int FreeK3,
                                             int FreeK4);
VRN_EXPORT void IGActiveListFreePolyIsoAttribute(IPObjectStruct *PObj, int FreePolygons, int FreePolylines, int FreeK3,
                                                 int FreeK4);

/* Lines derived from a polygon object, drawn as a polyline object of       */
/* segments. Edges are matched by equal vertex coordinates.                  */
/* - Boundary: edges of one polygon only.                                    */
/* - Discontinuities: shared edges whose sides' normals (vertex normals when */
/*   set, else the planes') differ by more than 30 degrees.                  */
/* - Silhouette: shared edges between polygons facing both ways along the    */
/*   view direction, the depth axis of IGGlblCrntViewMat (third column).     */
/* - Contours: sections by Num planes normal to the setup direction, evenly  */
/*   spread inside the object's extent along it.                             */
/* - Isophotes: where the unit vertex normal's cosine with the setup        */
/*   direction takes Num values evenly spread inside (-1, 1).                */
/* Knot lines need the source surface: use IGDrawSurface with               */
/* IGGlblDrawSurfaceKnotLns.                                                */
VRN_EXPORT void IGDrawPolyBoundary(IPObjectStruct *PObj);
VRN_EXPORT void IGDrawPolyDiscontinuities(IPObjectStruct *PObj);
VRN_EXPORT void IGDrawPolySilhouette(IPObjectStruct *PObj);
VRN_EXPORT void IGDrawPolyContoursSetup(VrnRType x, VrnRType y, VrnRType z, int Num);
VRN_EXPORT void IGDrawPolyContours(IPObjectStruct *PObj);
VRN_EXPORT void IGDrawPolyIsophotesSetup(VrnRType x, VrnRType y, VrnRType z, int Num);
VRN_EXPORT void IGDrawPolyIsophotes(IPObjectStruct *PObj);
VRN_EXPORT void IGDrawPolyKnotLines(IPObjectStruct *PObj); /* Draws nothing: polygons keep no knots. */

/* Surface textures and movies. The object's string attribute "ptexture"   */
/* (image) or "pmovie" (movie) holds "file[, S sx sy]": the file, looked    */
/* up through searchpath when it is not found as given, and scales of the  */
/* texture coordinates (attributes 47 and 48, 1 by default). Images are     */
/* PNG (any colour type and depth) or binary PPM or PGM; movies RIFF AVI    */
/* with uncompressed 24- or 32-bit frames. Pixels are 8-bit RGB, or RGBA   */
/* when the image has alpha, the bottom row first, rows unpadded; they are */
/* owned by the kernel's file cache and stay valid for the process, so a   */
/* file shared by many objects is read once. A file that cannot be read is */
/* reported once through the warning hook (again only after it changes).   */
#define IG_ATTR_ID_IMAGE_ALPHA 45
#define IG_ATTR_ID_IMAGE_HEIGHT 46
#define IG_ATTR_ID_UV_SCALE_U 47
#define IG_ATTR_ID_UV_SCALE_V 48
#define IG_ATTR_ID_GL_TEXTURE 49
#define IG_ATTR_ID_GL_TEXTURE_DELETE 50
#define IG_ATTR_ID_IMAGE_PIXELS 51
#define IG_ATTR_ID_IMAGE_WIDTH 53
#define IG_ATTR_ID_MOVIE_ALPHA 77
#define IG_ATTR_ID_MOVIE_HEIGHT 78
#define IG_ATTR_ID_MOVIE_FRAMES 80
#define IG_ATTR_ID_MOVIE_LOOP 81
#define IG_ATTR_ID_FRAME_TEXTURES 84
#define IG_ATTR_ID_FRAME_IMAGES 85
#define IG_ATTR_ID_MOVIE_TIME_RANGE 86
#define IG_ATTR_ID_MOVIE_WIDTH 87
#define IG_ATTR_ID_PMOVIE 470
#define IG_ATTR_ID_PTEXTURE 482

/* True when the object's image texture is ready: a texture name in 49, or  */
/* pixels in 51, or they could be read now (then 45, 46, 53, 47, 48 and 51 */
/* are set). False without a usable "ptexture".                             */
VRN_EXPORT VrnBType IGInitSrfTexture(IPObjectStruct *PObj);
/* Makes Image (Width x Height 8-bit RGB, or RGBA when Alpha is not 0,    */
/* the bottom row first, rows without padding) the object's image texture */
/* in 45, 46, 51 and 53; the pixels are copied. A texture made from an    */
/* earlier image moves from 49 to 50, where the renderer deletes it. The  */
/* texture scales 47 and 48 stay as they are. False, changing nothing,    */
/* for no object, no image or a side outside 1 to 16384.                   */
VRN_EXPORT VrnBType IGInitSrfTextureFromImage(IPObjectStruct *PObj, const unsigned char *Image, int Width, int Height,
                                              int Alpha);
/* True when the object's movie is ready: frame textures in 84 or frame    */
/* images in 85, or they could be read now (then 77, 78, 87, 47, 48, the    */
/* NULL-ended frame array 85 and the time range 86, a point object holding */
/* the start 0 and the movie's duration in seconds as x and y, are set).    */
/* The play mode 81 ("movie_loop", 1 loops) is the user's and is left.     */
VRN_EXPORT VrnBType IGInitSrfMovie(IPObjectStruct *PObj);

/* Sets PObj's BBox (and IP_OBJ_BBOX_TAG) from its geometry. */
VRN_EXPORT void IGUpdateObjectBBox(IPObjectStruct *PObj);

#endif /* IG_LIB_H */
