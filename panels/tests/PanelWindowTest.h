/* A main window of one view on the shipped configuration, for the tests  */
/* of the panels it opens, and their controls found by id as a user's     */
/* clicks reach them.                                                       */
#ifndef PANEL_WINDOW_TEST_H
#define PANEL_WINDOW_TEST_H

#include <gtest/gtest.h>

#include <wx/checkbox.h>

#include "FrameTestSupport.h"
#include "VrnDspConfig.h"

class PanelWindowTest : public FrameTest {
protected:
    void SetUp() override
    {
        Cfg = InstallDefaultConfig();
        Open(ViewsWindowConfig(1));
    }
    void TearDown() override { VrnDspGlblConfig = nullptr; }
    /* The control of that id (its label carries the same id). */
    template <typename T> T *Widget(wxWindow *Parent, int Id)
    {
        for (wxWindow *W : Parent->GetChildren()) {
            if (auto *C = dynamic_cast<T *>(W); C != nullptr && W->GetId() == Id)
                return C;
            if (T *Below = Widget<T>(W, Id))
                return Below;
        }
        return nullptr;
    }
    /* A toolkit command of a control, as a click sends it.                */
    void Send(wxWindow *Control, wxEventType Type, int Int = 0)
    {
        ASSERT_NE(Control, nullptr);
        wxCommandEvent E(Type, Control->GetId());
        E.SetEventObject(Control);
        E.SetInt(Int);
        Control->GetEventHandler()->ProcessEvent(E);
    }
    /* A click on a check box as the toolkit reports it.                   */
    void Toggle(wxWindow *Panel, int Id, bool On)
    {
        auto *Box = Widget<wxCheckBox>(Panel, Id);
        ASSERT_NE(Box, nullptr) << Id;
        Box->SetValue(On);
        Send(Box, wxEVT_CHECKBOX, On);
    }
};

#endif /* PANEL_WINDOW_TEST_H */
