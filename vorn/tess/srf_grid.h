/* A surface sampled on a parameter grid in one pass. */
#ifndef VORN_TESS_SRF_GRID_H
#define VORN_TESS_SRF_GRID_H

#include <memory>

#include "tess/tess_internal.h"

namespace vorn_tess {

struct SrfGrid {
    std::vector<CagdRType> U, V; /* Parameters: NU = U.size(), NV = V.size(). */
    std::vector<VrnRType> Pos, Nrm; /* 3 per point, point (i, j) at i + j * NU. */
    int NU() const { return (int)U.size(); }
    int NV() const { return (int)V.size(); }
    const VrnRType *P(int i, int j) const { return &Pos[3 * ((size_t)i + (size_t)j * U.size())]; }
    const VrnRType *N(int i, int j) const { return &Nrm[3 * ((size_t)i + (size_t)j * U.size())]; }
};

/* A grid whose buffers the thread keeps between tessellations (up to a   */
/* cap): fresh large buffers would be faulted in anew by every call. A    */
/* lease taken while the thread's grid is out gets a grid of its own.     */
class GridLease {
public:
    GridLease();
    ~GridLease();
    GridLease(const GridLease &) = delete;
    GridLease &operator=(const GridLease &) = delete;
    SrfGrid &Grid() { return *G; }

private:
    SrfGrid *G;
    std::unique_ptr<SrfGrid> Own;
};

/* Evaluates positions (and unit normals Su x Sv when WithNormals) of Srf at */
/* every (U[i], V[j]). Rows of the control mesh are first collapsed along V */
/* through the span-local basis, then each row along U.                     */
void EvalSrfGrid(const CagdSrfStruct *Srf, const TessDir &UDir, const TessDir &VDir, SrfGrid &G, bool WithNormals);

/* Which side of the poles each grid point lies on, for clipping at poles  */
/* (see Cagd2PolyClipPolysAtPoles): +1 or -1 by the sign of the rational   */
/* weight, 0 at a pole; empty when nothing is clipped (the switch off or a */
/* polynomial surface). A cell is kept when all its corners share a side.  */
std::vector<signed char> PoleSides(const CagdSrfStruct *Srf, const SrfGrid &G);
inline bool CellOffPoles(const std::vector<signed char> &Sides, const SrfGrid &G, int i0, int i1, int j0, int j1)
{
    if (Sides.empty())
        return true;
    auto At = [&](int i, int j) { return Sides[(size_t)i + (size_t)j * G.U.size()]; };
    signed char s = At(i0, j0);
    return s != 0 && At(i1, j0) == s && At(i1, j1) == s && At(i0, j1) == s;
}

} // namespace vorn_tess

#endif
