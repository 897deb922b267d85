/* Movie frames of a view into the AVI writer.                              */
#include "VrnDspMovieRecorder.h"

#include <utility>

#include "VrnDspBsLog.h"

static const int GlblMovieFramesPerSecond = 15;

bool VrnDspMovieRecorderClass::OpenMovie(const char *Path, gr::OglWindow &View)
{
    int w = 0, h = 0;
    // The pixels are dropped; the read is made for w and h alone, so the movie opens at the size
    // WriteMovieFrame gets.
    View.ReadPixels(&w, &h);
    FrameIndex = 0;
    return Writer.Open(Path, w, h, GlblMovieFramesPerSecond);
}

bool VrnDspMovieRecorderClass::WriteMovieFrame(gr::OglWindow &View)
{
    // After a failure has closed the movie, later frames end here and the view is not read.
    if (!Writer.IsOpen())
        return false;
    int w = 0, h = 0;
    std::vector<unsigned char> Px = View.ReadPixels(&w, &h);
    /* The file keeps blue, green, red.                                     */
    for (size_t i = 0; i + 2 < Px.size(); i += 3)
        std::swap(Px[i], Px[i + 2]);
    // Counted before the write, so the error message numbers the failing frame from 1.
    FrameIndex++;
    // The size tests come first, so a frame from a resized view does not reach the writer.
    bool Ok = w == Writer.Width() && h == Writer.Height() && Writer.WriteFrame(Px.data(), Px.size());
    if (!Ok) {
        if (Writer.LimitReached())
            TarvexLogWarnPrintf("The movie reached its size limit and is closed after %d frames.\n",
                                Writer.FrameCount());
        else
            TarvexLogErrPrintf("Movie frame %d could not be written (%dx%d, the movie is %dx%d); the movie "
                               "is closed after %d frames.\n",
                               FrameIndex, w, h, Writer.Width(), Writer.Height(), Writer.FrameCount());
        // Closed after the messages, which still read the writer's size and frame count.
        Writer.Close();
    }
    return Ok;
}

bool VrnDspMovieRecorderClass::CloseMovie()
{
    return Writer.Close();
}
