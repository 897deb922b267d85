/* Built-ins that refine or rebuild polygon meshes: MAXEDGELEN, PTS2PLLN, POLYHOLES
 * and UVPOLY. */
#include "vorn/geom_lib.h"
#include "vorn/ip_obj.h"

#include "bi_common.h"

// Passes polygon arguments to mesh operations and wraps what comes back in a new object. The first
// three functions return null when the kernel gives no polygons. BiSetUVsToPolys instead carries
// on past bad numbers, as NumAt swaps in a default and clears a flag that decides whether a
// message is printed.
IPObjectStruct *BiLimitTrianglesEdgeLen(void **Args)
{
    IPPolygonStruct *Pls = GMLimitTrianglesEdgeLen(BiObj(Args, 0)->U.Pl, BiNum(Args, 1));
    return Pls != nullptr ? IPGenPOLYObject(Pls) : nullptr;
}

IPObjectStruct *BiConvertPointsToPolys(void **Args)
{
    IPPolygonStruct *Pls = GMMatchPointListIntoPolylines(BiObj(Args, 0), BiNum(Args, 1));
    return Pls != nullptr ? IPGenPOLYLINEObject(Pls) : nullptr;
}

IPObjectStruct *BiPolygonHolesObject(void **Args)
{
    const IPObjectStruct *Outline = BiObj(Args, 0), *Holes = BiObj(Args, 1);
    IPPolygonStruct *Joined = nullptr;
    if (IP_IS_OLST_OBJ(Holes)) {
        for (int i = 0; i < IPListObjectLength(Holes); i++) {
            // Members that are not polygons are skipped without a message. Copies are joined, so
            // the script's own lists are not relinked and Joined can be freed below.
            const IPObjectStruct *m = IPListObjectGet(Holes, i);
            if (IP_IS_POLY_OBJ(m))
                Joined = IPAppendPolyLists(IPCopyPolygonList(m->U.Pl), Joined);
        }
    } else if (!IP_IS_POLY_OBJ(Holes))
        return nullptr;
    IPPolygonStruct *Pl = GMPolyHierarchy2SimplePoly(Outline->U.Pl, IP_IS_POLY_OBJ(Holes) ? Holes->U.Pl : Joined);
    IPFreePolygonList(Joined);
    return Pl != nullptr ? IPGenPOLYObject(Pl) : nullptr;
}

namespace {

/* Member i of List as a number, or Default. */
double NumAt(const IPObjectStruct *List, int i, double Default, bool *Ok)
{
    // An index past the end counts as a missing number. Ok is only ever cleared here, so several
    // calls can share one flag.
    const IPObjectStruct *m = i < IPListObjectLength(List) ? IPListObjectGet(List, i) : nullptr;
    if (m != nullptr && IP_IS_NUM_OBJ(m))
        return m->U.R;
    *Ok = false;
    return Default;
}

} // namespace

IPObjectStruct *BiSetUVsToPolys(void **Args)
{
    const IPObjectStruct *Scales = BiObj(Args, 1), *Trans = BiObj(Args, 2);
    /* The messages go to the output: the defaults are used and the call   */
    /* carries on.                                                          */
    int n = IPListObjectLength(Scales);
    bool Ok = n == 2 || n == 3;
    double s[3] = {1, 1, 1};
    if (Ok) {
        s[0] = NumAt(Scales, 0, 1, &Ok);
        s[1] = NumAt(Scales, 1, 1, &Ok);
        bool ThirdOk = true;
        s[2] = n == 3 ? NumAt(Scales, 2, 1, &ThirdOk) : 1;
    }
    if (!Ok) {
        // One bad entry drops both scales: (2, 5) gives 2, 5, 1, but 2 with a non-number gives 1,
        // 1, 1.
        s[0] = s[1] = s[2] = 1;
        TarvexInterpPutStr("Expected two or three scaling values.");
    }
    IPObjectStruct *Copy = IPCopyObject(nullptr, BiObj(Args, 0), true);
    GMGenUVValsForPolys(Copy, s[0], s[1], s[2], n == 3);
    bool TransOk = IPListObjectLength(Trans) == 2;
    // Unlike the scales, a good entry survives a bad list: (3) prints the message and still moves
    // by 3, 0.
    double t[2] = {NumAt(Trans, 0, 0, &TransOk), NumAt(Trans, 1, 0, &TransOk)};
    if (!TransOk)
        TarvexInterpPutStr("Expected two translation values.");
    // The scales went in with the call above, so this step only translates.
    const double Unit[2] = {1, 1};
    GMAffineTransUVVals(Copy, Unit, t);
    return Copy;
}
