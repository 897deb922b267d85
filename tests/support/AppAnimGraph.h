/* The animations manager and the animation panel as the black-box tests */
/* see them on the screen: the graph view's box, its strips and the        */
/* panel's play buttons.                                                    */
#ifndef TARVEX_APP_ANIM_GRAPH_H
#define TARVEX_APP_ANIM_GRAPH_H

#include <algorithm>
#include <utility>
#include <vector>

#include "AppScreen.h"

namespace tarvex_app {

inline bool IsGraphBlue(const unsigned char *p)
{
    return p[0] == 0 && p[1] == 0 && p[2] == 255;
}

/* The graph view: the tallest block of rows mostly of its blue.           */
inline Box GraphBox(const Screen &S)
{
    Box Best;
    int RunTop = -1;
    for (int y = 0; y <= S.Height; y++) {
        int n = 0, Left = S.Width, Right = -1;
        for (int x = 0; y < S.Height && x < S.Width; x++)
            if (IsGraphBlue(S.At(x, y))) {
                n++;
                Left = std::min(Left, x), Right = std::max(Right, x);
            }
        if (n > S.Width / 3) {
            if (RunTop < 0)
                RunTop = y;
            if (y - RunTop + 1 > Best.Height() || Best.Empty())
                Best.Top = RunTop, Best.Bottom = y, Best.Left = Left, Best.Right = Right;
        } else
            RunTop = -1;
    }
    return Best;
}

/* Pixel column of a view x in [-1, 1] and row of a view y (up).            */
inline int Col(const Box &B, double x)
{
    return B.Left + static_cast<int>((x + 1.0) / 2.0 * B.Width());
}
inline int Row(const Box &B, double y)
{
    return B.Top + static_cast<int>((1.0 - y) / 2.0 * B.Height());
}

/* The first and last column of the first run of non-blue pixels on row y */
/* from column x0 on; (-1, -1) when none.                                   */
inline std::pair<int, int> RunFrom(const Screen &S, const Box &B, int y, int x0)
{
    int x = x0;
    while (x <= B.Right && IsGraphBlue(S.At(x, y)))
        x++;
    if (x > B.Right)
        return {-1, -1};
    int First = x;
    while (x <= B.Right && !IsGraphBlue(S.At(x, y)))
        x++;
    return {First, x - 1};
}

/* The strips' yellow pixels in the graph box B.                          */
inline int CountStripYellow(const Screen &S, const Box &B)
{
    int n = 0;
    for (int y = B.Top; y <= B.Bottom; y++)
        for (int x = B.Left; x <= B.Right; x++) {
            const unsigned char *p = S.At(x, y);
            n += p[0] > 150 && p[1] > 150 && p[2] < 30;
        }
    return n;
}

/* The pictures of the animation panel's seven play buttons, left to      */
/* right: the columns of their dark blue, split where a gap is wider than */
/* any inside one picture.                                                  */
inline std::vector<Box> PlayButtonIcons(const Screen &S)
{
    std::vector<Box> Icons;
    for (int x = 0; x < S.Width; x++) {
        Box Column;
        for (int y = 0; y < S.Height; y++)
            if (S.Is(x, y, 20, 20, 90)) {
                Column.Top = std::min(Column.Top, y), Column.Bottom = std::max(Column.Bottom, y);
                Column.Left = Column.Right = x;
            }
        if (Column.Empty())
            continue;
        if (Icons.empty() || x - Icons.back().Right > 6)
            Icons.push_back(Column);
        Box &I = Icons.back();
        I.Right = x, I.Top = std::min(I.Top, Column.Top), I.Bottom = std::max(I.Bottom, Column.Bottom);
    }
    return Icons;
}

} // namespace tarvex_app

#endif
