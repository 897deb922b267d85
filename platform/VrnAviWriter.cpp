/* RIFF AVI writer: fixed header block, "movi" frame chunks, "idx1" index. */
#include "VrnAviWriter.h"

namespace {

/* Byte offsets of the fixed header block (all headers have fixed sizes).   */
enum : long {
    // These offsets have to match the order of the writes in Open. For example, STRH_LENGTH is 140
    // because the stream header's data starts at 108 and eight 4-byte units come before its
    // length. Adding or moving a header field means changing these and the list sizes 192 and 116.
    RIFF_SIZE = 4,
    AVIH_TOTAL_FRAMES = 48,
    STRH_LENGTH = 140,
    MOVI_SIZE = 216,
    MOVI_TYPE = 220,
    HEADER_END = 224
};

const uint32_t AVIF_HASINDEX = 0x10, AVIIF_KEYFRAME = 0x10;

class Bytes {
public:
    std::vector<unsigned char> B;
    void U32(uint32_t v)
    {
        // Low byte first whatever the machine's own order: 0x12345678 is stored as 78 56 34 12.
        for (int i = 0; i < 4; i++)
            B.push_back(static_cast<unsigned char>(v >> (8 * i)));
    }
    void U16(uint16_t v)
    {
        for (int i = 0; i < 2; i++)
            B.push_back(static_cast<unsigned char>(v >> (8 * i)));
    }
    void Tag(const char *t) { B.insert(B.end(), t, t + 4); }
    void Zeros(std::size_t n) { B.insert(B.end(), n, 0); }
};

void LittleEndian(unsigned char Out[4], uint32_t v)
{
    for (int i = 0; i < 4; i++)
        Out[i] = static_cast<unsigned char>(v >> (8 * i));
}

} /* namespace */

// A larger limit is cut to what the 32-bit size fields can hold.
VrnAviWriterClass::VrnAviWriterClass(uint64_t SizeLimit) : Limit(SizeLimit < MAX_FILE_SIZE ? SizeLimit : MAX_FILE_SIZE)
{
}

VrnAviWriterClass::~VrnAviWriterClass()
{
    Close();
}

bool VrnAviWriterClass::Put(const void *Data, std::size_t n)
{
    // A failure sticks: after one short write nothing more is appended, and Close leaves out the
    // index. Size counts just the bytes of complete writes.
    if (Failed || std::fwrite(Data, 1, n, File) != n) {
        Failed = true;
        Error = "write failed";
        return false;
    }
    Size += n;
    return true;
}

bool VrnAviWriterClass::PutAt(long Offset, uint32_t Value)
{
    unsigned char b[4];
    LittleEndian(b, Value);
    // Overwrites four bytes in place and leaves Size alone. It moves the file position, so all
    // appending has to be done before the first call.
    return std::fseek(File, Offset, SEEK_SET) == 0 && std::fwrite(b, 1, 4, File) == 4;
}

bool VrnAviWriterClass::Open(const char *Path, int Width, int Height, int FramesPerSecond)
{
    // A movie still open is finished first. Its result is dropped, and Error is cleared for the
    // new file.
    Close();
    Error.clear();
    if (Path == nullptr || *Path == 0) {
        Error = "no file name";
        return false;
    }
    // The limit has to hold at least one frame: the 32 bytes are its chunk header (8), the index
    // header (8) and one index entry (16).
    if (Width <= 0 || Height <= 0 || Width % 4 != 0 || FramesPerSecond <= 0 ||
        static_cast<uint64_t>(Width) * static_cast<uint64_t>(Height) * 3 + HEADER_END + 32 > Limit) {
        Error = "unusable frame size";
        return false;
    }
    File = std::fopen(Path, "wb");
    if (File == nullptr) {
        Error = std::string("cannot create ") + Path;
        return false;
    }
    W = Width;
    H = Height;
    Index.clear();
    Size = 0;
    Failed = AtLimit = false;
    const uint32_t Frame = static_cast<uint32_t>(FrameBytes());

    Bytes h;
    h.Tag("RIFF");
    h.U32(0);
    h.Tag("AVI ");
    h.Tag("LIST");
    h.U32(192);
    h.Tag("hdrl");
    h.Tag("avih");
    h.U32(56);
    // Whole microseconds, rounded down: 15 frames per second give 66666. The stream header keeps
    // the exact rate as 15 over 1.
    h.U32(1000000u / static_cast<uint32_t>(FramesPerSecond));
    h.U32(Frame * static_cast<uint32_t>(FramesPerSecond));
    h.U32(0);
    h.U32(AVIF_HASINDEX);
    h.U32(0); /* Total frames: written at Close.           */
    h.U32(0);
    h.U32(1);
    h.U32(Frame);
    h.U32(static_cast<uint32_t>(W));
    h.U32(static_cast<uint32_t>(H));
    h.Zeros(16);
    h.Tag("LIST");
    h.U32(116);
    h.Tag("strl");
    h.Tag("strh");
    h.U32(56);
    h.Tag("vids");
    h.Tag("MSVC");
    h.U32(0); /* Flags.                                    */
    h.U16(1);
    h.U16(0); /* Priority, language.                       */
    h.U32(0); /* Initial frames.                           */
    h.U32(1);
    h.U32(static_cast<uint32_t>(FramesPerSecond));
    h.U32(0); /* Start.                                    */
    h.U32(0); /* Length: written at Close.                 */
    h.U32(0); /* Suggested buffer size.                    */
    h.U32(0xFFFFFFFFu); /* Quality: the default.                     */
    h.U32(0); /* Sample size.                              */
    h.U16(0);
    h.U16(0);
    h.U16(static_cast<uint16_t>(W - 1));
    h.U16(static_cast<uint16_t>(H - 1));
    h.Tag("strf");
    h.U32(40);
    h.U32(40);
    h.U32(static_cast<uint32_t>(W));
    h.U32(static_cast<uint32_t>(H));
    h.U16(1);
    h.U16(24);
    h.U32(0);
    h.U32(Frame);
    h.Zeros(16);
    h.Tag("LIST");
    h.U32(4);
    h.Tag("movi");
    MoviStart = MOVI_TYPE;
    if (!Put(h.B.data(), h.B.size())) {
        std::fclose(File);
        File = nullptr;
        return false;
    }
    return true;
}

bool VrnAviWriterClass::WriteFrame(const unsigned char *Bgr, std::size_t n)
{
    if (File == nullptr || Failed) {
        Error = "no open movie";
        return false;
    }
    if (Bgr == nullptr || n != FrameBytes()) {
        Error = "frame of the wrong size";
        return false;
    }
    /* The file must still close within the limit with this frame's index. */
    uint64_t After = Size + 8 + n + 8 + 16 * (Index.size() + 1);
    // Chunk header and pixels, then the index header and 16 bytes for each entry, this frame's
    // included. A refusal writes nothing, so Close still works.
    if (After > Limit) {
        Error = "movie size limit reached";
        AtLimit = true;
        return false;
    }
    // Offsets count from the "movi" tag. With 4 x 4 frames (48 bytes and an 8-byte header) the
    // first is 224 - 220 = 4 and the second 60.
    uint32_t Offset = static_cast<uint32_t>(Size - static_cast<uint64_t>(MoviStart));
    Bytes c;
    c.Tag("00db");
    c.U32(static_cast<uint32_t>(n));
    if (!Put(c.B.data(), c.B.size()) || !Put(Bgr, n))
        return false;
    // Entered after both writes succeed, so the index lists complete frames.
    Index.push_back(Offset);
    return true;
}

bool VrnAviWriterClass::Close()
{
    if (File == nullptr)
        return false;
    bool Ok = !Failed;
    if (Ok) {
        // Taken before the index is appended, since the index lies outside the "movi" list. One 4
        // x 4 frame gives 280 - 220 = 60.
        const uint32_t MoviSize = static_cast<uint32_t>(Size - MOVI_TYPE);
        Bytes x;
        x.Tag("idx1");
        x.U32(static_cast<uint32_t>(16 * Index.size()));
        for (uint32_t Offset : Index) {
            x.Tag("00db");
            x.U32(AVIIF_KEYFRAME);
            x.U32(Offset);
            x.U32(static_cast<uint32_t>(FrameBytes()));
        }
        const uint32_t Frames = static_cast<uint32_t>(Index.size());
        // The index goes first: it raises Size, which the RIFF size then uses. In the same example
        // Size becomes 280 + 24 = 304 and the field 296.
        Ok = Put(x.B.data(), x.B.size()) && PutAt(RIFF_SIZE, static_cast<uint32_t>(Size - 8)) &&
             PutAt(AVIH_TOTAL_FRAMES, Frames) && PutAt(STRH_LENGTH, Frames) && PutAt(MOVI_SIZE, MoviSize);
    }
    // Buffered data may be written as late as this, so a failing fclose also makes the movie a
    // failure.
    if (std::fclose(File) != 0)
        Ok = false;
    File = nullptr;
    if (!Ok && Error.empty())
        Error = "write failed";
    return Ok;
}
