/* The cursor of a mouse event in the view: its line of sight, and where it
 * shows in a plane across the view. */
#include "TarvexDllFrame.h"

#include "vorn/mat_lib.h"

// The event caches its inverted view matrix, so later calls for the same event skip the inversion;
// a failed one leaves the flag 0 and is tried again. The line joins the cursor's places at view
// depths 0 and 1, so Dir is not of unit length. Without an inverse, Pt and Dir still get a usable
// line along Z.
bool VrnMdlrDllCursorRay(VrnMdlrMouseEventStruct *E, double Pt[3], double Dir[3])
{
    if (E->HasInverse == 0)
        E->HasInverse = MatInverseMatrix(E->ViewMat, E->InvViewMat) ? 1 : 0;
    if (!E->HasInverse) {
        for (int i = 0; i < 3; i++) {
            Pt[i] = E->Point[i];
            Dir[i] = i == 2 ? 1.0 : 0.0;
        }
        return false;
    }
    const double A[3] = {E->X, E->Y, 0.0}, B[3] = {E->X, E->Y, 1.0};
    double Q[3];
    MatMultPtby4by4(Pt, A, E->InvViewMat);
    MatMultPtby4by4(Q, B, E->InvViewMat);
    for (int i = 0; i < 3; i++)
        Dir[i] = Q[i] - Pt[i];
    return true;
}

void VrnMdlrDllCursorAt(VrnMdlrMouseEventStruct *E, const double P[3], double Out[3])
{
    double Pt[3], Dir[3], DD = 0.0, t = 0.0;
    VrnMdlrDllCursorRay(E, Pt, Dir);
    for (int i = 0; i < 3; i++) {
        DD += Dir[i] * Dir[i];
        t += (P[i] - Pt[i]) * Dir[i];
    }
    // Dir is not normalized, hence the division by its squared length; a zero Dir yields Pt
    // itself.
    t = DD > 0.0 ? t / DD : 0.0;
    for (int i = 0; i < 3; i++)
        Out[i] = Pt[i] + t * Dir[i];
}

double VrnMdlrDllCursorDist2(VrnMdlrMouseEventStruct *E, const double P[3])
{
    double Q[3], D = 0.0;
    VrnMdlrDllCursorAt(E, P, Q);
    for (int i = 0; i < 3; i++)
        D += (Q[i] - P[i]) * (Q[i] - P[i]);
    return D;
}
