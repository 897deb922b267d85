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
        wxTheApp->ProcessPendingEvents();
        wxYield();
        usleep(20000);
    }
}

inline std::string PaneText(VrnDspFrameClass *F, int Page)
{
    return F->OutputWindow(Page)->GetValue().utf8_str().data();
}

struct FrameHolder {
    VrnDspFrameClass *F;
    explicit FrameHolder(const VrnDspStartupConfigStruct &Cfg) : F(new VrnDspFrameClass(&Cfg)) {}
    ~FrameHolder()
    {
        F->Destroy();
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

#ifdef TARVEX_DRAG_SOURCE
/* Drags Text from another program (as from the scene tree) and drops it at */
/* the screen point To; true once the drag has ended.                       */
inline bool DragTextOnto(const wxPoint &To, const std::string &Text)
{
    std::string Out = "/tmp/tarvex_text_drag_" + std::to_string(getpid());
    std::remove(Out.c_str());
    std::string Cmd = std::string(TARVEX_DRAG_SOURCE) + " --text " + Text + " > " + Out + " 2>/dev/null &";
    if (std::system(Cmd.c_str()) != 0)
        return false;
    auto Printed = [&](const char *What) {
        std::ifstream In(Out);
        std::string Got((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
        return Got.find(What) != std::string::npos;
    };
    for (int i = 0; i < 50 && !Printed("ready"); i++)
        Pump();
    Pump();
    std::string Path = "xdotool mousemove 30 30 sleep 0.3 mousedown 1 sleep 0.3";
    for (int s = 1; s <= 8; s++)
        Path += " mousemove " + std::to_string(30 + (To.x - 30) * s / 8) + " " +
                std::to_string(30 + (To.y - 30) * s / 8) + " sleep 0.1";
    Path += " sleep 0.5 mouseup 1 &";
    if (std::system(Path.c_str()) != 0)
        return false;
    for (int i = 0; i < 60 && !Printed("drag result"); i++)
        Pump();
    bool Ended = Printed("drag result");
    std::remove(Out.c_str());
    return Ended;
}
#endif

#endif /* FRAME_TEST_SUPPORT_H */
