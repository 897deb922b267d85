/*****************************************************************************
* The Hermite-curve plug-in: one function that turns a planar curve into a *
* cubic Hermite curve and edits it in the views with Ctrl and the left    *
* button (drag points and tangent handles, insert, delete, continuity),    *
* through the kernel's Hermite editor that the local data owns.           *
*****************************************************************************/
#ifndef TARVEX_DLL_HRMT_CRVS_H
#define TARVEX_DLL_HRMT_CRVS_H

#include "TarvexDllFrame.h"
#include "vorn/user_hc_edit.h"

class VrnMdlrHrmtCrvLclClass : public VrnMdlrDllLclDataClass {
public:
    explicit VrnMdlrHrmtCrvLclClass(const VrnMdlrFuncTableStruct *Rec);
    ~VrnMdlrHrmtCrvLclClass() override;
    UserHCEditStruct *Editor = nullptr;
    double Tolerance = 0.01;
    int Periodic = 0;
    /* The scene-object pick masks: saved when a drag starts, and found on */
    /* the first call (temporary geometry made pickable on top of it).     */
    int DragMask = 0xC7FF, OrigMask = 0xC7FF;
    int Dragging = 0;
    double InitPos[3] = {0, 0, 0}, LastPos[3] = {0, 0, 0};
    /* The plane z = 0, in which the editing takes place. */
    double Pln[4] = {0, 0, 1, 0};
};

void VrnMdlrHrmtCrvEdit(VrnMdlrFuncInfoClass *FI);
int VrnMdlrHrmtCrvMouseHandler(VrnMdlrMouseEventStruct *Ev);
int VrnMdlrHrmtCrvKeyHandler(VrnMdlrKeyEventStruct *Ev);
/* A new editor of Crv, or of the panel's curve when Crv is NULL; false   */
/* (with the message) when there is none to edit.                          */
bool VrnMdlrHrmtCrvLoad(VrnMdlrFuncInfoClass *FI, const CagdCrvStruct *Crv);
/* The edited curve, its points and tangent handles shown anew. */
void VrnMdlrHrmtCrvRedraw(VrnMdlrFuncInfoClass *FI);

#endif /* TARVEX_DLL_HRMT_CRVS_H */
