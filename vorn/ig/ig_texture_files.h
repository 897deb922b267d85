/* Reading texture images and movies for the surface textures: a cache of  */
/* decoded files kept for the life of the process, so that a file used by  */
/* many objects is read once and the pixel pointers that objects keep in   */
/* their attributes stay valid.                                             */
#ifndef VORN_IG_TEXTURE_FILES_H
#define VORN_IG_TEXTURE_FILES_H

#include <string>
#include <vector>

namespace vorn_ig {

/* 8-bit RGB or RGBA pixels, the bottom row first (texture v = 0), rows    */
/* without padding.                                                         */
struct TextureImage {
    int Width = 0, Height = 0;
    bool Alpha = false;
    std::vector<unsigned char> Pixels;
};

/* The frames of a movie, all of one size, and its own time range in      */
/* seconds (0 to the frame count times the frame time).                     */
struct TextureMovie {
    int Width = 0, Height = 0;
    bool Alpha = false;
    double Duration = 0.0;
    std::vector<std::vector<unsigned char>> Frames;
    std::vector<unsigned char *> FramePointers; /* Ended by NULL. */
};

/* Largest side accepted; larger files are refused before decoding.        */
const int MAX_TEXTURE_SIDE = 16384;

/* Decoders. False with Error set when the file cannot be read or its      */
/* contents are not understood. Images: PNG (any colour type and depth)    */
/* and binary PPM or PGM. Movies: RIFF AVI with one uncompressed 24- or    */
/* 32-bit video stream.                                                     */
bool ReadTextureImage(const std::string &Path, TextureImage &Out, std::string &Error);
bool ReadTextureMovie(const std::string &Path, TextureMovie &Out, std::string &Error);

/* The cached decoding of a file (NULL when it cannot be read: the reason  */
/* is reported once through the kernel's warning hook, and the file is     */
/* read again only once it changes).                                        */
const TextureImage *CachedTextureImage(const std::string &Path);
const TextureMovie *CachedTextureMovie(const std::string &Path);

/* A texture or movie attribute "name[, S sx sy]" ('\\' read as '/'):     */
/* the file name and the scales of the texture coordinates (1 when not   */
/* given; one scale serves both). False when it names no file.             */
bool ParseTextureAttribute(const char *Text, std::string &FileName, double Scale[2]);

} /* namespace vorn_ig */

#endif /* VORN_IG_TEXTURE_FILES_H */
