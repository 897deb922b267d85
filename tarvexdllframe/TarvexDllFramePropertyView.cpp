/* The panel shared by the property views of surfaces and trivariates. */
#include "TarvexDllFrame.h"

#include "VrnMdlrColorMap.h"

// Prepares the storage of a property panel by binding two geometry inputs, a coordinate, a value
// range and a colour map to parameters 1 to 5. The map blends from this colour at 0 to a second
// one at 1 and belongs to the local data.
const VrnDspColorEntryStruct VrnMdlrDllPropertyViewLclClass::MapStart{120, 60, 255, 0, 1};

VrnMdlrDllPropertyViewLclClass::VrnMdlrDllPropertyViewLclClass(const VrnMdlrFuncTableStruct *Rec, double Min,
                                                               double Max)
    : VrnMdlrDllLclDataClass(Rec), MinMax{Min, Max, 0.0}, ColorMap(new VrnDspColorMapStruct)
{
    ColorMap->Append(0.0, MapStart);
    ColorMap->Append(1.0, VrnDspColorEntryStruct{255, 125, 20, 0, 1});
    BindGeom(1, Geom);
    BindGeom(2, Prop);
    Bind(3, Coord);
    Bind(4, MinMax);
    Bind(5, *ColorMap);
}

VrnMdlrDllPropertyViewLclClass::~VrnMdlrDllPropertyViewLclClass()
{
    delete ColorMap;
}
