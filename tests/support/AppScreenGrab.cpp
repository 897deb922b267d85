/* The screen grab of the black-box tests, in the test process itself: a  */
/* grab through an outside program cost a quarter of a CPU-second, and     */
/* the tests grab several times a second while they wait on the screen.   */
/* The X headers stay in this file: their macros (None, Status, Bool) would */
/* clash with the tests' names.                                             */
#include "AppScreenGrab.h"

#include <cstddef>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace tarvex_app {

namespace {

/* One colour channel of a pixel, scaled to 0-255 whatever its mask.      */
struct Channel {
    unsigned long Mask;
    int Shift = 0;
    unsigned long Max;
    explicit Channel(unsigned long M) : Mask(M)
    {
        while (M != 0 && (M & 1) == 0) {
            M >>= 1;
            Shift++;
        }
        Max = M;
    }
    unsigned char Of(unsigned long Pixel) const
    {
        const unsigned long V = (Pixel & Mask) >> Shift;
        return static_cast<unsigned char>(Max == 255 ? V : Max == 0 ? 0 : V * 255 / Max);
    }
};

} // namespace

bool GrabRootWindow(int &Width, int &Height, std::vector<unsigned char> &Px)
{
    Display *Dpy = XOpenDisplay(nullptr);
    if (Dpy == nullptr)
        return false;
    bool Ok = false;
    XWindowAttributes Attr;
    const Window Root = DefaultRootWindow(Dpy);
    if (XGetWindowAttributes(Dpy, Root, &Attr) != 0) {
        XImage *Img = XGetImage(Dpy, Root, 0, 0, Attr.width, Attr.height, AllPlanes, ZPixmap);
        if (Img != nullptr) {
            const Channel R(Img->red_mask), G(Img->green_mask), B(Img->blue_mask);
            Width = Attr.width;
            Height = Attr.height;
            Px.resize(static_cast<std::size_t>(Width) * Height * 3);
            unsigned char *Out = Px.data();
            /* The test servers' 32-bit pixels are read in place; others   */
            /* through Xlib.                                                */
            const bool Direct = Img->bits_per_pixel == 32 && Img->byte_order == LSBFirst;
            for (int y = 0; y < Height; y++) {
                const unsigned char *Row = reinterpret_cast<const unsigned char *>(Img->data) +
                                           static_cast<std::size_t>(y) * Img->bytes_per_line;
                for (int x = 0; x < Width; x++) {
                    const unsigned long P = Direct ? static_cast<unsigned long>(Row[4 * x]) |
                                                         static_cast<unsigned long>(Row[4 * x + 1]) << 8 |
                                                         static_cast<unsigned long>(Row[4 * x + 2]) << 16 |
                                                         static_cast<unsigned long>(Row[4 * x + 3]) << 24
                                                   : XGetPixel(Img, x, y);
                    *Out++ = R.Of(P);
                    *Out++ = G.Of(P);
                    *Out++ = B.Of(P);
                }
            }
            XDestroyImage(Img);
            Ok = true;
        }
    }
    XCloseDisplay(Dpy);
    return Ok;
}

} // namespace tarvex_app
