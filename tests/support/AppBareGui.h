/* Stored GUI settings for black-box view tests that count pixels: no grid */
/* and no XY plane, so that only the axes and the scene are drawn.         */
#ifndef TARVEX_APP_BARE_GUI_H
#define TARVEX_APP_BARE_GUI_H

#include <fstream>
#include <string>

#include "VrnDspHexCodec.h"
#include "VrnDspSettingsRecords.h"

namespace tarvex_app {

inline void WriteBareGui(const std::string &Dir)
{
    VrnDspGridShadowPropsStruct Grid;
    VrnDspGridShadowPropsInit(&Grid);
    Grid.PlaneOn[0] = 0;
    Grid.HighlightLines = 0;
    char *GridHex = VrnDspHexEncode(&Grid, sizeof(Grid));
    std::ofstream(Dir + "/TarvexGui.cfg") << "GridShadowPanel \"" << GridHex << "\"\n";
    delete[] GridHex;
}

} // namespace tarvex_app

#endif
