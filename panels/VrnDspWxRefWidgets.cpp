/*
 * Helpers for bound widgets: one strips their pushed event handlers at destruction, the other
 * copies a field's range to its property at construction.
 */
#include "VrnDspWxRefWidgets.h"

#include <climits>

#include "VrnDspAnimatable.h"

namespace {
/* Truncated toward zero, within the integers. */
int TruncatedBound(double v)
{
    // Bounds are tested before the cast, which is undefined out of range: -2.7 gives -2, 1e12
    // gives INT_MAX.
    return v <= INT_MIN ? INT_MIN : v >= INT_MAX ? INT_MAX : static_cast<int>(v);
}
} /* namespace */

void VrnDspPopPushedHandlers(wxWindow *Control)
{
    while (Control->GetEventHandler() != Control) {
        // False keeps the handler alive, so Widget can be cleared before the delete.
        wxEvtHandler *Handler = Control->PopEventHandler(false);
        /* Already off the control: its own removal has nothing to do.     */
        if (auto *Anim = dynamic_cast<VrnDspAnimEventHandlerClass *>(Handler))
            Anim->Widget = nullptr;
        delete Handler;
    }
}

void VrnDspCopyRangeToProperty(const VrnDspWxRealSpinCtrlClass &Field, VrnDspAnimatableObjectClass *Property)
{
    // Class and Type must both match; a null Property fails both casts and changes nothing.
    if (auto *Int = dynamic_cast<VrnDspAnimatableIntClass *>(Property);
        Int != nullptr && Int->Type == VRN_DSP_ANIM_INT) {
        Int->Min = TruncatedBound(Field.GetMin());
        Int->Max = TruncatedBound(Field.GetMax());
    } else if (auto *Real = dynamic_cast<VrnDspAnimatableRealClass *>(Property))
        if (Real->Type == VRN_DSP_ANIM_REAL) {
            Real->Min = Field.GetMin();
            Real->Max = Field.GetMax();
        }
}
