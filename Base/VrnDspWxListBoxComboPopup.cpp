/*
 * Serves a combo control as its drop-down list, with the list box selection as the only state of
 * the choice. The combo control exchanges text with it through SetStringValue and GetStringValue,
 * mouse motion moves the selection, and a left press reports the selection and dismisses the list.
 */
#include "VrnDspWxListBoxComboPopup.h"

wxBEGIN_EVENT_TABLE(VrnDspWxListBoxComboPopupClass, wxListBox) EVT_MOTION(VrnDspWxListBoxComboPopupClass::OnMouseMove)
    EVT_LEFT_DOWN(VrnDspWxListBoxComboPopupClass::OnMouseClick) wxEND_EVENT_TABLE()

        VrnDspWxListBoxComboPopupClass::VrnDspWxListBoxComboPopupClass(int Id)
    : Id(Id)
{
}

VrnDspWxListBoxComboPopupClass::~VrnDspWxListBoxComboPopupClass() = default;

void VrnDspWxListBoxComboPopupClass::Init() {}

bool VrnDspWxListBoxComboPopupClass::Create(wxWindow *Parent)
{
    return wxListBox::Create(Parent, Id, wxDefaultPosition, wxSize(0, 0), 0, nullptr, wxLB_SINGLE | wxLB_HSCROLL,
                             wxDefaultValidator, "listBox");
}

void VrnDspWxListBoxComboPopupClass::SetStringValue(const wxString &Text)
{
    // The comparison is case-sensitive; a text without a match leaves the earlier selection in
    // place.
    int i = FindString(Text, true);
    if (i != wxNOT_FOUND)
        SetSelection(i);
}

wxString VrnDspWxListBoxComboPopupClass::GetStringValue() const
{
    int i = GetSelection();
    return i != wxNOT_FOUND ? GetString(i) : wxString();
}

void VrnDspWxListBoxComboPopupClass::AppendItem(const wxString &Text)
{
    Append(Text);
}

void VrnDspWxListBoxComboPopupClass::OnMouseMove(wxMouseEvent &Event)
{
    // A position over no item, such as below the last one, keeps the selection.
    int i = HitTest(Event.GetPosition());
    if (i != wxNOT_FOUND)
        SetSelection(i);
    Event.Skip();
}

void VrnDspWxListBoxComboPopupClass::OnMouseClick(wxMouseEvent &Event)
{
    /* The list lives in the drop-down window, which passes no command     */
    /* events on: the combo control takes the event to the toolbar.        */
    wxComboCtrl *Combo = GetComboCtrl();
    // Allocated on the heap because wxQueueEvent takes ownership. The event is delivered from the
    // event loop later, after this handler has returned.
    auto *Selected = new wxCommandEvent(wxEVT_LISTBOX, Id);
    Selected->SetEventObject(this);
    // Reports the current selection, not the item at the click position; with none it is
    // wxNOT_FOUND and the text is empty.
    Selected->SetInt(GetSelection());
    Selected->SetString(GetStringValue());
    wxQueueEvent(Combo != nullptr ? static_cast<wxEvtHandler *>(Combo) : GetParent(), Selected);
    Dismiss();
    Event.Skip();
}
