/*
 * Turns 8-bit pixel rows into OpenGL textures and chooses the one a node is drawn with.
 * SetupObjectTexture first deletes a name queued on the kernel object, then takes the image
 * texture or, if the object has none, the movie frame that MovieFrameIndex picks for the clock.
 * Names are kept as object attributes, so later calls find them instead of uploading again.
 * OglTexture2D owns a name only until Release hands it to the object. The GL calls need a current
 * context.
 */
#include "GrTexture.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "GrRenderer.h"
#include "VrnDspBsLog.h"
#include "vorn/attribut.h"
#include "vorn/ig_lib.h"
#include "vorn/ip_obj.h"

namespace gr {

OglTexture2D::OglTexture2D(int Width, int Height, bool Rgba, const unsigned char *Pixels, int ApiVersion)
{
    GLint Max = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &Max);
    // A refusal leaves Id at 0, which stands for no texture, and the destructor then deletes
    // nothing.
    if (Pixels == nullptr || Width <= 0 || Height <= 0 || Width > Max || Height > Max) {
        std::string Msg = "A texture of " + std::to_string(Width) + " x " + std::to_string(Height) +
                          " pixels cannot be made (the largest is " + std::to_string(Max) +
                          "); the object is drawn without it.\n";
        TarvexLogPutStr(Msg.c_str(), 1);
        return;
    }
    GLuint Name = 0;
    glGenTextures(1, &Name);
    Id = Name;
    // An RGB row 3 pixels wide has 9 bytes, where an alignment of 4 would make GL step 12. The
    // setting is context state, so the old value is put back after the upload.
    GLint Alignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &Alignment);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1); /* RGB rows are not padded. */
    glBindTexture(GL_TEXTURE_2D, Name);
    /* The fixed-function pipeline modulates in linear light, so its       */
    /* textures decode sRGB as they are sampled; the shaders decode theirs. */
    glTexImage2D(GL_TEXTURE_2D, 0, ApiVersion > 1 ? GL_RGBA8 : GL_SRGB8_ALPHA8, Width, Height, 0,
                 Rgba ? GL_RGBA : GL_RGB, GL_UNSIGNED_BYTE, Pixels);
    glPixelStorei(GL_UNPACK_ALIGNMENT, Alignment);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    // GL's default minification filter needs mipmaps. At API version 1 or below none are made, and
    // the texture would be incomplete with that default.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (ApiVersion > 1)
        glGenerateMipmap(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, 0);
}

OglTexture2D::~OglTexture2D()
{
    if (Id != 0) {
        GLuint Name = Id;
        glDeleteTextures(1, &Name);
    }
}

unsigned int OglTexture2D::Release()
{
    // With Id at 0 the destructor leaves the name alone, and a second call returns 0.
    unsigned int Name = Id;
    Id = 0;
    return Name;
}

int MovieFrameIndex(int Count, const OglAnimationClock &Clock, bool Loop)
{
    double Span = Clock.End - Clock.Start;
    // The negated comparison also turns away a span that is NaN.
    if (Count <= 0 || !Clock.Playing || !(Span > 0.0) || !std::isfinite(Clock.Time))
        return 0;
    // Ten frames over 0 to 2: Time 2.5 gives t = 1.25, so frame 2 when looping (t becomes 0.25)
    // and frame 9 otherwise. Time -0.5 gives -0.25, raised to 0.75, so frame 7 either way.
    double t = (Clock.Time - Clock.Start) / Span;
    if (t < 0.0)
        t -= std::floor(t); /* Whole periods added: t in [0, 1). */
    if (Loop && t >= 1.0)
        t -= std::floor(t);
    // Testing t before the cast keeps a huge t out of the int conversion.
    int Frame = t < 1.0 ? static_cast<int>(Count * t) : Count - 1;
    return Frame < 0 ? 0 : Frame >= Count ? Count - 1 : Frame;
}

namespace {

/* A texture whose name the kernel object keeps from now on (0: none). */
unsigned int MakeTexture(int Width, int Height, bool Rgba, const unsigned char *Pixels, int ApiVersion)
{
    OglTexture2D T(Width, Height, Rgba, Pixels, ApiVersion);
    return T.Release();
}

bool IntAttr(const IPObjectStruct *Obj, int Id, int &Out)
{
    // For a missing attribute Out receives the kernel's bad-value marker, not its earlier value.
    Out = AttrIDGetObjectIntAttrib(Obj, Id);
    return !VORN_ATTR_IS_BAD_INT(Out);
}

/* The frame textures of the object's movie, made from its frame images on */
/* the first call; NULL without frames.                                     */
const int *MovieTextures(IPObjectStruct *Obj, int ApiVersion, int &Count)
{
    auto *Names = static_cast<int *>(AttrIDGetObjectPtrAttrib(Obj, IG_ATTR_ID_FRAME_TEXTURES));
    if (Names == nullptr) {
        auto *Frames = static_cast<unsigned char **>(AttrIDGetObjectPtrAttrib(Obj, IG_ATTR_ID_FRAME_IMAGES));
        if (Frames == nullptr)
            return nullptr;
        int n = 0, w = 0, h = 0, Alpha = 0;
        while (Frames[n] != nullptr)
            n++;
        AttrIDSetObjectIntAttrib(Obj, IG_ATTR_ID_MOVIE_FRAMES, n);
        IntAttr(Obj, IG_ATTR_ID_MOVIE_WIDTH, w);
        IntAttr(Obj, IG_ATTR_ID_MOVIE_HEIGHT, h);
        bool Rgba = IntAttr(Obj, IG_ATTR_ID_MOVIE_ALPHA, Alpha) && Alpha != 0;
        /* The names stay with the object, as its image texture's name does. */
        Names = new int[static_cast<size_t>(n) + 1];
        for (int i = 0; i < n; i++)
            Names[i] = static_cast<int>(MakeTexture(w, h, Rgba, Frames[i], ApiVersion));
        // The end mark is -1 because 0 is taken: a frame that could not be made keeps its place as
        // 0, so the later frames keep their numbers.
        Names[n] = -1;
        AttrIDSetObjectPtrAttrib(Obj, IG_ATTR_ID_FRAME_TEXTURES, Names);
    }
    Count = 0;
    while (Names[Count] != -1)
        Count++;
    return Count > 0 ? Names : nullptr;
}

} /* namespace */

void OglRendererBaseClass::SetupObjectTexture(VrnDspDbObjectClass *Node)
{
    IPObjectStruct *Obj = Node->Obj;
    if (Obj == nullptr)
        return;
    int Old = 0;
    // The attribute goes with the name, so a name is deleted once even though this runs for every
    // draw of the node.
    if (IntAttr(Obj, IG_ATTR_ID_GL_TEXTURE_DELETE, Old)) {
        GLuint Name = static_cast<GLuint>(Old);
        if (Old > 0)
            glDeleteTextures(1, &Name);
        AttrIDFreeObjectAttribute(Obj, IG_ATTR_ID_GL_TEXTURE_DELETE);
    }
    unsigned int Texture = 0;
    if (IGInitSrfTexture(Obj)) {
        int Name = 0, w = 0, h = 0, Alpha = 0;
        const auto *Pixels = static_cast<const unsigned char *>(AttrIDGetObjectPtrAttrib(Obj, IG_ATTR_ID_IMAGE_PIXELS));
        if (IntAttr(Obj, IG_ATTR_ID_GL_TEXTURE, Name) && Name > 0)
            Texture = static_cast<unsigned int>(Name);
        else if (Pixels != nullptr) {
            IntAttr(Obj, IG_ATTR_ID_IMAGE_WIDTH, w);
            IntAttr(Obj, IG_ATTR_ID_IMAGE_HEIGHT, h);
            bool Rgba = IntAttr(Obj, IG_ATTR_ID_IMAGE_ALPHA, Alpha) && Alpha != 0;
            Texture = MakeTexture(w, h, Rgba, Pixels, GetApiVersion());
            if (Texture != 0)
                AttrIDSetObjectIntAttrib(Obj, IG_ATTR_ID_GL_TEXTURE, static_cast<int>(Texture));
        }
    } else if (IGInitSrfMovie(Obj)) {
        int Count = 0, Loop = 0;
        if (const int *Names = MovieTextures(Obj, GetApiVersion(), Count)) {
            // Without a clock callback the default clock is not playing, which selects frame 0.
            OglAnimationClock C = Clock ? Clock() : OglAnimationClock();
            // The movie's own range replaces the clock's. With a range of 2 to 6, Time 3 gives t =
            // 0.25, which is frame 2 of 8.
            if (const IPObjectStruct *Range = AttrIDGetObjectObjAttrib(Obj, IG_ATTR_ID_MOVIE_TIME_RANGE))
                if (IP_IS_POINT_OBJ(Range)) {
                    C.Start = Range->U.Pt[0];
                    C.End = Range->U.Pt[1];
                }
            bool Loops = IntAttr(Obj, IG_ATTR_ID_MOVIE_LOOP, Loop) && Loop == 1;
            Texture = static_cast<unsigned int>(std::max(Names[MovieFrameIndex(Count, C, Loops)], 0));
        }
    }
    // Name 0 is set too, so a node without a texture does not keep the previous node's.
    Context->SetTexture(Texture);
}

} /* namespace gr */
