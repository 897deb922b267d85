/*****************************************************************************
* Driving real windows from tests under the test X server: the toolkit set  *
* up once per test program, the event loop pumped, real mouse and key input *
* (wxUIActionSimulator, XTest), pixels read back from the screen, and a    *
* timer-driven script of steps that keeps running inside whatever modal    *
* loop a step opens, so a test can answer one dialog after another. A step *
* never blocks: it acts and returns, or returns false to be tried again.   *
* Also: the log recorded, and runs that answer dialogs by hand (without    *
* TARVEX_NONINTERACTIVE) for one scope.                                     *
*****************************************************************************/
#ifndef TARVEX_TEST_GUI_H
#define TARVEX_TEST_GUI_H

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>
#include <wx/app.h>
#include <wx/dcscreen.h>
#include <wx/dialog.h>
#include <wx/init.h>
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include "VrnDspBsLog.h"

namespace tarvex_gui {

/* The toolkit for the whole test program (register with                  */
/* testing::AddGlobalTestEnvironment).                                      */
class WxEnvironment : public testing::Environment {
    /* A test that turned TARVEX_NONINTERACTIVE off and ended early (a     */
    /* failed assertion) would leave every later test's boxes waiting for */
    /* input: each test ends with the setting it started with.           */
    class KeepNonInteractive : public testing::EmptyTestEventListener {
        void OnTestStart(const testing::TestInfo &) override
        {
            const char *V = std::getenv("TARVEX_NONINTERACTIVE");
            Had = V != nullptr;
            Old = Had ? V : "";
        }
        void OnTestEnd(const testing::TestInfo &) override
        {
            if (Had)
                setenv("TARVEX_NONINTERACTIVE", Old.c_str(), 1);
            else
                unsetenv("TARVEX_NONINTERACTIVE");
        }
        bool Had = false;
        std::string Old;
    };

public:
    void SetUp() override
    {
        static int Argc = 1;
        static char Name[] = "tarvex_gui_tests";
        static char *Argv[] = {Name, nullptr};
        /* A toolkit assertion fails the running test instead of opening a */
        /* dialog nobody answers.                                          */
        wxSetAssertHandler(
            [](const wxString &File, int Line, const wxString &, const wxString &Cond, const wxString &Msg) {
                ADD_FAILURE() << File << ":" << Line << ": " << Cond << " " << Msg;
            });
        testing::UnitTest::GetInstance()->listeners().Append(new KeepNonInteractive);
        wxApp::SetInstance(new wxApp());
        ASSERT_TRUE(wxEntryStart(Argc, Argv)) << "no X display";
        ASSERT_TRUE(wxTheApp->CallOnInit());
    }
    void TearDown() override { wxEntryCleanup(); }
};

/* Rounds of the event loop, each followed by a pause of PauseMs.          */
inline void Pump(int Rounds = 10, int PauseMs = 10)
{
    for (int i = 0; i < Rounds; i++) {
        wxTheApp->ProcessPendingEvents();
        wxYield();
        usleep(PauseMs * 1000);
    }
}

/* Runs the event loop until Done holds, at most Ms milliseconds.           */
template <typename F> bool PumpUntil(F Done, int Ms = 30000)
{
    for (int t = 0; t < Ms && !Done(); t += 10) {
        wxTheApp->ProcessPendingEvents();
        wxYield();
        usleep(10000);
    }
    return Done();
}

/* The shown top-level window of type T, or NULL.                           */
template <typename T> T *Shown()
{
    for (wxWindow *W : wxTopLevelWindows)
        if (auto *Found = dynamic_cast<T *>(W); Found != nullptr && W->IsShown() && !W->IsBeingDeleted())
            return Found;
    return nullptr;
}

/* The first child of Parent (at any depth) of type T whose label is Label */
/* ("" any).                                                                 */
template <typename T> T *Child(wxWindow *Parent, const wxString &Label = "")
{
    for (wxWindow *W : Parent->GetChildren()) {
        if (auto *Found = dynamic_cast<T *>(W); Found != nullptr && (Label.empty() || W->GetLabel() == Label))
            return Found;
        if (!W->IsTopLevel())
            if (T *Deeper = Child<T>(W, Label))
                return Deeper;
    }
    return nullptr;
}

/* The first child of Parent (at any depth) with window id Id.             */
inline wxWindow *ChildWithId(wxWindow *Parent, int Id)
{
    for (wxWindow *W : Parent->GetChildren()) {
        if (W->GetId() == Id)
            return W;
        if (!W->IsTopLevel())
            if (wxWindow *Deeper = ChildWithId(W, Id))
                return Deeper;
    }
    return nullptr;
}

inline wxPoint Centre(wxWindow *W)
{
    return W->GetScreenPosition() + wxPoint(W->GetSize().x / 2, W->GetSize().y / 2);
}

/* Real input: a click at a window's centre (the pointer stays there, so    */
/* keys go to that window), a click into a field and typed text.            */
inline void Click(wxWindow *W)
{
    if (W == nullptr) {
        ADD_FAILURE() << "no window to click";
        return;
    }
    wxUIActionSimulator Sim;
    Sim.MouseMove(Centre(W));
    Sim.MouseClick();
}

inline void ClickAt(const wxPoint &ScreenPos)
{
    wxUIActionSimulator Sim;
    Sim.MouseMove(ScreenPos);
    Sim.MouseClick();
}

inline void Type(const char *Text)
{
    wxUIActionSimulator Sim;
    Sim.Text(Text);
}

inline void Key(int KeyCode, int Modifiers = wxMOD_NONE)
{
    wxUIActionSimulator Sim;
    Sim.Char(KeyCode, Modifiers);
}

/* The screen's colour at a point, read back from the X server.            */
inline wxColour ScreenPixel(const wxPoint &ScreenPos)
{
    wxScreenDC Screen;
    wxColour C;
    Screen.GetPixel(ScreenPos.x, ScreenPos.y, &C);
    return C;
}

/* A script of steps run by a timer. Each step returns true when done      */
/* (false: try again at the next tick). Done() is true once all ran; a      */
/* script that stalls, or whose last step leaves a modal dialog up until   */
/* its time is spent, fails the test and ends the dialog (no hang).         */
class Script : public wxTimer {
public:
    explicit Script(int TimeoutMs = 20000) : FullBudget(TimeoutMs / TickMs), Budget(FullBudget) {}
    ~Script() override { Stop(); }

    Script &Step(std::function<bool()> S)
    {
        Steps.push_back(std::move(S));
        return *this;
    }
    Script &Do(std::function<void()> A)
    {
        return Step([A] {
            A();
            return true;
        });
    }
    Script &WaitFor(std::function<bool()> Cond) { return Step(std::move(Cond)); }
    /* Waits Ms for the events of the step before to arrive.                */
    Script &Wait(int Ms = 150)
    {
        auto Left = std::make_shared<int>(Ms / TickMs);
        return Step([Left] { return --*Left <= 0; });
    }
    /* Acts, then again every EveryMs until Done holds: a key that a loaded */
    /* X server lost while the focus moved is sent again.                   */
    Script &Until(std::function<void()> Act, std::function<bool()> Done, int EveryMs = 1000)
    {
        auto Left = std::make_shared<int>(0);
        return Step([=] {
            if (Done())
                return true;
            if (--*Left <= 0) {
                Act();
                *Left = EveryMs / TickMs;
            }
            return false;
        });
    }
    /* Waits until a window of type T is shown and laid out, then acts on   */
    /* it and gives the events of the act time to arrive.                   */
    template <typename T> Script &On(std::function<void(T *)> A)
    {
        WaitFor([] { return Shown<T>() != nullptr; });
        Wait(200);
        return Step([A] {
                   T *W = Shown<T>();
                   if (W == nullptr)
                       return false;
                   A(W);
                   return true;
               })
            .Wait();
    }
    void Go() { Start(TickMs); }
    bool Done() const { return Steps.empty(); }
    bool Failed() const { return Stalled; }

    void Notify() override
    {
        /* After the last step, the script watches the modal dialog that    */
        /* step left up, for a budget of its own, until it closes.           */
        if (Steps.empty() && (!LeftUp || !LeftUp->IsModal())) {
            Stop();
            return;
        }
        if (--Budget <= 0) {
            Stalled = true;
            ADD_FAILURE() << "the script stalled with " << Steps.size() << " steps left"
                          << (Steps.empty() ? " and a modal dialog up" : "");
            Steps.clear();
            Stop();
            for (wxWindow *W : wxTopLevelWindows)
                if (auto *D = dynamic_cast<wxDialog *>(W); D != nullptr && D->IsModal())
                    D->EndModal(wxID_CANCEL);
            return;
        }
        if (!Steps.empty() && Steps.front()()) {
            Steps.pop_front();
            if (Steps.empty()) {
                Budget = FullBudget;
                for (wxWindow *W : wxTopLevelWindows)
                    if (auto *D = dynamic_cast<wxDialog *>(W); D != nullptr && D->IsModal())
                        LeftUp = D;
            }
        }
    }

private:
    static constexpr int TickMs = 20;
    std::deque<std::function<bool()>> Steps;
    const int FullBudget;
    int Budget;
    bool Stalled = false;
    wxWeakRef<wxDialog> LeftUp;
};

/* Keys for a popup menu, which runs a loop of its own until it closes:    */
/* sent once the menu is shown, since a key sent before the menu grabs the */
/* keyboard is lost and the menu would then wait for ever. A menu still    */
/* up long after its keys fails the test and is closed with Escape.         */
class PopupKeys : public wxTimer {
public:
    PopupKeys(wxWindow *Owner, std::vector<int> Keys) : Owner(Owner), Keys(std::move(Keys))
    {
        Owner->Bind(wxEVT_MENU_OPEN, &PopupKeys::OnOpen, this);
        Owner->Bind(wxEVT_MENU_CLOSE, &PopupKeys::OnClose, this);
        Start(TickMs);
    }
    ~PopupKeys() override
    {
        Stop();
        Owner->Unbind(wxEVT_MENU_OPEN, &PopupKeys::OnOpen, this);
        Owner->Unbind(wxEVT_MENU_CLOSE, &PopupKeys::OnClose, this);
    }
    void Notify() override
    {
        if (!Open || ++Ticks < 3)
            return;
        wxUIActionSimulator Sim;
        if (!Sent) {
            for (int k : Keys) {
                Sim.Char(k);
                wxMilliSleep(80);
            }
            Sent = true;
            Ticks = 0;
        } else if (Ticks == 15000 / TickMs) {
            ADD_FAILURE() << "the popup menu stayed up after its keys";
            Sim.Char(WXK_ESCAPE);
        }
    }

private:
    void OnOpen(wxMenuEvent &E)
    {
        Open = true;
        Ticks = 0;
        E.Skip();
    }
    void OnClose(wxMenuEvent &E)
    {
        Open = false;
        E.Skip();
    }
    static constexpr int TickMs = 100;
    wxWindow *Owner;
    std::vector<int> Keys;
    bool Open = false, Sent = false;
    int Ticks = 0;
};

/* The log, recorded while it lives.                                        */
class LogRecorder : public VrnDspLogSinkClass {
public:
    struct LineStruct {
        std::string Text;
        int Level;
    };
    std::vector<LineStruct> Lines;

    LogRecorder() : Old(TarvexLogSetSink(this)) {}
    ~LogRecorder() override { TarvexLogSetSink(Old); }
    void AppendOutputText(const char *Text, const VrnDspLogColourStruct &, int Level) override
    {
        Lines.push_back({Text, Level});
    }
    std::string All() const
    {
        std::string S;
        for (const LineStruct &L : Lines)
            S += L.Text;
        return S;
    }
    bool Has(const std::string &Text, int Level) const
    {
        for (const LineStruct &L : Lines)
            if (L.Text == Text && L.Level == Level)
                return true;
        return false;
    }

private:
    VrnDspLogSinkClass *Old;
};

/* Dialogs wait for real input in this scope (TARVEX_NONINTERACTIVE off).   */
class Interactive {
public:
    Interactive()
    {
        const char *V = std::getenv("TARVEX_NONINTERACTIVE");
        Had = V != nullptr;
        if (Had)
            Old = V;
        unsetenv("TARVEX_NONINTERACTIVE");
    }
    ~Interactive()
    {
        if (Had)
            setenv("TARVEX_NONINTERACTIVE", Old.c_str(), 1);
    }

private:
    bool Had = false;
    std::string Old;
};

} // namespace tarvex_gui

#endif /* TARVEX_TEST_GUI_H */
