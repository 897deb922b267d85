/*
 * Turns mouse moves into a short row of direction strokes and looks their letters up as an action.
 * Begin must come first, as it clears the record and sets the anchor that AddMotion measures from.
 * Finish reads the strokes before it clears them.
 */
#include "GrMouseGesture.h"

#include <cstdlib>

#include "VrnDspConfig.h"

void VrnDspMouseGestureStruct::Begin(int x, int y)
{
    Reset();
    AnchorX = x;
    AnchorY = y;
    Active = true;
}

void VrnDspMouseGestureStruct::AddMotion(int x, int y)
{
    if (Overflow)
        return;
    int dx = x - AnchorX, dy = y - AnchorY;
    if (std::abs(dx) <= 2 && std::abs(dy) <= 2)
        return;
    AnchorX = x;
    AnchorY = y;
    // A negative dy counts as UP, and a tie goes to the vertical: a move of (3, -3) gives UP.
    int Dir = std::abs(dy) >= std::abs(dx) ? (dy <= 0 ? UP : DOWN) : (dx <= 0 ? LEFT : RIGHT);
    if (Dir == LastDirection)
        return;
    LastDirection = Dir;
    for (int &s : Strokes)
        if (s == 0) {
            s = Dir;
            return;
        }
    Overflow = true;
}

std::string VrnDspMouseGestureStruct::Text() const
{
    static const char Letters[] = " UDRL";
    std::string t;
    for (int s : Strokes)
        if (s >= UP && s <= LEFT)
            t += Letters[s];
    return t;
}

int VrnDspMouseGestureStruct::Finish(const VrnDspConfigClass *Cfg)
{
    int Action = -1;
    if (!Overflow && Cfg != nullptr) {
        std::string t = Text();
        Action = Cfg->LookupName(std::wstring(t.begin(), t.end()));
    }
    Reset();
    return Action;
}

void VrnDspMouseGestureStruct::Reset()
{
    for (int &s : Strokes)
        s = 0;
    LastDirection = 0;
    Overflow = false;
    Active = false;
}
