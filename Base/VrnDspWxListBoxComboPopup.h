/*****************************************************************************
* VrnDspWxListBoxComboPopupClass: a list box as the drop-down of a combo    *
* control (the selection controls of the function tabs). Moving the mouse   *
* over it selects the item under the pointer; a left click queues a list-   *
* box selection event with the popup's id to the combo control, so the      *
* toolbar holding it hears of the choice, and closes the drop-down.         *
* GUI thread only.                                                          *
*****************************************************************************/
#ifndef VRN_DSP_WX_LIST_BOX_COMBO_POPUP_H
#define VRN_DSP_WX_LIST_BOX_COMBO_POPUP_H

#include <wx/combo.h>
#include <wx/listbox.h>

class VrnDspWxListBoxComboPopupClass : public wxListBox, public wxComboPopup {
public:
    /* Not created yet: the combo control creates it when it takes it.    */
    explicit VrnDspWxListBoxComboPopupClass(int Id);
    ~VrnDspWxListBoxComboPopupClass() override;

    void Init() override;
    bool Create(wxWindow *Parent) override;
    wxWindow *GetControl() override { return this; }
    /* Selects the item of that text (none when there is none). */
    void SetStringValue(const wxString &Text) override;
    wxString GetStringValue() const override;
    void AppendItem(const wxString &Text);

private:
    int Id;
    void OnMouseMove(wxMouseEvent &Event);
    void OnMouseClick(wxMouseEvent &Event);
    wxDECLARE_EVENT_TABLE();
};

#endif /* VRN_DSP_WX_LIST_BOX_COMBO_POPUP_H */
