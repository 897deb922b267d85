/*****************************************************************************
* The movie of an animation: raw frames of a view appended to an AVI file   *
* (one "vids" stream, 15 frames per second, 24-bit bottom-up frames). The   *
* size is the view's read-back size when the movie opens (client width     *
* rounded down to a multiple of 4). A frame that cannot be written (another *
* size, a write error, the file's size limit) closes the movie, so the file *
* stays valid and later frames are not recorded. GUI thread only.          *
*****************************************************************************/
#ifndef VRN_DSP_MOVIE_RECORDER_H
#define VRN_DSP_MOVIE_RECORDER_H

#include <cstdint>

#include "GrOglWindow.h"
#include "VrnAviWriter.h"

class VrnDspMovieRecorderClass : public gr::IMovieRecorder {
public:
    explicit VrnDspMovieRecorderClass(uint64_t SizeLimit = VrnAviWriterClass::MAX_FILE_SIZE) : Writer(SizeLimit) {}

    /* Creates Path sized after View's picture; false when it cannot.       */
    bool OpenMovie(const char *Path, gr::OglWindow &View);
    bool WriteMovieFrame(gr::OglWindow &View) override;
    /* False when no movie was open.                                        */
    bool CloseMovie();
    bool MovieOpen() const { return Writer.IsOpen(); }
    /* Frames offered since the movie opened, written or not.              */
    int MovieFrameIndex() const { return FrameIndex; }

private:
    VrnAviWriterClass Writer;
    int FrameIndex = 0;
};

#endif /* VRN_DSP_MOVIE_RECORDER_H */
