/* Shared by the tests of the main window and of its families of windows: */
/* the toolkit runs (FrameTestEnvironment.cpp sets it up once per test     */
/* program) and frames are built and torn down per test.                   */
#ifndef FRAME_TEST_SUPPORT_H
#define FRAME_TEST_SUPPORT_H

#include <memory>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "TarvexTestFiles.h"
#include "TarvexTestGui.h"

#include <unistd.h>
#include <wx/app.h>

#include "VrnDspConfig.h"
#include "VrnDspFrame.h"
#include "VrnDspWxTextEditWindow.h"

inline void Pump()
{
    tarvex_gui::Pump(20, 20);
}

inline std::string PaneText(VrnDspFrameClass *F, int Page)
{
    return F->OutputWindow(Page)->GetValue().utf8_str().data();
}

/* How often Part stands in Text. */
inline int Occurrences(const std::string &Text, const std::string &Part)
{
    int n = 0;
    for (std::size_t At = Text.find(Part); At != std::string::npos; At = Text.find(Part, At + 1))
        n++;
    return n;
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

/* A 1000 x 800 window with the views of arrangement Code (0 none). */
inline VrnDspStartupConfigStruct ViewsWindowConfig(int Code)
{
    VrnDspStartupConfigStruct S;
    S.AppWidth = 1000;
    S.AppHeight = 800;
    S.OglSetup = Code;
    return S;
}

/* A test with a global configuration (Cfg) and a main window (H, F) that  */
/* Open builds on it.                                                      */
class FrameTest : public testing::Test {
protected:
    std::unique_ptr<VrnDspConfigClass> Cfg;
    std::unique_ptr<FrameHolder> H;
    VrnDspFrameClass *F = nullptr;

    /* The window, built and initialised, its first events handled. */
    void Open(const VrnDspStartupConfigStruct &Startup = TestWindowConfig())
    {
        H = std::make_unique<FrameHolder>(Startup);
        F = H->F;
        F->Initialize();
        Pump();
    }
};

#ifdef TARVEX_DRAG_SOURCE
#include "TarvexTestDrag.h"

/* Drags Text from another program (as from the scene tree) and drops it at */
/* the screen point To; true once the drag has ended. The drop is served by */
/* this program's event loop, which runs meanwhile.                         */
inline bool DragTextOnto(const wxPoint &To, const std::string &Text)
{
    std::string Out = "/tmp/tarvex_text_drag_" + std::to_string(getpid());
    if (!tarvex_drag::StartSource("--text " + Text, Out))
        return false;
    auto Printed = [&](const char *What) { return ReadFile(Out).find(What) != std::string::npos; };
    for (int i = 0; i < 50 && !Printed("ready"); i++)
        Pump();
    Pump();
    if (std::system((tarvex_drag::DragPath(To.x, To.y) + " &").c_str()) != 0)
        return false;
    for (int i = 0; i < 60 && !Printed("drag result"); i++)
        Pump();
    bool Ended = Printed("drag result");
    std::remove(Out.c_str());
    std::remove((Out + ".pid").c_str());
    return Ended;
}
#endif

#endif /* FRAME_TEST_SUPPORT_H */
