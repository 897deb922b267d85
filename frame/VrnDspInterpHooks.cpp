/* The host services the interpreter calls. */
#include "VrnDspInterpHooks.h"

#include <optional>
#include <string>

#include "TarvexInterpHost.h"
#include "VrnDspAsyncInput.h"
#include "VrnDspBsLog.h"
#include "VrnDspFrame.h"
#include "VrnDspSceneModeller.h"
#include "VrnDspStatusBar.h"
#include "VrnMdlr.h"
#include "vorn/vrn_base.h"

namespace {

// The single instance below lives as long as the program, so the start file and the redraw flag
// can exist before and after a main window.
class FrameHooksClass : public TarvexInterpHostHooksClass {
public:
    std::string StartFile;
    bool RedrawPending = false;

    /* Scripts show objects by the thousand: the views are redrawn once,  */
    /* when the statement has ended and the program is idle again, not    */
    /* once per object over an ever larger scene.                          */
    void InsertObject(IPObjectStruct *PObj) override
    {
        VrnDspFrameClass *Frame = VrnDspGlblFrame;
        // With no window, or with one already frozen, the object is only inserted: no freeze is
        // changed and no redraw is queued.
        if (Frame == nullptr || Frame->IsFrozen()) {
            VrnMdlrClass::InsertObject(PObj, VRN_DSP_INSERT_FROM_INTERP, false, nullptr);
            return;
        }
        {
            // The destructor lifts the freeze however the block is left, also by an exception from
            // the insertion.
            struct FrozenScope {
                VrnDspFrameClass *F;
                ~FrozenScope() { F->SetFrozen(false); }
            } Frozen{Frame};
            Frame->SetFrozen(true);
            VrnMdlrClass::InsertObject(PObj, VRN_DSP_INSERT_FROM_INTERP, false, nullptr);
        }
        // A thousand insertions in one statement queue one redraw: the first sets the flag, the
        // other 999 return here.
        if (RedrawPending)
            return;
        RedrawPending = true;
        Frame->CallAfter([this]() {
            // Cleared before the refresh, so an object inserted during it can queue another.
            RedrawPending = false;
            if (VrnDspGlblFrame != nullptr)
                VrnDspGlblFrame->RefreshAll();
        });
    }

    void StatusText(const char *Text) override
    {
        if (VrnDspGlblFrame != nullptr)
            TarvexStatusPrint(Text, VrnDspGlblFrame, 0);
        else
            TarvexLogPutStr(Text, VRN_DSP_LOG_STATUS);
    }

    bool GetLine(const char *Caption, const char *Prompt, char **Answer) override
    {
        *Answer = nullptr;
        // Cancel returns false with a NULL answer; an empty line is still an answer and returns
        // true. The text is duplicated because Line ends with this call.
        std::optional<std::string> Line = VrnDspAskName(Caption, Prompt);
        if (!Line)
            return false;
        *Answer = VornStrdup(Line->c_str());
        return true;
    }

    // The pointer is into StartFile and holds only until VrnDspSetInterpStartFile assigns a new
    // path.
    const char *StartFileName() override { return StartFile.c_str(); }

    void FreeListParamAttrs(IPObjectStruct *PObj) override { VrnMdlrClass::FreeListParamAttrs(PObj); }

    bool UpdateObjParams(IPObjectStruct *PObj, const char *StrId, const IPObjectStruct *Values) override
    {
        // The modeller takes the values before the string id, the reverse of this hook's order.
        return VrnMdlrClass::UpdateObjParams(PObj, Values, StrId);
    }
} GlblFrameHooks;

} // namespace

void VrnDspInstallInterpHooks()
{
    TarvexInterpSetHostHooks(&GlblFrameHooks);
}

void VrnDspSetInterpStartFile(const std::string &StartFile)
{
    GlblFrameHooks.StartFile = StartFile;
}
