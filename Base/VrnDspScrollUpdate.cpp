/*
 * Turns thumb movement into a multiplication of the caller's number and shows it; the caller keeps
 * *Last and *Value between calls.
 */
#include "VrnDspScrollUpdate.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <wx/scrolbar.h>
#include <wx/textctrl.h>

#include "VrnDspBsLog.h"

void VrnDspScrollUpdate(wxScrollBar *Bar, int *Last, double Step, double Min, double Max, const char *Format,
                        double *Value, wxTextCtrl *Text)
{
    if (Bar == nullptr || Text == nullptr || Last == nullptr || Value == nullptr) {
        TarvexLogErrPrintf("VrnDspScrollUpdate: NULL Parameters.\n");
        return;
    }
    int p = Bar->GetThumbPosition();
    if (p != *Last) {
        int m = Bar->GetRange() / 2 - 1;
        // With range 200, m is 99; a thumb moved up to 101 has g = 2, so Step 0.1 scales a
        // positive value by 1.21.
        double g = std::abs(p - m), s = *Value >= 0.0 ? 1.0 : -1.0;
        if (p > *Last)
            *Value *= std::pow(1.0 + Step * s, g);
        else
            *Value = std::max(Min, *Value * std::pow(1.0 - Step * s, g));
        *Value = std::min(*Value, Max);
        *Last = p;
    }
    // ChangeValue, unlike SetValue, sends no text event.
    Text->ChangeValue(wxString::Format(Format, *Value));
}
