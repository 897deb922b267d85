/*****************************************************************************
* Geometry the evaluation functions draw, built on the kernel alone (no     *
* host service), so that it can be checked apart from the program.          *
*****************************************************************************/
#ifndef TARVEX_DLL_SURFACES_GEOM_H
#define TARVEX_DLL_SURFACES_GEOM_H

#include "vorn/cagd_types.h"

/* The direction (du, dv) of the parameter plane carried into space by the */
/* partial derivatives: Su du + Sv dv, in place.                            */
void VrnMdlrSrfDirToEuclidean(const CagdRType Su[3], const CagdRType Sv[3], CagdRType D[3]);

/* The tangent along Dir (dS/du for CAGD_CONST_U_DIR, dS/dv for          */
/* CAGD_CONST_V_DIR) and the normal Su x Sv at (u, v), of unit length with */
/* Unit, in T[0..2] and N[0..2] (the kernel gives them in R[1..3]). The    */
/* normal is false (N zero) where the surface has none.                    */
void VrnMdlrSrfTangent(const CagdSrfStruct *Srf, CagdRType u, CagdRType v, CagdSrfDirType Dir, bool Unit,
                       CagdRType T[3]);
bool VrnMdlrSrfNormal(const CagdSrfStruct *Srf, CagdRType u, CagdRType v, bool Unit, CagdRType N[3]);

#endif /* TARVEX_DLL_SURFACES_GEOM_H */
