/* The settings panels as the main window serves them: their kinds, the    */
/* changes they apply to camera and light nodes, and reloading open panels */
/* when their record changes elsewhere.                                     */
#include "VrnDB.h"
#include "VrnDspDbObjectCamera.h"
#include "VrnDspDbObjectLight.h"
#include "VrnDspFrame.h"
#include "VrnDspPanelAxes.h"
#include "VrnDspPanelCamera.h"
#include "VrnDspPanelConfig.h"
#include "VrnDspPanelGridShadow.h"
#include "VrnDspPanelLightSource.h"
#include "VrnDspPanelMouseSense.h"
#include "VrnDspTextWindowsHost.h"

// Ties the settings panels to the records and nodes they edit. Registration supplies a factory for
// each kind that has none. A light's change then runs from the panel's record into the node, on to
// the render marks and, if asked, back into the panels open on that node. The refresh methods push
// the current record into an open panel and do nothing when the cast finds no panel of the
// expected class.
void VrnDspFrameClass::RegisterSettingsPanels()
{
    const struct {
        VrnDspPanelType Type;
        VrnDspPanelFactoryType Factory;
    } Kinds[] = {
        {VRN_DSP_PANEL_CONFIG, VrnDspConfigPanelFactory},
        {VRN_DSP_PANEL_CAMERA, VrnDspCameraPanelFactory},
        {VRN_DSP_PANEL_LIGHT, VrnDspLightPanelFactory},
        {VRN_DSP_PANEL_AXES, VrnDspAxesPanelFactory},
        {VRN_DSP_PANEL_MOUSE_SENSE, VrnDspMouseSensePanelFactory},
        {VRN_DSP_PANEL_GRID_SHADOW, VrnDspGridShadowPanelFactory},
    };
    /* A kind some test has registered its own panel for keeps it.         */
    for (const auto &K : Kinds)
        if (VrnDspGetPanelFactory(K.Type) == nullptr)
            VrnDspSetPanelFactory(K.Type, K.Factory);
}

void VrnDspFrameClass::UpdateLightFromPanel(const VrnDspLightPropsStruct &Record, VrnDspDbObjectLightClass *Node,
                                            bool RefreshPanels)
{
    if (Node == nullptr)
        return;
    // The node takes the record first because UpdateObjectPanels reloads panels from the node's
    // own Props, not from Record.
    Node->SetProps(Record, false);
    MarkPartsForRender(Node);
    if (RefreshPanels)
        UpdateObjectPanels(Node);
    RefreshAll();
}

// Both panel lists are searched whatever kind Node is, and several panels open on one node are all
// reloaded. Panels on other nodes keep what they show.
void VrnDspFrameClass::UpdateObjectPanels(VrnDspDbObjectClass *Node)
{
    for (const NodePanelStruct &E : CameraPanels)
        if (auto *P = dynamic_cast<VrnDspPanelCameraClass *>(E.Panel); P != nullptr && E.Node == Node)
            P->SetProps(P->GetCamera()->Props, P->GetCamera(), nullptr);
    for (const NodePanelStruct &E : LightPanels)
        if (auto *P = dynamic_cast<VrnDspPanelLightSourceClass *>(E.Panel); P != nullptr && E.Node == Node)
            P->SetProps(P->GetLight(), nullptr, P->GetLight()->Props);
}

void VrnDspFrameClass::ToggleAltSensitivityMode()
{
    // The change is made on a copy and stored through MouseSenseProps; the panel is reloaded
    // afterwards so that it shows the new mode. Any nonzero mode turns to 0, and 0 turns to 1.
    VrnDspMouseSensePropsStruct Rec = MouseSenseRec;
    Rec.SensitivityMode = Rec.SensitivityMode ? 0 : 1;
    MouseSenseProps(&Rec);
    RefreshMouseSensePanel();
}

void VrnDspFrameClass::RefreshMouseSensePanel()
{
    if (auto *P = dynamic_cast<VrnDspPanelMouseSenseClass *>(PanelOfType(VRN_DSP_PANEL_MOUSE_SENSE)))
        P->SetProps(MouseSenseRec);
}

void VrnDspFrameClass::RefreshGridShadowPanel()
{
    if (auto *P = dynamic_cast<VrnDspPanelGridShadowClass *>(PanelOfType(VRN_DSP_PANEL_GRID_SHADOW)))
        P->SetProps(DB->GridShadow);
}

void VrnDspFrameClass::RefreshAxesPanel()
{
    if (auto *P = dynamic_cast<VrnDspPanelAxesClass *>(PanelOfType(VRN_DSP_PANEL_AXES)))
        P->SetProps(AxesRec);
}

std::vector<std::pair<int, std::string>> VrnDspFrameClass::InterpreterNames() const
{
    std::vector<std::pair<int, std::string>> Names;
    // The pairs keep the order of InterpList. A null name becomes an empty text, since a
    // std::string cannot be built from a null pointer.
    for (const VrnDspInterpStruct *I : InterpList)
        Names.emplace_back(I->Id, I->Name != nullptr ? I->Name : "");
    return Names;
}
