/* What the scene layer asks of the modeller. */
#include "VrnMdlr.h"

#include "VrnDspSceneModeller.h"

namespace {

// Forwards the scene layer's requests to the static VrnMdlrClass methods, so that layer needs only
// the abstract interface.
class MdlrSceneServicesClass : public VrnDspSceneModellerClass {
public:
    bool EditObjectParams(VrnDspDbObjectClass *Node, int Level) override
    {
        return VrnMdlrClass::EditObjectParams(Node, Level, false, 0, nullptr);
    }

    const char *FuncTooltipByStrId(const char *StrId) override
    {
        // An unknown id gives NULL, as does a record without a tooltip; the text remains the
        // record's.
        const VrnMdlrFuncTableStruct *F = VrnMdlrClass::FindFuncByStrId(StrId);
        return F != nullptr ? F->ToolTip : nullptr;
    }

    VrnDspDbObjectClass *InsertObject(IPObjectStruct *PObj, int Code) override
    {
        return VrnMdlrClass::InsertObject(PObj, Code, false, nullptr);
    }
} SceneServices;

} // namespace

void VrnMdlrClass::InstallSceneServices()
{
    // SceneServices has static lifetime, so the pointer handed over stays valid while the program
    // runs.
    VrnDspSetSceneModeller(&SceneServices);
}
