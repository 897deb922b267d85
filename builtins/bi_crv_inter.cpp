/* Intersections of curves: CCINTER. */
#include <cmath>

#include "vorn/bsp_lib.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/mvar_inter.h"

#include "bi_common.h"

/* CCINTER(Crv1, Crv2, Eps, Method): with Eps not positive the graph of   */
/* the squared distance of the two curves, else the list of their         */
/* intersections (t1, t2, 0), by subdivision (Method 0) or by the zero    */
/* solver.                                                                 */
IPObjectStruct *BiCrvCrvInter(void **Args)
{
    const CagdCrvStruct *C1 = BiObj(Args, 0)->U.Crvs, *C2 = BiObj(Args, 1)->U.Crvs;
    const double Eps = BiNum(Args, 2), Method = BiNum(Args, 3);
    if (!(Eps > 0.0)) {
        const int Old = BspMultComputationMethod(0);
        CagdSrfStruct *D = SymbSrfDistCrvCrv(C1, C2, 1);
        BspMultComputationMethod(Old);
        if (D == nullptr)
            return nullptr;
        CagdRType UMin, UMax, VMin, VMax;
        CagdSrfDomain(D, &UMin, &UMax, &VMin, &VMax);
        CagdSrfStruct *Graph = SymbPrmtSclrSrfTo3D(D, UMin, UMax, VMin, VMax);
        CagdSrfFree(D);
        return BiSrfResult(Graph);
    }
    CagdPtStruct *Pts = std::fabs(Method) < 1e-5 ? CagdCrvCrvInter(C1, C2, Eps) : SymbCrvCrvInter(C1, C2, Eps, 1);
    IPObjectStruct *List = IPGenLISTObject(nullptr);
    for (const CagdPtStruct *p = Pts; p != nullptr; p = p->Pnext)
        BiListAppend(List, IPGenPTObject(p->Pt[0], p->Pt[1], p->Pt[2]));
    CagdPtFreeList(Pts);
    return List;
}
