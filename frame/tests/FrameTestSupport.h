/* Shared by the main-window tests: the toolkit runs (frame_tests.cpp sets  */
/* it up once per executable) and frames are built and torn down per test. */
#ifndef FRAME_TEST_SUPPORT_H
#define FRAME_TEST_SUPPORT_H

#include <string>

#include <unistd.h>
#include <wx/app.h>

#include "VrnDspFrame.h"
#include "VrnDspWxTextEditWindow.h"

inline void Pump()
{
    for (int i = 0; i < 20; i++) {
        wxTheApp -> ProcessPendingEvents();
        wxYield();
        usleep(20000);
    }
}

inline std::string PaneText(VrnDspFrameClass *F, int Page)
{
    return F -> OutputWindow(Page) -> GetValue().utf8_str().data();
}

struct FrameHolder {
    VrnDspFrameClass *F;
    explicit FrameHolder(const VrnDspStartupConfigStruct &Cfg)
        : F(new VrnDspFrameClass(&Cfg)) {}
    ~FrameHolder()
    {
        F -> Destroy();
        Pump();
    }
};

#endif /* FRAME_TEST_SUPPORT_H */
