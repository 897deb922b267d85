/*****************************************************************************
* The render-options panel "Open GL Objects' Properties": the display      *
* properties of one object, of several at once, or (without objects) the    *
* scene's default object properties. The widgets edit a working copy of a  *
* property set; each change is applied by its property id to every listed *
* object and the views are redrawn. Ok keeps what the objects show, Cancel  *
* puts back their saved properties and the textures set here.               *
*                                                                            *
* The bound set (the first object's current properties, or the defaults)   *
* carries the bound widgets' properties for Ctrl-Left-Click; it must       *
* outlive the panel. GUI thread only.                                        *
*****************************************************************************/
#ifndef VRN_DSP_PANEL_OPEN_GL_OBJ_H
#define VRN_DSP_PANEL_OPEN_GL_OBJ_H

#include <map>
#include <string>
#include <unordered_set>
#include <vector>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include "VrnDspOglProps.h"
#include "VrnDspSettingsPanel.h"

struct IPAttributeStruct;
struct IPObjectStruct;

class VrnDspPanelOpenGlObjClass : public VrnDspSettingsPanelClass {
public:
    /* First is NULL for the default-properties panel.                     */
    VrnDspPanelOpenGlObjClass(wxWindow *Parent, VrnDspOglObjPropsStruct *Bound, VrnDspDbObjectClass *First, int Id);
    ~VrnDspPanelOpenGlObjClass() override;

    /* Loads Set into the working copy and the widgets; Nodes become the   */
    /* panel's list (the first node's attributes fill the choices).        */
    bool SetProps(const VrnDspOglObjPropsStruct &Set, const std::vector<VrnDspDbObjectClass *> &Nodes);
    void ClosePanel(bool Keep) override;
    void CancelPanel(bool OwnButton) override;

    const std::vector<VrnDspDbObjectClass *> &Objects() const { return Nodes; }
    const VrnDspOglObjPropsStruct &WorkingSet() const { return Working; }
    /* The working set's property Id applied to every listed node, then    */
    /* the function panels refreshed and the views redrawn.               */
    void ApplyProp(int Id);

    /* Colours: the swatch of Id, the colour it shows (its property's     */
    /* when set, else the front-face colour) and its label; false (logged) */
    /* outside 17001 to 17016 or for a swatch this panel lacks.           */
    bool GetColorButton(int Id, VrnDspWxBitmapButton **Button, VrnDspRGBAStruct *Colour, const char **Label);
    /* "ptexture" of every listed node: "Name, S X Y" ('/' separators), or */
    /* removed for an empty name; then everything is refreshed.           */
    void SetTexture(const char *Name, double X, double Y);
    /* Node gets back the attributes it had before this panel set them.   */
    void RestoreAttribs(VrnDspDbObjectClass *Node);
    /* The nodes of Gone leave the list and the attributes kept for Cancel; */
    /* false when the bound set is one of theirs: the panel must close.    */
    bool ForgetObjects(const std::unordered_set<const VrnDspDbObjectClass *> &Gone);

private:
    struct AttribRecordStruct {
        VrnDspDbObjectClass *Node;
        std::string Name;
        IPAttributeStruct *Copy; /* NULL: the node had none. Owned. */
    };

    VrnDspOglObjPropsStruct Working;
    VrnDspOglObjPropsStruct *Bound;
    std::vector<VrnDspDbObjectClass *> Nodes;
    std::vector<AttribRecordStruct> Records;
    bool Updating = true, Freeform, SecondDir, ThirdDir;

    wxRadioBox *Shading;
    /* By window id: labels share their control's id, so no lookup by id. */
    std::map<int, wxCheckBox *> BoxOf;
    std::map<int, VrnDspWxRealSpinCtrlClass *> RealOf;
    VrnDspWxBitmapButton *Swatches[16] = {};
    wxCheckBox *AllIsos = nullptr, *Advanced;
    wxRadioButton *TwoPerFlat = nullptr, *FourPerFlat = nullptr;
    wxButton *PlnFineness = nullptr, *PgnFineness = nullptr, *SecondAttrButton, *ApplyAttrButton;
    wxTextCtrl *TextureName, *AttrValue;
    VrnDspWxRealSpinCtrlClass *ScaleX, *ScaleY;
    wxChoice *AttrNames, *AttrKinds;
    wxSizer *AttrRows[3];
    /* The kind codes of AttrKinds' entries.                              */
    static constexpr int AttrKindCodes[3] = {1, 2, 5};

    void BuildPolygons();
    void BuildFreeform();
    void BuildObjectStyle();
    void BuildNormalsAndBox();
    void BuildTexture();
    void BuildPointSizes();
    void BuildAttributes();
    wxCheckBox *NewBox(wxWindow *Parent, int Id);
    VrnDspWxRealSpinCtrlClass *NewField(wxWindow *Parent, int Id);
    VrnDspWxBitmapButton *NewColour(wxWindow *Parent, int Id);
    void EnablePolygonParts(bool On, bool WithNormals);
    void PaintSwatches();
    /* Keeps Node's attribute Name (or that it had none) for Cancel, once. */
    void RecordAttrib(VrnDspDbObjectClass *Node, const char *Name);
    /* The texture fields and the attribute names from the first object.  */
    void LoadFirstObjectAttribs();
    void ShowAdvancedAttribs(bool Show);
    void SetFineness(bool Polygons, bool Optimal);

    void OnCheckBox(wxCommandEvent &Event);
    void OnRadioBox(wxCommandEvent &Event);
    void OnRadioButton(wxCommandEvent &Event);
    void OnSpinCtrl(wxCommandEvent &Event);
    void OnPolylineFineness(wxCommandEvent &Event);
    void OnPolygonFineness(wxCommandEvent &Event);
    void Color(wxCommandEvent &Event);
    void OnButton(wxCommandEvent &Event);
    void OnAttribChoice(wxCommandEvent &Event);
    void OnMouse(wxMouseEvent &Event);
    /* The second attribute button and Apply.                              */
    void OnAttribButton(int Id);
    void NewAttribute();
    void ApplyAttribute();
};

/* True for the kernel object types the panel draws as free-form (with V,  */
/* and with W and surfaces only, for the types of more directions).        */
bool VrnDspIsFreeformType(int ObjType);
bool VrnDspHasSecondDirection(int ObjType);
bool VrnDspHasThirdDirection(int ObjType);

#endif /* VRN_DSP_PANEL_OPEN_GL_OBJ_H */
