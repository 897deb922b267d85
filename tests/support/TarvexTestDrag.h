/* Drags from a small stand-in for a file manager (TARVEX_DRAG_SOURCE),    */
/* whose window sits at the top left of the test X server's screen: the    */
/* stand-in started on what it offers, and xdotool's path that presses on  */
/* its window, moves to the drop point in eight steps, stays there a while */
/* and lets go.                                                            */
#ifndef TARVEX_TEST_DRAG_H
#define TARVEX_TEST_DRAG_H

#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace tarvex_drag {

/* The stand-in started in the background on Args (files, or "--text" and */
/* a text), printing "ready" and then "drag result" into Out, its process */
/* id into Out.pid; false when it cannot be started.                       */
inline bool StartSource(const std::string &Args, const std::string &Out)
{
    std::remove(Out.c_str());
    std::string Cmd =
        std::string(TARVEX_DRAG_SOURCE) + " " + Args + " > '" + Out + "' 2>/dev/null & echo $! > '" + Out + ".pid'";
    return std::system(Cmd.c_str()) == 0;
}

/* Ends the stand-in that StartSource(..., Out) started: one whose press  */
/* started no drag waits for ever.                                         */
inline void StopSource(const std::string &Out)
{
    long Pid = 0;
    std::ifstream(Out + ".pid") >> Pid;
    if (Pid > 0)
        kill(static_cast<pid_t>(Pid), SIGKILL);
}

/* The xdotool command of the drag onto the screen point (x, y). The       */
/* stand-in sends a new position only once the program has answered the   */
/* last, and the drop goes where the last answered position was: the       */
/* pointer stays at the target for a while, moving a pixel, so that a slow */
/* program has seen it there before the release.                           */
inline std::string DragPath(int x, int y)
{
    std::string Path = "xdotool mousemove 30 30 sleep 0.3 mousedown 1 sleep 0.3";
    for (int s = 1; s <= 8; s++)
        Path += " mousemove " + std::to_string(30 + (x - 30) * s / 8) + " " + std::to_string(30 + (y - 30) * s / 8) +
                " sleep 0.1";
    for (int s = 0; s < 10; s++)
        Path += " mousemove " + std::to_string(x + s % 2) + " " + std::to_string(y) + " sleep 0.2";
    return Path + " mouseup 1";
}

} // namespace tarvex_drag

#endif /* TARVEX_TEST_DRAG_H */
