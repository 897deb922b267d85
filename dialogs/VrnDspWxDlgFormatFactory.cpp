/* The option dialog of each format and direction. */
#include "VrnDspFileFormatParams.h"
#include "VrnDspWxDlgLoadParams.h"
#include "VrnDspWxDlgSaveEPS.h"
#include "VrnDspWxDlgSaveParams.h"

// Makes the option dialog for a format and direction and hands its ownership to the caller. STL,
// OBJ and NC have one dialog for loading and another for saving, while IGES has one only for
// loading, and MSH and EPS only for saving. Other combinations give null: VRN_DSP_FORMAT_IGES with
// Save true returns nullptr, as does an unlisted Kind.
std::unique_ptr<VrnDspWxDlgFormatParamsClass> VrnDspNewFormatParamsDialog(int Kind, bool Save)
{
    switch (Kind) {
    case VRN_DSP_FORMAT_STL:
        if (Save)
            return std::make_unique<VrnDspWxDlgSaveSTLFileParamsClass>();
        return std::make_unique<VrnDspWxDlgLoadSTLFileParamsClass>();
    case VRN_DSP_FORMAT_OBJ:
        if (Save)
            return std::make_unique<VrnDspWxDlgSaveOBJFileParamsClass>();
        return std::make_unique<VrnDspWxDlgLoadOBJFileParamsClass>();
    case VRN_DSP_FORMAT_NC:
        if (Save)
            return std::make_unique<VrnDspWxDlgSaveNCFileParamsClass>();
        return std::make_unique<VrnDspWxDlgLoadNCFileParamsClass>();
    case VRN_DSP_FORMAT_IGES: return Save ? nullptr : std::make_unique<VrnDspWxDlgLoadIGESFileParamsClass>();
    case VRN_DSP_FORMAT_MSH: return Save ? std::make_unique<VrnDspWxDlgSaveMSHFileParamsClass>() : nullptr;
    case VRN_DSP_FORMAT_EPS: return Save ? std::make_unique<VrnDspWxDlgSaveEPSFileParamsClass>() : nullptr;
    default: return nullptr;
    }
}
