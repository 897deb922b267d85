/*****************************************************************************
* The two-button stroke gesture of the views: left and right pressed       *
* together start it, every move of more than 2 pixels from the anchor adds *
* a direction unless it repeats the last one, and releasing either button   *
* looks the strokes up ("U", "D", "R", "L" in order) among the             *
* configuration's gesture entries. More than five strokes bind nothing.     *
*****************************************************************************/
#ifndef GR_MOUSE_GESTURE_H
#define GR_MOUSE_GESTURE_H

#include <string>

class VrnDspConfigClass;

struct VrnDspMouseGestureStruct {
    enum { MAX_STROKES = 5, UP = 1, DOWN = 2, RIGHT = 3, LEFT = 4 };

    int Strokes[MAX_STROKES] = {0, 0, 0, 0, 0};
    int LastDirection = 0;
    bool Overflow = false;
    bool Active = false;
    int AnchorX = 0, AnchorY = 0;

    void Begin(int x, int y);
    void AddMotion(int x, int y);
    /* The strokes as text ("RU"), as Finish looks them up.                */
    std::string Text() const;
    /* The bound action of the strokes in Cfg (-1: overflowed, unbound or  */
    /* no configuration); the record is reset.                              */
    int Finish(const VrnDspConfigClass *Cfg);
    void Reset();
    bool IsActive() const { return Active; }
};

#endif /* GR_MOUSE_GESTURE_H */
