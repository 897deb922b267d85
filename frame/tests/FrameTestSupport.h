/* Shared by the main-window tests: the toolkit runs (frame_tests.cpp sets  */
/* it up once per executable) and frames are built and torn down per test. */
#ifndef FRAME_TEST_SUPPORT_H
#define FRAME_TEST_SUPPORT_H

#include <memory>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "TarvexTestFiles.h"

#include <unistd.h>
#include <wx/app.h>

#include "VrnDspConfig.h"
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

/* A configuration of the built-in defaults, installed as the global one. */
inline std::unique_ptr<VrnDspConfigClass> InstallDefaultConfig()
{
    static char Name[] = "Tarvex";
    static char *Argv[] = {Name, nullptr};
    auto Cfg = std::make_unique<VrnDspConfigClass>("", 1, Argv);
    VrnDspGlblConfig = Cfg.get();
    return Cfg;
}

/* A 900 x 700 window on the shipped objects. */
inline VrnDspStartupConfigStruct TestWindowConfig()
{
    VrnDspStartupConfigStruct S;
    S.AppWidth = 900;
    S.AppHeight = 700;
    S.AppObjectsDir = std::string(TARVEX_BIN_DIR) + "/TarvexData/Objects";
    return S;
}

#endif /* FRAME_TEST_SUPPORT_H */
