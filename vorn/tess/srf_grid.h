/* A surface sampled on a parameter grid in one pass. */
#ifndef VORN_TESS_SRF_GRID_H
#define VORN_TESS_SRF_GRID_H

#include <memory>

#include "tess/tess_internal.h"

namespace vorn_tess {

struct SrfGrid {
    std::vector<CagdRType> U, V;          /* Parameters: NU = U.size(), NV = V.size(). */
    std::vector<VrnRType> Pos, Nrm;       /* 3 per point, point (i, j) at i + j * NU. */
    int NU() const { return (int) U.size(); }
    int NV() const { return (int) V.size(); }
    const VrnRType *P(int i, int j) const { return &Pos[3 * ((size_t) i + (size_t) j * U.size())]; }
    const VrnRType *N(int i, int j) const { return &Nrm[3 * ((size_t) i + (size_t) j * U.size())]; }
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
void EvalSrfGrid(const CagdSrfStruct *Srf, const TessDir &UDir, const TessDir &VDir,
                 SrfGrid &G, bool WithNormals);

}  // namespace vorn_tess

#endif
