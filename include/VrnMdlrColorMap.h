/*****************************************************************************
* The colour map of colour-map parameters: a growable array of sample       *
* values and one of colours (red, green, blue and a flag byte), the active  *
* colours the map interpolates, with every colour of the last stroke over  *
* the colour-map dialog's picture beside them (the active ones are those   *
* less every n-th when the dialog thins them). Built by the plug-in API     *
* library for a colour-map request and filled by the host's colour-map     *
* dialog; owned by whoever asked for it.                                    *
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
        Sampled.clear();
    }
    void Append(double Value, const VrnDspColorEntryStruct &Color)
    {
        Values.push_back(Value);
        Colors.push_back(Color);
        Sampled.push_back(Color);
    }

    std::vector<double> Values;
    std::vector<VrnDspColorEntryStruct> Colors;
    std::vector<VrnDspColorEntryStruct> Sampled;
};

/* The active colours become the sampled ones less each whose position p   */
/* (1-based, the first never) is divisible by Every; none go while there   */
/* are fewer than Every. Every below 2 keeps them all.                     */
inline void VrnDspThinColorMap(VrnDspColorMapStruct *Map, int Every)
{
    Map->Colors = Map->Sampled;
    if (Every >= 2 && Map->Colors.size() >= static_cast<size_t>(Every))
        for (size_t p = Map->Colors.size(); p >= 2; p--)
            if (p % static_cast<size_t>(Every) == 0)
                Map->Colors.erase(Map->Colors.begin() + static_cast<long>(p - 1));
    Map->Values.assign(Map->Colors.size(), 0.0);
}

#endif /* VRN_MDLR_COLOR_MAP_H */
