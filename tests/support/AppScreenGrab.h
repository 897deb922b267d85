/* The root window of the test X server ($DISPLAY) read back as RGB bytes. */
#ifndef TARVEX_APP_SCREEN_GRAB_H
#define TARVEX_APP_SCREEN_GRAB_H

#include <vector>

namespace tarvex_app {

/* Reads the whole root window into Px, three bytes a pixel, row by row;  */
/* false when the server cannot be reached or refuses the image.           */
bool GrabRootWindow(int &Width, int &Height, std::vector<unsigned char> &Px);

} // namespace tarvex_app

#endif
