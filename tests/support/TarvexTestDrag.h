/* Drags from a small stand-in for a file manager (TARVEX_DRAG_SOURCE),    */
/* whose window sits at the top left of the test X server's screen: the    */
/* stand-in started on what it offers, and xdotool's path that presses on  */
/* its window, moves to the drop point in eight steps and lets go.         */
#ifndef TARVEX_TEST_DRAG_H
#define TARVEX_TEST_DRAG_H

#include <cstdio>
#include <cstdlib>
#include <string>

namespace tarvex_drag {

/* The stand-in started in the background on Args (files, or "--text" and */
/* a text), printing "ready" and then "drag result" into Out; false when  */
/* it cannot be started.                                                   */
inline bool StartSource(const std::string &Args, const std::string &Out)
{
    std::remove(Out.c_str());
    std::string Cmd = std::string(TARVEX_DRAG_SOURCE) + " " + Args + " > '" + Out + "' 2>/dev/null &";
    return std::system(Cmd.c_str()) == 0;
}

/* The xdotool command of the drag onto the screen point (x, y). */
inline std::string DragPath(int x, int y)
{
    std::string Path = "xdotool mousemove 30 30 sleep 0.3 mousedown 1 sleep 0.3";
    for (int s = 1; s <= 8; s++)
        Path += " mousemove " + std::to_string(30 + (x - 30) * s / 8) + " " + std::to_string(30 + (y - 30) * s / 8) +
                " sleep 0.1";
    return Path + " sleep 0.5 mouseup 1";
}

} // namespace tarvex_drag

#endif /* TARVEX_TEST_DRAG_H */
