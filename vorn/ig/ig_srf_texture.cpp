/* Surface textures and movies prepared from an object's attributes. */
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_set>
#include <string>
#include <vector>

#include "ig_texture_files.h"
#include "vorn/attribut.h"
#include "vorn/ig_lib.h"
#include "vorn/img_texture.h"
#include "vorn/ip_files.h"
#include "vorn/ip_obj.h"

namespace {

/* The file named by a texture or movie attribute, found through the data  */
/* search path when it is not there as given.                               */
std::string TextureFilePath(const std::string &Name)
{
    const char *Found = searchpath(Name.c_str());
    return Found != nullptr ? std::string(Found) : Name;
}

} /* namespace */

namespace vorn_ig {

bool ParseTextureAttribute(const char *PTexture, std::string &FileName, double Scale[2])
{
    Scale[0] = Scale[1] = 1.0;
    if (PTexture == nullptr)
        return false;
    std::string Text(PTexture);
    for (char &c : Text)
        if (c == '\\')
            c = '/';
    size_t Comma = Text.find(',');
    std::string Name = Text.substr(0, Comma);
    while (!Name.empty() && std::isspace(static_cast<unsigned char>(Name.back())))
        Name.pop_back();
    size_t First = Name.find_first_not_of(" \t");
    Name = First == std::string::npos ? "" : Name.substr(First);
    if (Name.empty())
        return false;
    FileName = Name;
    if (Comma == std::string::npos)
        return true;
    /* Options after the name: "S sx sy" scales the texture coordinates.    */
    const char *Opt = Text.c_str() + Comma + 1;
    while (*Opt == ' ' || *Opt == '\t' || *Opt == ',')
        Opt++;
    if (*Opt == 'S' || *Opt == 's') {
        char *End = nullptr;
        double sx = std::strtod(Opt + 1, &End);
        if (End != Opt + 1) {
            const char *Next = End;
            double sy = std::strtod(Next, &End);
            Scale[0] = sx;
            Scale[1] = End != Next ? sy : sx;
        }
    }
    return true;
}

} /* namespace vorn_ig */

VrnBType VrnImgParsePTextureString(const char *PTexture, char *FileName, int Size, VrnRType Scale[2])
{
    std::string Name;
    if (Size <= 0)
        return false;
    FileName[0] = 0;
    if (!vorn_ig::ParseTextureAttribute(PTexture, Name, Scale) || Name.size() >= static_cast<size_t>(Size))
        return false;
    std::memcpy(FileName, Name.c_str(), Name.size() + 1);
    return true;
}

namespace {

/* The file the object's attribute Id names, decoded by Read (NULL when    */
/* none or unreadable); its size, alpha and texture scales go into the     */
/* attributes of the ids given.                                             */
template <typename T>
const T *PrepareTexture(IPObjectStruct *PObj, int Id, const T *(*Read)(const std::string &), int AlphaId, int HeightId,
                        int WidthId)
{
    std::string File;
    double Scale[2];
    if (!vorn_ig::ParseTextureAttribute(AttrIDGetObjectStrAttrib(PObj, Id), File, Scale))
        return nullptr;
    const T *Decoded = Read(TextureFilePath(File));
    if (Decoded == nullptr)
        return nullptr;
    AttrIDSetObjectIntAttrib(PObj, AlphaId, Decoded->Alpha ? 1 : 0);
    AttrIDSetObjectIntAttrib(PObj, HeightId, Decoded->Height);
    AttrIDSetObjectIntAttrib(PObj, WidthId, Decoded->Width);
    AttrIDSetObjectRealAttrib(PObj, IG_ATTR_ID_UV_SCALE_U, Scale[0]);
    AttrIDSetObjectRealAttrib(PObj, IG_ATTR_ID_UV_SCALE_V, Scale[1]);
    return Decoded;
}

} /* namespace */

VrnBType IGInitSrfTexture(IPObjectStruct *PObj)
{
    if (PObj == nullptr)
        return false;
    int Name = AttrIDGetObjectIntAttrib(PObj, IG_ATTR_ID_GL_TEXTURE);
    if ((!VORN_ATTR_IS_BAD_INT(Name) && Name > 0) || AttrIDGetObjectPtrAttrib(PObj, IG_ATTR_ID_IMAGE_PIXELS) != nullptr)
        return true;
    const vorn_ig::TextureImage *Img =
        PrepareTexture(PObj, IG_ATTR_ID_PTEXTURE, vorn_ig::CachedTextureImage, IG_ATTR_ID_IMAGE_ALPHA,
                       IG_ATTR_ID_IMAGE_HEIGHT, IG_ATTR_ID_IMAGE_WIDTH);
    if (Img == nullptr)
        return false;
    /* The cache owns the pixels; they live as long as the process. */
    AttrIDSetObjectPtrAttrib(PObj, IG_ATTR_ID_IMAGE_PIXELS, const_cast<unsigned char *>(Img->Pixels.data()));
    return true;
}

VrnBType IGInitSrfMovie(IPObjectStruct *PObj)
{
    if (PObj == nullptr)
        return false;
    if (AttrIDGetObjectPtrAttrib(PObj, IG_ATTR_ID_FRAME_TEXTURES) != nullptr ||
        AttrIDGetObjectPtrAttrib(PObj, IG_ATTR_ID_FRAME_IMAGES) != nullptr)
        return true;
    const vorn_ig::TextureMovie *Movie =
        PrepareTexture(PObj, IG_ATTR_ID_PMOVIE, vorn_ig::CachedTextureMovie, IG_ATTR_ID_MOVIE_ALPHA,
                       IG_ATTR_ID_MOVIE_HEIGHT, IG_ATTR_ID_MOVIE_WIDTH);
    if (Movie == nullptr)
        return false;
    AttrIDSetObjectObjAttrib(PObj, IG_ATTR_ID_MOVIE_TIME_RANGE, IPGenPTObject(0.0, Movie->Duration, 0.0), false);
    AttrIDSetObjectPtrAttrib(PObj, IG_ATTR_ID_FRAME_IMAGES, const_cast<unsigned char **>(Movie->FramePointers.data()));
    return true;
}

namespace {

/* Images handed in by callers, kept for the life of the process as the   */
/* decoded files are: copies of objects share the pixel pointer, so a     */
/* buffer may never go while any of them could still draw it. Equal       */
/* images share one buffer.                                                */
const unsigned char *InternImage(const unsigned char *Image, size_t Size)
{
    static std::mutex Lock;
    static std::unordered_set<std::string> Images;
    std::lock_guard<std::mutex> Guard(Lock);
    const std::string &Kept = *Images.emplace(reinterpret_cast<const char *>(Image), Size).first;
    return reinterpret_cast<const unsigned char *>(Kept.data());
}

} /* namespace */

VrnBType IGInitSrfTextureFromImage(IPObjectStruct *PObj, const unsigned char *Image, int Width, int Height, int Alpha)
{
    if (PObj == nullptr || Image == nullptr || Width <= 0 || Height <= 0 || Width > vorn_ig::MAX_TEXTURE_SIDE ||
        Height > vorn_ig::MAX_TEXTURE_SIDE)
        return false;
    const size_t Size = static_cast<size_t>(Width) * static_cast<size_t>(Height) * (Alpha != 0 ? 4 : 3);
    /* The texture made from the previous image goes where the renderer     */
    /* deletes it, with its context current.                                */
    const int Old = AttrIDGetObjectIntAttrib(PObj, IG_ATTR_ID_GL_TEXTURE);
    if (!VORN_ATTR_IS_BAD_INT(Old) && Old > 0)
        AttrIDSetObjectIntAttrib(PObj, IG_ATTR_ID_GL_TEXTURE_DELETE, Old);
    AttrIDFreeObjectAttribute(PObj, IG_ATTR_ID_GL_TEXTURE);
    AttrIDSetObjectIntAttrib(PObj, IG_ATTR_ID_IMAGE_ALPHA, Alpha != 0 ? 1 : 0);
    AttrIDSetObjectIntAttrib(PObj, IG_ATTR_ID_IMAGE_HEIGHT, Height);
    AttrIDSetObjectIntAttrib(PObj, IG_ATTR_ID_IMAGE_WIDTH, Width);
    AttrIDSetObjectPtrAttrib(PObj, IG_ATTR_ID_IMAGE_PIXELS, const_cast<unsigned char *>(InternImage(Image, Size)));
    return true;
}
