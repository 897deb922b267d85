/*****************************************************************************
* Object textures: OpenGL 2D textures made from the kernel's images and     *
* movie frames, and the choice of a movie's frame at an animation time.     *
* The scene pass makes a node's texture ready before drawing it             *
* (gr::OglRendererBaseClass::SetupObjectTexture); the texture names live on *
* the node's kernel object (attribute 49, or the frame names of 84), so a   *
* texture is uploaded once and serves every view and frame.                 *
*****************************************************************************/
#ifndef GR_TEXTURE_H
#define GR_TEXTURE_H

namespace gr {

class IOglTexture {
public:
    virtual ~IOglTexture() = default;
    virtual unsigned int GetId() const = 0;
};

/* One 2D texture of RGBA8 made from 8-bit RGB or RGBA rows (the bottom row  */
/* first, unpadded), repeating, linearly filtered; with mipmaps when the    */
/* renderer's API version is above 1. Destruction deletes the texture name  */
/* unless Release handed it over.                                           */
class OglTexture2D : public IOglTexture {
public:
    OglTexture2D(int Width, int Height, bool Rgba, const unsigned char *Pixels, int ApiVersion);
    ~OglTexture2D() override;
    OglTexture2D(const OglTexture2D &) = delete;
    OglTexture2D &operator=(const OglTexture2D &) = delete;
    unsigned int GetId() const override { return Id; }
    /* The name, which the caller keeps from now on. */
    unsigned int Release();

private:
    unsigned int Id = 0;
};

/* The animation the movie textures follow: whether it plays, its current  */
/* time and its time range.                                                 */
struct OglAnimationClock {
    bool Playing = false;
    double Time = 0.0, Start = 0.0, End = 1.0;
};

/* The frame of a movie of Count frames at Time, the movie running from     */
/* Start to End: t = (Time - Start) / (End - Start), raised by whole        */
/* periods while below 0; looping takes frame int(Count t) of t reduced to  */
/* [0, 1), else t at or past 1 shows the last frame. Frame 0 while the     */
/* animation does not play or the range is empty.                            */
int MovieFrameIndex(int Count, const OglAnimationClock &Clock, bool Loop);

} /* namespace gr */

#endif /* GR_TEXTURE_H */
