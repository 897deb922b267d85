/*
 * Gives the modeller tests small kernel objects, scene objects that carry a parameter string, and
 * a captured log. The sink and the plug-in load are function-local statics, set up on first use
 * and shared by the whole process. LoadLog and LoadCount both go through that one load, so either
 * may be called first.
 */
#include "MdlrTestSupport.h"

#include <vector>

#include "VrnDspAttrIds.h"
#include "VrnDspDbObject.h"
#include "vorn/attribut.h"
#include "vorn/ip_obj.h"
#include "vorn/prim_lib.h"

IPObjectStruct *TestNamed(IPObjectStruct *PObj, const char *Name)
{
    IPSetObjectName(PObj, Name);
    return PObj;
}

IPObjectStruct *TestBox(double Size)
{
    const VrnVecType Pt = {0, 0, 0};
    return PrimGenBOXObject(Pt, Size, Size, Size);
}

std::string MdlrSceneStruct::SetParamObject(const char *Name, const std::string &Params)
{
    VrnDspDbObjectClass *Node = DB.FindObjectByName(Name, false, false, false);
    if (Node == nullptr) {
        VrnDspDbObjectClass *Root = DB.ActiveScene->GeomRoot;
        /* Without a unique ID the node keeps the name as given. */
        Node = new VrnDspDbObjectClass(IPGenPtObject(Name, 0, 0, 0, nullptr), VRN_DSP_KIND_GEOMETRY, Root, false, true);
        Root->AddChild(Node, false);
    }
    // Reached for a found node and a new one alike, so a second call with the same name replaces
    // the string.
    AttrIDSetObjectStrAttrib(Node->Obj, VRN_DSP_ATTR_PARAM_STRING, Params.c_str());
    return Name;
}

CaptureSink &TestLog()
{
    static CaptureSink Sink;
    static bool Installed = (TarvexLogSetSink(&Sink), true);
    (void)Installed;
    return Sink;
}

namespace {
struct LoadResult {
    std::string Log;
    int Count;
};
const LoadResult &Loaded()
{
    static LoadResult R = [] {
        // Clearing first keeps earlier messages out of the result. The text is then copied, so a
        // test may clear the sink later without losing it.
        TestLog().Log.clear();
        int n = VrnDspLoadPluginsFrom(TARVEX_MODELER_TEST_EXT);
        return LoadResult{TestLog().Log, n};
    }();
    return R;
}
} // namespace

const std::string &LoadLog()
{
    return Loaded().Log;
}
int LoadCount()
{
    return Loaded().Count;
}
