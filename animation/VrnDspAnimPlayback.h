/*****************************************************************************
* The playback record of the main window's animation: the time range, the    *
* step, the current time, the play modes and the recording state (numbered   *
* image or geometry files, or one movie). At most one save mode is chosen:   *
* choosing one releases every file first and restarts the numbering at 1.   *
* The record owns its names and its movie. GUI thread only.                  *
*****************************************************************************/
#ifndef VRN_DSP_ANIM_PLAYBACK_H
#define VRN_DSP_ANIM_PLAYBACK_H

#include <string>

#include "VrnDspMovieRecorder.h"

class VrnDBClass;

struct VrnDspAnimPlaybackStruct {
    double StartTime = 0.0, EndTime = 1.0, TimeStep = 0.001, CurrentTime = 0.0;
    bool SingleStep = false, RealTime = false, Backwards = false, Fast = false, TwoWays = false, Repeat = false;
    /* Empty: that save mode is not chosen.                                 */
    std::string ImageBaseName, GeometryBaseName, MovieFileName;
    int FileIndex = 1;
    /* Runs still to play while neither two ways nor repeat is on.         */
    int RunsLeft = 1;
    bool Stopped = true;
    VrnDspMovieRecorderClass Movie;

    bool MovieOpen() const { return Movie.MovieOpen(); }
    /* The names freed, an open movie closed.                               */
    void ReleaseFiles();
    /* A path whose last component has no extension saves ".png" images.   */
    void SetImageFileName(const char *Path);
    /* Creates the movie sized after View; false (the name kept, nothing    */
    /* recorded) when it cannot be created.                                  */
    bool SetMovieFileName(const char *Path, gr::OglWindow *View);
    void SetGeometryFileName(const char *Path);
    bool CloseMovie();
};

/* The defaults: [0, 1], step 0.001, time 0, every mode off, stopped, no   */
/* files, numbering at 1.                                                   */
VrnDspAnimPlaybackStruct *VrnDspAnimTimesInit(VrnDspAnimPlaybackStruct *Rec);

/* Base with Index before the last '.' of its last path component ("a.png" */
/* 7 gives "a7.png"), else appended ("out/a.b/f" 3 gives "out/a.b/f3").   */
std::string VrnDspAnimNumberedFileName(const std::string &Base, int Index);

/* The next numbered geometry file of Rec: every top-level geometry node    */
/* of DB's active scene at Rec's current time, in the kernel's data format. */
/* "Saved geometry file into \"%s\"\n", or "Failed to open geometry file    */
/* \"%s\"\n" (the number is used up either way).                            */
void VrnDspAnimSaveGeometryFrame(VrnDspAnimPlaybackStruct &Rec, VrnDBClass &DB);

#endif /* VRN_DSP_ANIM_PLAYBACK_H */
