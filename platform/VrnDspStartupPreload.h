/*****************************************************************************
* Libraries that start-up is sure to load, loaded ahead on a thread of      *
* their own. Mapping and relocating the GLX vendor library and Mesa's       *
* driver (with the LLVM it links) is the largest single cost of start-up;   *
* the toolkit pays it on the main thread when it opens the display and      *
* probes the GL visuals. The toolkit's SVG renderer comes later, with the   *
* first themed icon the window draws. Loaded beside the rest of start-up,   *
* they are found loaded when GLX and the toolkit ask for them. Files that   *
* are not there are skipped without a word: GLX and the toolkit then go     *
* their own way, as they would have.                                        *
*****************************************************************************/
#ifndef VRN_DSP_STARTUP_PRELOAD_H
#define VRN_DSP_STARTUP_PRELOAD_H

#include <string>
#include <thread>
#include <vector>

class VrnDspStartupPreloadClass {
public:
    /* Starts the loading when there is an X display to draw on.            */
    VrnDspStartupPreloadClass();
    /* Waits for the loading: the program never ends inside the loader.    */
    ~VrnDspStartupPreloadClass();
    VrnDspStartupPreloadClass(const VrnDspStartupPreloadClass &) = delete;
    VrnDspStartupPreloadClass &operator=(const VrnDspStartupPreloadClass &) = delete;

    /* The driver files tried, in order, for a GLX vendor library found in */
    /* VendorDir: each folder of DriversPath (Mesa's own override) when it */
    /* is set, else the vendor library's "dri" folder.                     */
    static std::vector<std::string> DriverCandidates(const std::string &VendorDir, const char *DriversPath);

private:
    std::thread Loader;
};

#endif /* VRN_DSP_STARTUP_PRELOAD_H */
