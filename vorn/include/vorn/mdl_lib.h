/*****************************************************************************
* Boundary models built from surfaces and trimmed surfaces, and volumetric   *
* models built from trivariates and extruded trimmed surfaces.               *
*                                                                            *
* A model's trimming segments are shared: a segment bounding two surfaces   *
* (or one surface twice, along a seam) appears once in the model's segment  *
* list, referenced from a loop of each. Segments are recognised as shared  *
* when their Euclidean images pass through the same points at the same     *
* relative parameters (equally or reversed), within 1e-7 of the model's    *
* size; every segment carries its Euclidean image.                          *
*****************************************************************************/
#ifndef MDL_LIB_H
#define MDL_LIB_H

#include "vorn/cagd_prim.h"
#include "vorn/freeform_types.h"

/* The Euclidean image Srf(UVCrv(t)) of a trimming curve, over UVCrv's      */
/* relative parameters: exact when Srf is an affine map of its domain (a    */
/* planar parallelogram, any UV curve) or UVCrv a straight iso-parametric  */
/* line; otherwise a cubic B-spline through 8 samples per control point of */
/* UVCrv (an approximation). NULL, with MdlFatalError, when it fails.     */
VRN_EXPORT CagdCrvStruct *MdlTrimSegEucCrv(const CagdSrfStruct *Srf, const CagdCrvStruct *UVCrv);

/* A trimmed surface of a copy of Srf bounded by one loop of its four       */
/* domain edges (counter-clockwise in UV: v = VMin, u = UMax, v = VMax,    */
/* u = UMin), each a linear UV segment with its Euclidean image.            */
VRN_EXPORT TrimSrfStruct *MdlBndryTrimSrf(const CagdSrfStruct *Srf);

/* A model of the surface: one trimmed surface bounded by its four edges,  */
/* one loop of four segments (shared when the surface closes on itself). */
VRN_EXPORT MdlModelStruct *MdlCnvrtSrf2Mdl(const CagdSrfStruct *Srf);

/* A model of TrimSrf (all of its Pnext chain when AllSrfs, else only the  */
/* first): one model trimmed surface per trimmed surface, its loops from   */
/* the trimming curves (a trimmed surface without loops is bounded by its  */
/* four edges), coinciding segments shared. NULL on failure.               */
VRN_EXPORT MdlModelStruct *MdlCnvrtTrimmedSrf2Mdl(const TrimSrfStruct *TrimSrf, CagdBType AllSrfs);

/* True when every trimming segment of the model bounds two surfaces (or   */
/* one surface along a seam), or collapses to a point (a pole): the model */
/* encloses a volume.                                                      */
VRN_EXPORT CagdBType MdlModelIsClosed(const MdlModelStruct *Mdl);

/* A volumetric model of one cell: a copy of TV, bounded by its own box.  */
VRN_EXPORT VMdlVModelStruct *VMdlCnvrtTrivar2VMdl(const TrivTVStruct *TV);

/* The solid swept by the region of TrimSrf (the first of a chain) moved  */
/* along Vec: one cell whose trivariate is TrimSrf's surface extruded by   */
/* Vec and whose boundary surfaces are TrimSrf (bottom cap), TrimSrf moved */
/* by Vec (top cap) and, per trimming segment, its Euclidean image swept   */
/* by Vec (side, bounded by its four edges). Every boundary surface faces */
/* out of the solid: the cap whose normal points inwards is mirrored in u  */
/* (its trimming curves with it, run backwards). A trimmed surface without */
/* loops is bounded by its four edges. The caps, and the sides of segments */
/* that run along an edge of the surface's domain (straight, linear in     */
/* u or v), lie on faces of the trivariate and are tagged with them (see  */
/* Volumetric elements). NULL, with MdlFatalError, for a     */
/* zero vector or a surface that does not extrude (TrivExtrudeTV).         */
VRN_EXPORT VMdlVModelStruct *VMdlExtrudeTrimSrf(const TrimSrfStruct *TrimSrf, const CagdVecStruct *Vec);

/* ---- Volumetric elements ------------------------------------------------ */
/* A boundary surface of a cell that lies on a face of the cell's          */
/* trivariate carries that face: the UV attribute VMDL_ATTR_ID_TV_FACE    */
/* holds (direction code 1301-1303, parameter t) and the integer          */
/* attribute VMDL_ATTR_ID_TV_FACE_ORIENT its orientation flags. With       */
/* (a, b) = (v, u) when VMDL_ORIENT_SWAP_UV is set, else (u, v), and       */
/* [a0, a1] x [b0, b1] the boundary surface's domain in those parameters,  */
/* VMDL_ORIENT_FLIP_U turns a into a0 + a1 - a and VMDL_ORIENT_FLIP_V b    */
/* into b0 + b1 - b; the surface's point at (u, v) is then the             */
/* trivariate's point at t in the face's direction and (a, b) in its two  */
/* other directions in their order (v, w; u, w; u, v). Whoever builds a   */
/* cell tags its faces (VMdlExtrudeTrimSrf does); a cell without boundary */
/* surfaces is bounded by its trivariate's six faces.                       */
#define VMDL_ATTR_ID_TV_FACE 456
#define VMDL_ATTR_ID_TV_FACE_ORIENT 458
#define VMDL_ORIENT_FLIP_U 1
#define VMDL_ORIENT_FLIP_V 2
#define VMDL_ORIENT_SWAP_UV 4

/* The cells of all models of the chain as elements, in order: a copy of  */
/* each cell's trivariate and of its boundary surfaces, each tagged one    */
/* knowing its face on that copy (untagged ones, or all of a cell without  */
/* a trivariate, know none); a cell without boundary surfaces gets its    */
/* trivariate's six faces in TrivBndrySrfsFromTV's order and orientation, */
/* each bounded by its four edges. NULL, with MdlFatalError, on failure.  */
VRN_EXPORT VMdlVolumeElementStruct *VMdlExtractVElements(const VMdlVModelStruct *VMdl);
VRN_EXPORT void VMdlVolumeElementFreeList(VMdlVolumeElementStruct *Elements);
/* A copy of the volumetric surface as a trimmed surface (alone), tagged  */
/* with its face as above when it knows one. NULL on failure.             */
VRN_EXPORT TrimSrfStruct *VMdlCnvrtVSrf2TrimmedSrf(const VMdlVolumeElementSrfStruct *VSrf);
/* The trivariate behind the volumetric surface and its orientation flags */
/* (into *OrientFlags when not NULL); NULL when it lies on no face.       */
VRN_EXPORT const TrivTVStruct *VMdlGetTVBoundarySrf(const VMdlVolumeElementSrfStruct *VSrf, int *OrientFlags);
/* The parameters (a, b) of the face at the point UV of a boundary surface */
/* over Srf's domain, by the orientation flags as above.                   */
VRN_EXPORT void VMdlBndryUVToFace(const CagdSrfStruct *Srf, int OrientFlags, const CagdRType UV[2], CagdRType Face[2]);
/* The trivariate's parameters (u, v, w) at the point UV of the volumetric */
/* surface; false when it lies on no face.                                 */
VRN_EXPORT CagdBType VMdlVSrfParamToTV(const VMdlVolumeElementSrfStruct *VSrf, const CagdRType UV[2], CagdRType UVW[3]);

/* The boundary of a volumetric model as one model: all boundary surfaces */
/* of all its cells, shared segments stitched. NULL when it has none.     */
VRN_EXPORT MdlModelStruct *VMdlBndryModel(const VMdlVModelStruct *VMdl);

/* The same surfaces in order (CagdSrfsSame), each bounded by the same     */
/* loops of the same segments in the same directions, within Eps.           */
VRN_EXPORT CagdBType MdlModelsSame(const MdlModelStruct *Mdl1, const MdlModelStruct *Mdl2, CagdRType Eps);

/* ---- Booleans of boundary models -------------------------------------- */
/* The faces of each model are cut along the curves where they meet faces  */
/* of the other (MvarSrfSrfInterDisc with the tolerances below, the curves */
/* clipped to both faces' trimmed regions), each piece of a face is kept   */
/* or dropped by whether a point inside it lies inside the other model    */
/* (even-odd crossings of rays with the other model's faces), and the kept */
/* pieces are stitched into one new model: every intersection curve is one */
/* segment shared by the two faces it bounds, linear in both faces' UV    */
/* and in space, its traced points made dense (Newton-polished points     */
/* inserted) until its straight steps stay within 1e-7 of the models'     */
/* size of both surfaces; the inputs' segments, cut where those curves    */
/* end, keep exact pieces of their UV curves and images. The inside test  */
/* casts rays at the other model's faces tessellated at fineness 24.      */
/* Kept:                                                                    */
/*   Union:        Mdl1 outside Mdl2 and Mdl2 outside Mdl1;                 */
/*   Intersection: Mdl1 inside Mdl2 and Mdl2 inside Mdl1;                   */
/*   Subtraction:  Mdl1 outside Mdl2 and Mdl2 inside Mdl1, turned inside    */
/*                 out (TrimSrfReverse2), so that it faces out of the rest; */
/*   Cut:          Mdl1 outside Mdl2 only (an open model).                  */
/* Both models (for Cut Mdl2) must be closed (MdlModelIsClosed) and face   */
/* outwards. Faces that meet only along common curves or overlap are not  */
/* handled: such a union, intersection or subtraction is refused, as its  */
/* result would not be closed. NULL, reported through the fatal-error     */
/* hook naming the function, for missing or open models, malformed faces, */
/* an empty result (nothing kept) or such a refusal. The inputs are not   */
/* changed.                                                                */
VRN_EXPORT MdlModelStruct *MdlBooleanUnion(const MdlModelStruct *Mdl1, const MdlModelStruct *Mdl2);
VRN_EXPORT MdlModelStruct *MdlBooleanIntersection(const MdlModelStruct *Mdl1, const MdlModelStruct *Mdl2);
VRN_EXPORT MdlModelStruct *MdlBooleanSubtraction(const MdlModelStruct *Mdl1, const MdlModelStruct *Mdl2);
VRN_EXPORT MdlModelStruct *MdlBooleanCut(const MdlModelStruct *Mdl1, const MdlModelStruct *Mdl2);

/* All faces of both models in one new model (Mdl1's first), segments that */
/* coincide stitched as MdlCnvrtTrimmedSrf2Mdl does; nothing is cut. With  */
/* TakeOver the inputs are released (also on failure). NULL when reported. */
VRN_EXPORT MdlModelStruct *MdlBooleanMerge2(MdlModelStruct *Mdl1, MdlModelStruct *Mdl2, CagdBType TakeOver);
/* Mdl merged with the model of Srf (MdlCnvrtSrf2Mdl), or of TrimSrf       */
/* (MdlCnvrtTrimmedSrf2Mdl with AllSrfs): new models, inputs unchanged.    */
VRN_EXPORT MdlModelStruct *MdlAddSrf2Mdl(const MdlModelStruct *Mdl, const CagdSrfStruct *Srf);
VRN_EXPORT MdlModelStruct *MdlAddTrimmedSrf2Mdl(const MdlModelStruct *Mdl, const TrimSrfStruct *TrimSrf,
                                                CagdBType AllSrfs);
/* Settings of the model Booleans; each setter returns its previous value. */
/* Tolerances: subdivision, numeric and tracing step of the intersection  */
/* curves (defaults 0.01, 1e-8, 0.01).                                       */
VRN_EXPORT void MdlBooleanSetTolerances(CagdRType SubdivTol, CagdRType NumerTol, CagdRType TraceTol);
VRN_EXPORT void MdlBooleanGetTolerances(CagdRType *SubdivTol, CagdRType *NumerTol, CagdRType *TraceTol);
VRN_EXPORT int MdlBoolSetOutputInterCrv(int OutputInterCrv); /* Default 0. */
VRN_EXPORT int MdlBoolSetOutputInterCrvType(int Type); /* 0 Euclidean, 1 UV, 2 both; default 0. */
VRN_EXPORT int MdlBoolSetHandleInterDiscont(int Handle); /* Default 0. */
/* Splitting of periodic trivariates into open cells (default 0).          */
VRN_EXPORT int VMdlSetSplitPeriodicTV(int Split);

#endif /* MDL_LIB_H */
