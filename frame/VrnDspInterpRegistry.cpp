/* The main window's registry of script interpreters. */
#include "VrnDspInterpRegistry.h"

#include "TarvexInterp.h"
#include "VrnDspFrame.h"
#include "VrnDspWxTextEditWindow.h"

namespace {

/* Process-wide: ids are never reused, not even by a later main window. */
int GlblNextInterpId = 10;

} // namespace

int VrnDspFrameClass::RegisterInterpFunc(int (*Exec)(const char *Text), const char *Name, const char *Prompt,
                                         const char *Extension)
{
    auto *I = new VrnDspInterpStruct{GlblNextInterpId++, Name, Prompt, Extension, Exec};
    if (InterpList.empty())
        InterpList.reserve(5);
    InterpList.push_back(I);
    /* The interpreter's door runs texts of this id through it. */
    TarvexInterpRegisterInterp(I->Id, Name, Prompt, Extension, [Exec](const char *Text) {
        if (Exec != nullptr)
            Exec(Text);
    });
    return I->Id;
}

VrnDspInterpStruct *VrnDspFrameClass::FindInterp(int Id) const
{
    for (VrnDspInterpStruct *I : InterpList)
        if (I->Id == Id)
            return I;
    return nullptr;
}

const char *VrnDspActiveScriptExtension()
{
    VrnDspWxTextEditWindowClass *W = VrnDspGlblFrame != nullptr ? VrnDspGlblFrame->ActiveInputWindow() : nullptr;
    if (W == nullptr)
        return nullptr;
    if (W->InterpId() == 1)
        return ".vrn";
    VrnDspInterpStruct *I = VrnDspGlblFrame->FindInterp(W->InterpId());
    return I != nullptr ? I->Extension : nullptr;
}
