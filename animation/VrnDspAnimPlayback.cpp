/* The playback record's files: numbered names, the movie and geometry frames. */
#include "VrnDspAnimPlayback.h"

#include "VrnDB.h"
#include "VrnDspBsLog.h"
#include "vorn/gm_anim.h"
#include "vorn/ip_files.h"
#include "vorn/ip_obj.h"

namespace {

/* Where the last path component starts.                                   */
std::size_t LastComponent(const std::string &Path)
{
    // Both kinds of slash count as separators. "out/a.b/f" gives 8, the index of "f"; a path
    // without a slash gives 0.
    std::size_t Slash = Path.find_last_of("/\\");
    return Slash == std::string::npos ? 0 : Slash + 1;
}

} // namespace

// Rec must not be null; it is returned to allow use within an expression. Files are released
// first, so resetting during a recording closes its movie.
VrnDspAnimPlaybackStruct *VrnDspAnimTimesInit(VrnDspAnimPlaybackStruct *Rec)
{
    Rec->ReleaseFiles();
    Rec->StartTime = 0.0, Rec->EndTime = 1.0, Rec->TimeStep = 0.001, Rec->CurrentTime = 0.0;
    Rec->SingleStep = Rec->RealTime = Rec->Backwards = Rec->Fast = Rec->TwoWays = Rec->Repeat = false;
    Rec->FileIndex = 1;
    Rec->RunsLeft = 1;
    Rec->Stopped = true;
    return Rec;
}

std::string VrnDspAnimNumberedFileName(const std::string &Base, int Index)
{
    std::size_t Dot = Base.rfind('.');
    // A dot before the last component belongs to a directory and is no extension. Only the last
    // dot counts, so "a.tar.gz" with 3 gives "a.tar3.gz".
    if (Dot == std::string::npos || Dot < LastComponent(Base))
        return Base + std::to_string(Index);
    return Base.substr(0, Dot) + std::to_string(Index) + Base.substr(Dot);
}

void VrnDspAnimPlaybackStruct::ReleaseFiles()
{
    ImageBaseName.clear();
    GeometryBaseName.clear();
    MovieFileName.clear();
    CloseMovie();
}

// A null or empty path leaves every save mode off, since the names have been cleared by then.
void VrnDspAnimPlaybackStruct::SetImageFileName(const char *Path)
{
    ReleaseFiles();
    FileIndex = 1;
    if (Path == nullptr || *Path == 0)
        return;
    ImageBaseName = Path;
    /* A name without an extension would pick no image format.            */
    if (ImageBaseName.find('.', LastComponent(ImageBaseName)) == std::string::npos)
        ImageBaseName += ".png";
}

// An earlier movie is closed before the new one is opened. As the name is stored before the
// attempt and stays after a failure, MovieOpen() and not the name tells whether a movie is open.
bool VrnDspAnimPlaybackStruct::SetMovieFileName(const char *Path, gr::OglWindow *View)
{
    ReleaseFiles();
    FileIndex = 1;
    if (Path == nullptr || *Path == 0 || View == nullptr)
        return false;
    MovieFileName = Path;
    if (Movie.OpenMovie(Path, *View))
        return true;
    TarvexLogErrPrintf("Failed to create the movie file \"%s\".\n", Path);
    return false;
}

// Unlike image names, the path gets no default extension.
void VrnDspAnimPlaybackStruct::SetGeometryFileName(const char *Path)
{
    ReleaseFiles();
    FileIndex = 1;
    if (Path != nullptr)
        GeometryBaseName = Path;
}

bool VrnDspAnimPlaybackStruct::CloseMovie()
{
    return Movie.CloseMovie();
}

void VrnDspAnimSaveGeometryFrame(VrnDspAnimPlaybackStruct &Rec, VrnDBClass &DB)
{
    // The index advances before the file is opened, so a failed frame leaves a gap in the
    // numbering instead of having its number reused.
    std::string Name = VrnDspAnimNumberedFileName(Rec.GeometryBaseName, Rec.FileIndex++);
    int Handle = IPOpenDataFile(Name.c_str(), false, false);
    if (Handle < 0) {
        TarvexLogErrPrintf("Failed to open geometry file \"%s\"\n", Name.c_str());
        return;
    }
    // Without an active scene or a root the loop does not run, and the opened file is closed with
    // no objects written.
    VrnDspDbObjectClass *Root = DB.ActiveScene != nullptr ? DB.ActiveScene->GeomRoot : nullptr;
    for (int i = 0; Root != nullptr && i < Root->NumChildren(); i++) {
        // Each child is evaluated at the current time; one without a result is skipped, and a
        // result is freed here once written.
        IPObjectStruct *At = GMAnimEvalObjAtTime(Rec.CurrentTime, Root->Child(i)->Obj);
        if (At == nullptr)
            continue;
        IPPutObjectToHandler(Handle, At);
        IPFreeObject(At);
    }
    IPCloseStream(Handle, true);
    TarvexLogInfoPrintf("Saved geometry file into \"%s\"\n", Name.c_str());
}
