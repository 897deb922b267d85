/* Decimation, vertical clearance, cyclic set cover, animation evaluation
 * and cross-sections: each hands its arguments to one kernel operation. */
#include <vector>

#include "vorn/attribut.h"
#include "vorn/gm_anim.h"
#include "vorn/hds_lib.h"
#include "vorn/misc_lib.h"
#include "vorn/prim_lib.h"
#include "vorn/user_lib.h"

#include "bi_common.h"

// Unpacks script arguments for kernel operations and turns the results into numbers or objects.
// BiMinSetCover gathers ranges through Interval, which tags each with the position of the list
// member it came from. BiEvalAnimationTime evaluates the pose first and then lets CopyPoseAttrs
// duplicate it, as the copies are read from attributes on the evaluated object.
// BiSetPrimResolution is called before the cross-section is built.
void BiSetPrimResolution();

namespace {

/* Kernel attribute ids of the animated pose and its copies for scripts. */
enum { ATTR_ANIM_MAT = 8, ATTR_ANIM_VISIBLE = 65, ATTR_ANIM_MAT_COPY = 184, ATTR_ANIM_VISIBLE_COPY = 354 };

/* One interval: a list of exactly two numbers. */
bool Interval(const IPObjectStruct *PObj, int Index, std::vector<VornRLRangeStruct> &Ranges)
{
    // The length is tested before the entries are read, and a rejected interval adds nothing to
    // Ranges.
    if (!IP_IS_OLST_OBJ(PObj) || IPListObjectLength(PObj) != 2 || !IP_IS_NUM_OBJ(IPListObjectGet(PObj, 0)) ||
        !IP_IS_NUM_OBJ(IPListObjectGet(PObj, 1)))
        return false;
    Ranges.push_back({IPListObjectGet(PObj, 0)->U.R, IPListObjectGet(PObj, 1)->U.R, Index});
    return true;
}

/* The pose copies on the object and every list member below it. */
void CopyPoseAttrs(IPObjectStruct *PObj)
{
    if (IPObjectStruct *M = AttrIDGetObjectObjAttrib(PObj, ATTR_ANIM_MAT))
        AttrIDSetObjectObjAttrib(PObj, ATTR_ANIM_MAT_COPY, M, true);
    // A bad real means the attribute is absent, so no visibility copy is made for such an object.
    double Vis = AttrIDGetObjectRealAttrib(PObj, ATTR_ANIM_VISIBLE);
    if (!VORN_ATTR_IS_BAD_REAL(Vis))
        AttrIDSetObjectRealAttrib(PObj, ATTR_ANIM_VISIBLE_COPY, Vis);
    if (IP_IS_OLST_OBJ(PObj))
        for (int i = 0; i < IPListObjectLength(PObj); i++)
            CopyPoseAttrs(IPListObjectGet(PObj, i));
}

} // namespace

double BiComputeZCollisions(void **Args)
{
    return UserTwoObjMaxZRelMotion(BiObj(Args, 0), BiObj(Args, 1), BiNum(Args, 2), InptRound(BiNum(Args, 3)));
}

IPObjectStruct *BiGenDecimatedObject(void **Args)
{
    HDSTreeStruct *Tree = HDSCnvrtPObj2QTree(BiObj(Args, 0), 25);
    if (Tree == nullptr) {
        VornNonFatalError("PDECIMATE: expected polygons (not polylines or points) to decimate.");
        return nullptr;
    }
    // A nonzero second argument makes the third a threshold, passed as a real; zero makes it a
    // triangle budget, rounded to an integer. So (0, 499.6) asks for 500 triangles.
    IPObjectStruct *r = InptRound(BiNum(Args, 1)) != 0 ? HDSThreshold(Tree, BiNum(Args, 2))
                                                       : HDSTriBudget(Tree, InptRound(BiNum(Args, 2)));
    HDSFreeTree(Tree);
    return r;
}

IPObjectStruct *BiMinSetCover(void **Args)
{
    const IPObjectStruct *Members = BiObj(Args, 0);
    std::vector<VornRLRangeStruct> Ranges;
    for (int i = 0; i < IPListObjectLength(Members); i++) {
        const IPObjectStruct *m = IPListObjectGet(Members, i);
        // An empty member must be refused here, because its first entry is read next to tell the
        // two forms apart.
        if (!IP_IS_OLST_OBJ(m) || IPListObjectLength(m) == 0) {
            VornNonFatalError("Expected an interval or a list of intervals.");
            return nullptr;
        }
        bool Ok = true;
        // A leading number means one interval, anything else a list of them. Member 2 given as
        // ((0, 1), (5, 6)) adds two ranges, both with Index 2.
        if (IP_IS_NUM_OBJ(IPListObjectGet(m, 0)))
            Ok = Interval(m, i, Ranges);
        else
            for (int j = 0; Ok && j < IPListObjectLength(m); j++)
                Ok = Interval(IPListObjectGet(m, j), i, Ranges);
        if (!Ok) {
            VornNonFatalError("Expected two reals (range) in each entry of list.");
            return nullptr;
        }
    }
    IPObjectStruct *r = IPGenLISTObject(nullptr);
    for (int Index : VornRLFindCyclicCover(Ranges, BiNum(Args, 1)))
        IPListObjectAppend(r, InptRef(IPGenNUMValObject(Index)));
    return r;
}

IPObjectStruct *BiEvalAnimationTime(void **Args)
{
    const double t = BiNum(Args, 0);
    IPObjectStruct *r;
    if (InptRound(BiNum(Args, 2)) == 0)
        r = GMAnimEvalObjAtTime(t, BiObj(Args, 1));
    else {
        // This mode works on a copy, since GMAnimEvalAnimation and CopyPoseAttrs both act on the
        // object they are given.
        r = IPCopyObject(nullptr, BiObj(Args, 1), false);
        GMAnimEvalAnimation(t, r);
        CopyPoseAttrs(r);
    }
    InptHoldListMembers(r);
    return r;
}

IPObjectStruct *BiGenCROSSECObject(void **Args)
{
    BiSetPrimResolution();
    IPObjectStruct *r = PrimGenCROSSECObject(BiObj(Args, 0));
    if (r == nullptr)
        VornNonFatalError("CROSSEC: the outline needs at least three points not on one line.");
    return r;
}
