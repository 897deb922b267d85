/*****************************************************************************
* The colour map of colour-map parameters: a growable array of sample       *
* values and one of colours (red, green, blue and a flag byte). Built by the *
* plug-in API library for a colour-map request and filled by the host's     *
* colour-map dialog; owned by whoever asked for it.                         *
*****************************************************************************/
#ifndef VRN_MDLR_COLOR_MAP_H
#define VRN_MDLR_COLOR_MAP_H

#include <vector>

struct VrnDspColorEntryStruct {
    unsigned char Red = 255, Green = 255, Blue = 255, Flag = 0, Used = 1;
};

struct VrnDspColorMapStruct {
    VrnDspColorMapStruct()
    {
        Values.reserve(5);
        Colors.reserve(5);
    }
    void Clear()
    {
        Values.clear();
        Colors.clear();
    }
    void Append(double Value, const VrnDspColorEntryStruct &Color)
    {
        Values.push_back(Value);
        Colors.push_back(Color);
    }

    std::vector<double> Values;
    std::vector<VrnDspColorEntryStruct> Colors;
};

#endif /* VRN_MDLR_COLOR_MAP_H */
