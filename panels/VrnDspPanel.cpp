/*
 * Holds the base behaviour of docked panels, the table of factories by panel kind, and the
 * question asked before a cancel. Setting and getting a factory work on one shared map, so a kind
 * can be opened only after its factory was set.
 */
#include "VrnDspPanel.h"

#include <map>

#include "VrnDspPlatform.h"

VrnDspPanelClass::VrnDspPanelClass(wxWindow *Parent, wxWindowID Id, const wxPoint &Pos, const wxSize &Size, long Style)
    : wxScrolledWindow(Parent, Id, Pos, Size, Style, "panel")
{
    LineHeight = GetCharHeight() + 3;
    CharWidth = GetCharWidth();
}

void VrnDspPanelClass::ClosePanel(bool Keep)
{
    (void)Keep;
}

void VrnDspPanelClass::CancelPanel(bool OwnButton)
{
    (void)OwnButton;
}

static std::map<int, VrnDspPanelFactoryType> &Factories()
{
    // Built on the first call, so registrations made during static initialization find it ready.
    static std::map<int, VrnDspPanelFactoryType> Table;
    return Table;
}

VrnDspPanelFactoryType VrnDspSetPanelFactory(VrnDspPanelType Type, VrnDspPanelFactoryType Factory)
{
    // Read before the table changes, or the previous factory would be lost.
    VrnDspPanelFactoryType Old = VrnDspGetPanelFactory(Type);
    if (Factory == nullptr)
        Factories().erase(Type);
    else
        Factories()[Type] = Factory;
    return Old;
}

VrnDspPanelFactoryType VrnDspGetPanelFactory(VrnDspPanelType Type)
{
    auto It = Factories().find(Type);
    return It == Factories().end() ? nullptr : It->second;
}

bool VrnDspConfirmPanelCancel()
{
    return VrnDspMessageBox("Are you sure you want to cancel new settings and close panel?", "Confirmation",
                            wxOK | wxCANCEL) == wxOK;
}

bool VrnDspConfirmCancelOf(bool OwnButton)
{
    return OwnButton || VrnDspConfirmPanelCancel();
}
