/* Menu parameters: the values of the function tabs' controls, read, set
 * and enabled by window id. */
#include <cstring>
#include <vector>

#include <wx/checkbox.h>
#include <wx/combo.h>
#include <wx/radiobox.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include "VrnDspBsLog.h"
#include "VrnDspFrame.h"
#include "VrnDspMenuTab.h"
#include "VrnDspWxListBoxComboPopup.h"
#include "VrnDspWxRealSpinCtrl.h"

namespace {

/* Every window of that id under Window, depth first. */
void Collect(wxWindow *Window, int Id, std::vector<wxWindow *> &Found)
{
    // A window comes before its own descendants, and siblings keep their order in the child list.
    // The components of a vector row share one id, so this order decides which field is first,
    // second and third.
    for (wxWindow *Child : Window->GetChildren()) {
        if (Child->GetId() == Id)
            Found.push_back(Child);
        Collect(Child, Id, Found);
    }
}

// A NULL page gives an empty list, so callers can pass the current page unchecked.
std::vector<wxWindow *> WindowsOf(wxWindow *Page, int Id)
{
    std::vector<wxWindow *> Found;
    if (Page != nullptr)
        Collect(Page, Id, Found);
    return Found;
}

// Skips windows that share the id but have another class. Classes derived from T match as well,
// which the text case of GetMenuParameter has to allow for.
template <class T> T *First(const std::vector<wxWindow *> &Windows)
{
    for (wxWindow *w : Windows)
        if (auto *c = dynamic_cast<T *>(w))
            return c;
    return nullptr;
}

void CopyText(const wxString &Text, unsigned char *Area)
{
    // The buffer must stay in a variable: it owns the bytes that are measured and then copied.
    const wxScopedCharBuffer Utf8 = Text.utf8_str();
    // Area must hold 512 bytes. A text of 600 bytes is cut to its first 511, with the terminator
    // at index 511.
    size_t n = std::min(std::strlen(Utf8.data()), static_cast<size_t>(511));
    std::memcpy(Area, Utf8.data(), n);
    Area[n] = 0;
}

/* The real fields of the vector row whose first field is given, in order. */
std::vector<VrnDspWxRealSpinCtrlClass *> RealFields(const std::vector<wxWindow *> &Windows)
{
    std::vector<VrnDspWxRealSpinCtrlClass *> Fields;
    for (wxWindow *w : Windows)
        if (auto *r = dynamic_cast<VrnDspWxRealSpinCtrlClass *>(w))
            Fields.push_back(r);
    return Fields;
}

} // namespace

// Writes the control's value into Area as raw bytes whose form depends on Kind: one byte for a
// check box, an int for a radio box or integer, a terminated string for a selection or text, one
// double for a real and three for a vector. False means that no fitting control was found.
bool VrnDspFrameClass::GetMenuParameter(int Id, int Kind, unsigned char *Area)
{
    const double Unset = -1.0;
    // Area starts out as the double -1.0, so a failed lookup leaves that value. Area therefore
    // needs room for a double even for the smaller kinds.
    std::memcpy(Area, &Unset, sizeof Unset);
    std::vector<wxWindow *> Windows;
    if (MenuTabWin != nullptr) {
        wxWindow *Current = MenuTabWin->GetCurrentPage();
        if (Current == nullptr)
            TarvexLogErrPrintf("Failed to find current selected page.\n");
        // The same id may occur on several tabs, so the page in front is asked first. Only when it
        // has no such window are the others tried in order, up to the first page that has one.
        Windows = WindowsOf(Current, Id);
        for (size_t i = 0; Windows.empty() && i < MenuTabWin->GetPageCount(); i++)
            Windows = WindowsOf(MenuTabWin->GetPage(i), Id);
    }
    const char *Missing = nullptr;
    switch (Kind) {
    case VRN_DSP_WIDGET_CHECKBOX:
        if (auto *c = First<wxCheckBox>(Windows))
            Area[0] = c->GetValue() ? 1 : 0;
        else
            Missing = "CheckBox";
        break;
    case VRN_DSP_WIDGET_RADIOBOX:
        if (auto *r = First<wxRadioBox>(Windows)) {
            int i = r->GetSelection();
            std::memcpy(Area, &i, sizeof i);
        } else
            Missing = "RadioBox";
        break;
    case VRN_DSP_WIDGET_SELECTION: {
        auto *Combo = First<wxComboCtrl>(Windows);
        auto *Popup =
            Combo != nullptr ? dynamic_cast<VrnDspWxListBoxComboPopupClass *>(Combo->GetPopupControl()) : nullptr;
        if (Popup != nullptr)
            CopyText(Popup->GetStringValue(), Area);
        else
            Missing = "PopupCtrl";
        break;
    }
    case VRN_DSP_WIDGET_TEXT:
        // A real field can also be found as a text control; it is refused here, since its value is
        // read as a double under its own kinds.
        if (auto *t = First<wxTextCtrl>(Windows);
            t != nullptr && dynamic_cast<VrnDspWxRealSpinCtrlClass *>(t) == nullptr)
            CopyText(t->GetValue(), Area);
        else
            Missing = "Text";
        break;
    case VRN_DSP_WIDGET_INTEGER:
        if (auto *s = First<wxSpinCtrl>(Windows)) {
            int i = s->GetValue();
            std::memcpy(Area, &i, sizeof i);
        } else
            Missing = "SpinCtrl";
        break;
    case VRN_DSP_WIDGET_REAL:
    case VRN_DSP_WIDGET_VECTOR: {
        std::vector<VrnDspWxRealSpinCtrlClass *> Fields = RealFields(Windows);
        size_t Want = Kind == VRN_DSP_WIDGET_REAL ? 1 : 3;
        // Checked before anything is written: a vector row with only two fields fails as a whole
        // and leaves -1.0 in Area.
        if (Fields.size() < Want) {
            Missing = "RealSpinCtrl";
            break;
        }
        for (size_t i = 0; i < Want; i++) {
            double d = Fields[i]->GetRealValue();
            // Component i lands at byte i * 8 with 8-byte doubles, so a vector fills bytes 0 to
            // 23. The copy is bytewise because Area need not be aligned for a double.
            std::memcpy(Area + i * sizeof d, &d, sizeof d);
        }
        break;
    }
    // A kind without a readable value counts as success, and Area keeps -1.0.
    default: return true;
    }
    if (Missing != nullptr) {
        TarvexLogErrPrintf("Failed to find \"%s\" control.\n", Missing);
        return false;
    }
    return true;
}

// Unlike GetMenuParameter, this sets the control on every page that has the id, so copies on
// different tabs agree. Without a tab window there is nothing to set and the result is true.
bool VrnDspFrameClass::SetMenuParameter(int Id, int Kind, VrnDspActionValueStruct Value)
{
    if (MenuTabWin == nullptr)
        return true;
    const unsigned char *v = Value.Value;
    // Value is this function's own copy, so ending it with a zero bounds the string kinds without
    // touching the caller's data.
    Value.Value[sizeof Value.Value - 1] = 0;
    for (size_t p = 0; p < MenuTabWin->GetPageCount(); p++) {
        std::vector<wxWindow *> Windows = WindowsOf(MenuTabWin->GetPage(p), Id);
        if (Windows.empty())
            continue;
        int i;
        // Read for every kind, but used only by the radio box and integer cases.
        std::memcpy(&i, v, sizeof i);
        switch (Kind) {
        case VRN_DSP_WIDGET_CHECKBOX:
            if (auto *c = First<wxCheckBox>(Windows))
                c->SetValue(v[0] != 0);
            break;
        case VRN_DSP_WIDGET_RADIOBOX:
            // An index outside the choices is ignored: with three choices, 0 to 2 select and 3
            // changes nothing.
            if (auto *r = First<wxRadioBox>(Windows); r != nullptr && i >= 0 && i < static_cast<int>(r->GetCount()))
                r->SetSelection(i);
            break;
        case VRN_DSP_WIDGET_SELECTION: {
            auto *Combo = First<wxComboCtrl>(Windows);
            // This is the only kind that reports a missing control; it also ends the walk, so
            // later pages are not reached. The other kinds just skip the page.
            if (Combo == nullptr) {
                TarvexLogErrPrintf("Failed to find \"ComboCtrl\" control.\n");
                return false;
            }
            // The popup and the combo each hold the text, so both are set; GetMenuParameter reads
            // it back from the popup.
            wxString Text = wxString::FromUTF8(reinterpret_cast<const char *>(v));
            if (Combo->GetPopupControl() != nullptr)
                Combo->GetPopupControl()->SetStringValue(Text);
            /* Changing the text sends no event, so no action runs again. */
            Combo->ChangeValue(Text);
            Combo->Refresh();
            break;
        }
        case VRN_DSP_WIDGET_TEXT:
            if (auto *t = First<wxTextCtrl>(Windows))
                t->ChangeValue(wxString::FromUTF8(reinterpret_cast<const char *>(v)));
            break;
        case VRN_DSP_WIDGET_INTEGER:
            if (auto *s = First<wxSpinCtrl>(Windows))
                s->SetValue(i);
            break;
        case VRN_DSP_WIDGET_REAL:
        case VRN_DSP_WIDGET_VECTOR: {
            std::vector<VrnDspWxRealSpinCtrlClass *> Fields = RealFields(Windows);
            // Sets as many fields as there are, at most one for a real and three for a vector, so
            // a short row is filled in part.
            size_t n = std::min(Fields.size(), static_cast<size_t>(Kind == VRN_DSP_WIDGET_REAL ? 1 : 3));
            for (size_t f = 0; f < n; f++) {
                double d;
                std::memcpy(&d, v + f * sizeof d, sizeof d);
                /* The field's own text event must not run the action. */
                ToolEventGuard = true;
                Fields[f]->SetValue(d);
                ToolEventGuard = false;
            }
            break;
        }
        default: break;
        }
    }
    return true;
}

void VrnDspFrameClass::EnableMenuParameter(int Id, int Kind, bool Enable)
{
    if (MenuTabWin == nullptr || Kind == VRN_DSP_WIDGET_REGULAR || Kind == VRN_DSP_WIDGET_UNKNOWN)
        return;
    for (size_t p = 0; p < MenuTabWin->GetPageCount(); p++) {
        std::vector<wxWindow *> Windows = WindowsOf(MenuTabWin->GetPage(p), Id);
        // A vector row is three windows under one id, and all of them must change together. For
        // other kinds only the first window with the id on each page is switched, whatever its
        // class.
        size_t n = Kind == VRN_DSP_WIDGET_VECTOR ? 3 : 1;
        for (size_t i = 0; i < Windows.size() && i < n; i++)
            Windows[i]->Enable(Enable);
    }
}

// Refills the popup list on every page that has this combo. Items ends with a NULL entry; a NULL
// Items or an empty list clears both the popup and the shown text.
void VrnDspFrameClass::SetMenuChoiceItems(const char *const *Items)
{
    if (MenuTabWin == nullptr)
        return;
    const int RecentFiles = 123;
    for (size_t p = 0; p < MenuTabWin->GetPageCount(); p++) {
        auto *Combo = First<wxComboCtrl>(WindowsOf(MenuTabWin->GetPage(p), RecentFiles));
        auto *Popup =
            Combo != nullptr ? dynamic_cast<VrnDspWxListBoxComboPopupClass *>(Combo->GetPopupControl()) : nullptr;
        if (Popup == nullptr)
            continue;
        Popup->Clear();
        for (int i = 0; Items != nullptr && Items[i] != nullptr; i++)
            Popup->AppendItem(wxString::FromUTF8(Items[i]));
        // The first entry becomes the shown text, and ChangeValue sends no text event for it.
        Combo->ChangeValue(Items != nullptr && Items[0] != nullptr ? wxString::FromUTF8(Items[0]) : wxString());
        Combo->Refresh();
    }
}
