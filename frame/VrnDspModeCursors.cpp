/* The main window's interaction-mode cursor images, made from the        */
/* built-in pictures on first use.                                          */
#include <array>

#include <wx/image.h>

#include "VrnDspFrame.h"
#include "VrnDspModeCursorImages.h"

const wxImage *VrnDspFrameClass::GetModeCursorImage(int Index) const
{
    static const std::array<wxImage, VRN_DSP_NUM_MODE_CURSORS> Images = [] {
        std::array<wxImage, VRN_DSP_NUM_MODE_CURSORS> All;
        for (int i = 0; i < VRN_DSP_NUM_MODE_CURSORS; i++)
            All[i] = wxImage(VrnDspModeCursorXpms[i]);
        return All;
    }();
    return Index >= 1 && Index <= VRN_DSP_NUM_MODE_CURSORS ? &Images[Index - 1] : nullptr;
}
