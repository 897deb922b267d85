/* A plug-in's editor in the view of the shipped program: the program      */
/* started on a saved scene without the grid, the view turned to the      */
/* orthographic front view (x right, y up) by its keys, and the editor     */
/* opened on an object from the scene tree; the colours of the basis      */
/* functions the editors draw and the view's pixels of a colour.          */
#ifndef TARVEX_APP_EDITOR_VIEW_H
#define TARVEX_APP_EDITOR_VIEW_H

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "AppBareGui.h"
#include "AppPluginSteps.h"

namespace tarvex_app {

template <class Base> class AppEditorView : public Base {
protected:
    Box View;
    /* Where the edited object's row of the scene tree was clicked. */
    std::pair<int, int> Row;

    /* The colour of basis function i (from 0) as the view shows it.      */
    static bool IsBasis(const unsigned char *p, int i)
    {
        const int k = i + 1, R = k & 1 ? 255 : 129, G = k & 2 ? 255 : 129, B = k & 4 ? 255 : 129;
        return std::abs(p[0] - R) <= 3 && std::abs(p[1] - G) <= 3 && std::abs(p[2] - B) <= 3;
    }
    /* The pixels of Match in the view, as (x, y). */
    template <typename F> std::vector<std::pair<int, int>> Pixels(F Match)
    {
        std::vector<std::pair<int, int>> Out;
        for (int y = View.Top + 2; y < View.Bottom - 1; y++)
            for (int x = View.Left + 2; x < View.Right - 1; x++)
                if (Match(this->Shot.At(x, y)))
                    Out.emplace_back(x, y);
        return Out;
    }
    std::string Log() { return ReadFile(this->Dir + "/stderr.txt"); }

    /* Runs a drag in the program's view with the keys Held ("ctrl",      */
    /* "shift") down, through the screen points Path ("x y"): pressed at   */
    /* the first, moved through the rest, and held at the last a while,    */
    /* moving a pixel, for six seconds before the release: a loaded        */
    /* program's toolkit may hold back or drop a held drag's motions until  */
    /* further ones come, and still sees the pointer at the end of the      */
    /* drag. Then, xdotool's commands, runs right after the release.        */
    int DragHolding(const std::vector<std::string> &Held, const std::vector<std::string> &Path,
                    const std::string &Then = "")
    {
        if (Path.empty())
            return -1;
        std::string Down, Up;
        for (const std::string &K : Held)
            Down += " keydown " + K, Up = " keyup " + K + Up;
        std::string Keys = "xdotool search --onlyvisible --name '^Tarvex$' windowfocus --sync %1 mousemove " + Path[0] +
                           " sleep 0.5" + Down + " sleep 0.3 mousemove " + Path[0] + " sleep 0.3 mousedown 1 sleep 0.3";
        for (size_t s = 1; s < Path.size(); s++)
            Keys += " mousemove " + Path[s] + " sleep 0.3";
        int x = 0, y = 0;
        std::sscanf(Path.back().c_str(), "%d %d", &x, &y);
        for (int s = 0; s < 20; s++)
            Keys += " mousemove " + std::to_string(x + (s + 1) % 2) + " " + std::to_string(y) + " sleep 0.3";
        return this->Shell(Keys + " sleep 0.3 mouseup 1 sleep 0.3" + Up + (Then.empty() ? "" : " sleep 0.3 " + Then));
    }
    int CtrlShiftDrag(const std::vector<std::string> &Path) { return DragHolding({"ctrl", "shift"}, Path); }
    /* The pointer to the view's lower left corner, off every object: the */
    /* object under the pointer is drawn highlighted, with its summary.    */
    std::string PointerOff() const
    {
        return "mousemove " + std::to_string(View.Left + 10) + " " + std::to_string(View.Bottom - 10);
    }
    /* Grabs the screen until Ready holds, sending the pointer off the     */
    /* objects again now and then: the object under a resting pointer is   */
    /* drawn highlighted, with its summary over it.                        */
    template <typename Pred> bool WaitForScreenPointerOff(Pred Ready)
    {
        int Tries = 0;
        return this->WaitForScreen([&] {
            if (++Tries % 10 == 0)
                this->Shell("xdotool " + PointerOff());
            return Ready();
        });
    }

    /* The program started on the scene at Path, the editor opened on the */
    /* object in the tree row after the Plain rows of plain object icons   */
    /* (the loaded root, the axes' group, its group, the three axes and the */
    /* objects before it); Title, the editor's tool tip, is waited for in  */
    /* the log and, with Basis, the basis functions in the view. Bindings: */
    /* more binding lines of the configuration. The program's id.          */
    pid_t StartEditor(const std::string &Path, size_t Plain, const std::string &Title, bool Basis,
                      const std::string &Bindings = "")
    {
        WriteBareGui(this->Dir);
        std::string Cfg = ReadFile(this->ShippedConfig());
        const std::string Keys = "KeyMouseBinding {\n";
        EXPECT_NE(Cfg.find(Keys), std::string::npos);
        Cfg.insert(Cfg.find(Keys) + Keys.size(), "  \"e\" \"HIERARCHY\" \"VRN_DSP_OBJECT_EDIT_GEOM\"\n"
                                                 "  \"d\" \"HIERARCHY\" \"VRN_DSP_OBJECT_PRINT_DETAILS\"\n"
                                                 "  \"e\" \"OPENGL\" \"VRN_DSP_OBJECT_EDIT_GEOM\"\n"
                                                 "  \"p\" \"OPENGL\" \"VRN_DSP_OBJECT_PRINT_SUMMARY\"\n"
                                                 "  \"d\" \"OPENGL\" \"VRN_DSP_OBJECT_PRINT_DETAILS\"\n"
                                                 "  \"f\" \"OPENGL\" \"VRN_DSP_VIEW_FRONT\"\n"
                                                 "  \"o\" \"OPENGL\" \"VRN_DSP_VIEW_ORTHOGRAPHIC\"\n" +
                                                     Bindings);
        std::ofstream(this->Dir + "/keys.cfg") << Cfg;
        const pid_t Pid = this->Start({this->Dir + "/keys.cfg", "-m", Path});
        View = this->WaitForView();
        EXPECT_FALSE(View.Empty()) << Log();
        int Column = 0;
        std::vector<int> Rows;
        EXPECT_TRUE(this->WaitForScreen([&] { return (Rows = this->ObjectRows(View, &Column)).size() == Plain; }))
            << Log();
        if (Rows.size() != Plain || Plain < 2)
            return Pid;
        const std::string Centre =
            std::to_string((View.Left + View.Right) / 2) + " " + std::to_string((View.Top + View.Bottom) / 2);
        const int Y = 2 * Rows[Plain - 1] - Rows[Plain - 2] + 3;
        Row = {Column + 10, Y};
        /* The first key after the focus moves may be lost: a spare one.   */
        EXPECT_EQ(this->Shell("xdotool search --onlyvisible --name '^Tarvex$' windowfocus --sync %1 mousemove " +
                              Centre + " sleep 0.5 key Shift_L sleep 0.3 key f sleep 0.3 key o"),
                  0);
        /* A loaded program may take the key before the row's click: both */
        /* are sent again until the editor opens.                          */
        EXPECT_TRUE(this->SendUntil(
            "xdotool mousemove " + std::to_string(Column + 10) + " " + std::to_string(Y) +
                " sleep 0.3 click 1 sleep 0.5 key Shift_L sleep 0.3 key e",
            [&](const std::string &L) { return Has(L, "\n" + Title + "\n"); }, 20000))
            << Log();
        if (Basis)
            EXPECT_TRUE(this->WaitForScreen([&] {
                return Pixels([](const unsigned char *p) { return IsBasis(p, 1); }).size() > 40;
            })) << Log();
        /* The editor's panel lays itself out again once it is filled, which */
        /* narrows the view: the tests measure the view after that.          */
        EXPECT_TRUE(this->WaitForSettledScreen(1500)) << Log();
        return Pid;
    }
};

} // namespace tarvex_app

#endif /* TARVEX_APP_EDITOR_VIEW_H */
