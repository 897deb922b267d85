/*****************************************************************************
* A RIFF AVI writer for uncompressed movies: one "vids" stream (handler     *
* "MSVC", the given frame rate), raw 24-bit bottom-up frames in blue, green, *
* red order, every frame a key frame with an "idx1" index entry.            *
*                                                                            *
* The frame and length counts of the headers are written at Close, so a     *
* file is complete only after Close (the destructor closes too). A frame    *
* that would take the file past SizeLimit (default: the 32-bit RIFF size)    *
* is refused and the writer stays open and sound: Close still gives a valid *
* file of the frames written so far. Width must be a positive multiple of 4 *
* (rows then need no padding) and height positive. Not thread-safe.         *
*****************************************************************************/
#ifndef VRN_AVI_WRITER_H
#define VRN_AVI_WRITER_H

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

class VrnAviWriterClass {
public:
    static constexpr uint64_t MAX_FILE_SIZE = 0xFFFFFFFFull;

    explicit VrnAviWriterClass(uint64_t SizeLimit = MAX_FILE_SIZE);
    ~VrnAviWriterClass();
    VrnAviWriterClass(const VrnAviWriterClass &) = delete;
    VrnAviWriterClass &operator=(const VrnAviWriterClass &) = delete;

    /* Creates (truncates) Path and writes the headers; false, with the     */
    /* reason in LastError, when the size is unusable or the file fails.    */
    bool Open(const char *Path, int Width, int Height, int FramesPerSecond = 15);
    /* Appends one frame of Width x Height x 3 bytes; false when the writer */
    /* is closed, the size is wrong, the limit would be passed or a write   */
    /* fails (the file stays closable).                                      */
    bool WriteFrame(const unsigned char *Bgr, std::size_t Bytes);
    /* Writes the index and the counts and closes; false when nothing was   */
    /* open or the final writes failed.                                      */
    bool Close();

    bool IsOpen() const { return File != nullptr; }
    int FrameCount() const { return static_cast<int>(Index.size()); }
    int Width() const { return W; }
    int Height() const { return H; }
    const std::string &LastError() const { return Error; }
    /* The last refused frame would have passed the size limit.             */
    bool LimitReached() const { return AtLimit; }

private:
    uint64_t Limit;
    std::FILE *File = nullptr;
    int W = 0, H = 0;
    std::vector<uint32_t> Index; /* Offset of each frame chunk from "movi". */
    long MoviStart = 0; /* File offset of the "movi" list type.    */
    uint64_t Size = 0; /* Bytes written so far.                   */
    bool Failed = false, AtLimit = false;
    std::string Error;

    std::size_t FrameBytes() const { return static_cast<std::size_t>(W) * H * 3; }
    bool Put(const void *Data, std::size_t Bytes);
    bool PutAt(long Offset, uint32_t Value);
};

#endif /* VRN_AVI_WRITER_H */
