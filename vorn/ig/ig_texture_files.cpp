/* Texture image and movie decoders and the process-wide cache of them. */
#include "ig_texture_files.h"

#include <png.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>

#include "vorn/vrn_base.h"

namespace vorn_ig {

namespace {

// The Error texts of the readers are sentence endings, which Cached prints after the file's name.
bool ReadWhole(const std::string &Path, std::vector<unsigned char> &Bytes, std::string &Error)
{
    std::ifstream In(Path, std::ios::binary);
    if (!In) {
        Error = "cannot be opened";
        return false;
    }
    Bytes.assign(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
    if (In.bad()) {
        Error = "cannot be read";
        return false;
    }
    return true;
}

// Takes 64-bit values so that sizes are tested before they are narrowed to int. Within the limit,
// 16384 x 16384 pixels of 4 bytes make 2^30, so later size products stay in range.
bool SizeAcceptable(long long w, long long h, std::string &Error)
{
    if (w <= 0 || h <= 0 || w > MAX_TEXTURE_SIDE || h > MAX_TEXTURE_SIDE) {
        Error = "has an unusable size " + std::to_string(w) + " x " + std::to_string(h);
        return false;
    }
    return true;
}

// libpng's simplified reading runs in two steps: the first parses the header, the second decodes
// into the format and buffer set up in between.
bool ReadPng(const std::vector<unsigned char> &Bytes, TextureImage &Out, std::string &Error)
{
    png_image Img;
    std::memset(&Img, 0, sizeof(Img));
    Img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&Img, Bytes.data(), Bytes.size())) {
        Error = std::string("is not a readable PNG image (") + Img.message + ")";
        return false;
    }
    if (!SizeAcceptable(Img.width, Img.height, Error)) {
        // Img holds libpng's reading state from the first step on; leaving before the second step
        // means freeing it here.
        png_image_free(&Img);
        return false;
    }
    // The file's own format must be looked at before it is replaced. The replacement makes libpng
    // convert palette, grey and 16-bit images to 8-bit RGB or RGBA.
    Out.Alpha = (Img.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    Img.format = Out.Alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    Out.Width = static_cast<int>(Img.width);
    Out.Height = static_cast<int>(Img.height);
    int Stride = Out.Width * (Out.Alpha ? 4 : 3);
    Out.Pixels.resize(static_cast<size_t>(Stride) * Out.Height);
    /* A negative stride stores the last (bottom) row first. */
    if (!png_image_finish_read(&Img, nullptr, Out.Pixels.data(), -Stride, nullptr)) {
        Error = std::string("is a damaged PNG image (") + Img.message + ")";
        png_image_free(&Img);
        return false;
    }
    return true;
}

/* Binary PPM (P6) and PGM (P5), maximum value up to 65535, comments allowed. */
bool ReadPnm(const std::vector<unsigned char> &Bytes, TextureImage &Out, std::string &Error)
{
    // Starts behind the two magic bytes. The three fields are width, height and maximum value.
    size_t At = 2;
    long long Field[3];
    for (long long &F : Field) {
        while (At < Bytes.size() && (std::isspace(Bytes[At]) || Bytes[At] == '#')) {
            if (Bytes[At] == '#')
                while (At < Bytes.size() && Bytes[At] != '\n')
                    At++;
            else
                At++;
        }
        if (At >= Bytes.size() || !std::isdigit(Bytes[At])) {
            Error = "has a damaged PPM header";
            return false;
        }
        F = 0;
        // Stopping at 2^40 keeps F from overflowing on a long run of digits; a value that large is
        // then refused by the size or maximum test.
        while (At < Bytes.size() && std::isdigit(Bytes[At]) && F < (1LL << 40))
            F = F * 10 + (Bytes[At++] - '0');
    }
    At++; /* The one white-space character before the samples. */
    long long w = Field[0], h = Field[1], Max = Field[2];
    if (!SizeAcceptable(w, h, Error))
        return false;
    if (Max < 1 || Max > 65535) {
        Error = "has an unusable maximum value " + std::to_string(Max);
        return false;
    }
    int Channels = Bytes[1] == '6' ? 3 : 1, SampleBytes = Max > 255 ? 2 : 1;
    size_t Need = static_cast<size_t>(w) * h * Channels * SampleBytes;
    // At can be one past the end after the step above, so it is compared first; otherwise the
    // unsigned subtraction would wrap.
    if (At > Bytes.size() || Bytes.size() - At < Need) {
        Error = "is shorter than its header says";
        return false;
    }
    Out.Width = static_cast<int>(w);
    Out.Height = static_cast<int>(h);
    Out.Alpha = false;
    Out.Pixels.resize(static_cast<size_t>(w) * h * 3);
    for (long long y = 0; y < h; y++) {
        /* The file's first row is the top one. */
        const unsigned char *Src = &Bytes[At + static_cast<size_t>(y) * w * Channels * SampleBytes];
        unsigned char *Dst = &Out.Pixels[static_cast<size_t>(h - 1 - y) * w * 3];
        for (long long x = 0; x < w * Channels; x++) {
            // Two-byte samples have the high byte first.
            unsigned v = SampleBytes == 2 ? (Src[2 * x] << 8 | Src[2 * x + 1]) : Src[x];
            // Scales 0..Max to 0..255, rounded to nearest: with Max 100, v = 50 gives (12750 + 50)
            // / 100 = 128.
            unsigned char c = static_cast<unsigned char>((v * 255 + Max / 2) / Max);
            if (Channels == 3)
                Dst[x] = c;
            else
                Dst[3 * x] = Dst[3 * x + 1] = Dst[3 * x + 2] = c;
        }
    }
    return true;
}

// Little-endian whatever the host's byte order: bytes 10 02 00 00 (hex) give 528. The caller must
// make sure that four bytes are there.
uint32_t U32(const std::vector<unsigned char> &B, size_t At)
{
    return static_cast<uint32_t>(B[At]) | static_cast<uint32_t>(B[At + 1]) << 8 |
           static_cast<uint32_t>(B[At + 2]) << 16 | static_cast<uint32_t>(B[At + 3]) << 24;
}

// Tag must have four characters, hence the trailing space in "AVI ". The bounds are the caller's
// to check.
bool TagIs(const std::vector<unsigned char> &B, size_t At, const char *Tag)
{
    return std::memcmp(&B[At], Tag, 4) == 0;
}

/* What the AVI reader gathers from the header lists. */
struct AviLayout {
    // Zero means not found; ReadAvi prefers Scale / Rate for the frame time and falls back on
    // MicroSecPerFrame.
    uint32_t MicroSecPerFrame = 0, Scale = 0, Rate = 0;
    int32_t Width = 0, Height = 0;
    int Bits = 0;
    uint32_t Compression = 0;
    // VideoStream is set by a video stream header and lets the next format chunk be taken;
    // HaveFormat then shuts out those of later streams.
    bool HaveFormat = false, VideoStream = false;
    // Zero can stand for "no movi list", as the walk begins at byte 12.
    size_t MoviStart = 0, MoviEnd = 0;
};

/* Walks the chunks in [From, To); lists are entered, the rest recorded. */
bool WalkAvi(const std::vector<unsigned char> &B, size_t From, size_t To, AviLayout &L, int Depth)
{
    size_t At = From;
    // A chunk is a four-byte tag, a four-byte size and the body. The loop condition keeps At + 8
    // within To, so To - Body below cannot wrap.
    while (At + 8 <= To) {
        uint32_t Size = U32(B, At + 4);
        size_t Body = At + 8;
        if (Size > To - Body)
            return false;
        if (TagIs(B, At, "LIST") && Size >= 4) {
            // The frame list is only noted here; ReadAvi goes through it once the format is known.
            // Other lists are entered down to a fixed depth, which bounds the recursion, and
            // deeper ones are stepped over.
            if (TagIs(B, Body, "movi")) {
                L.MoviStart = Body + 4;
                L.MoviEnd = Body + Size;
            } else if (Depth < 4 && !WalkAvi(B, Body + 4, Body + Size, L, Depth + 1))
                return false;
        } else if (TagIs(B, At, "avih") && Size >= 40) {
            L.MicroSecPerFrame = U32(B, Body);
            // The main header's size is provisional: the stream format overwrites it, and a main
            // header met after that leaves it alone.
            if (L.Width == 0) {
                L.Width = static_cast<int32_t>(U32(B, Body + 32));
                L.Height = static_cast<int32_t>(U32(B, Body + 36));
            }
        } else if (TagIs(B, At, "strh") && Size >= 32 && !L.VideoStream) {
            // An audio header leaves VideoStream false, so the audio format that follows it is not
            // mistaken for the picture format.
            L.VideoStream = TagIs(B, Body, "vids");
            if (L.VideoStream) {
                L.Scale = U32(B, Body + 20);
                L.Rate = U32(B, Body + 24);
            }
        } else if (TagIs(B, At, "strf") && Size >= 40 && L.VideoStream && !L.HaveFormat) {
            L.HaveFormat = true;
            L.Width = static_cast<int32_t>(U32(B, Body + 4));
            L.Height = static_cast<int32_t>(U32(B, Body + 8));
            // The bit count is the upper half of this word, above the plane count: 0x00180001
            // gives 24.
            L.Bits = static_cast<int>(U32(B, Body + 12) >> 16);
            L.Compression = U32(B, Body + 16);
        }
        // Bodies of odd length are followed by a pad byte that Size leaves out: a size of 5 moves
        // At by 8 + 5 + 1.
        At = Body + Size + (Size & 1);
    }
    return true;
}

// First collects the layout from the headers, then converts the frames of the movi list to
// bottom-up RGB, and last derives the duration from the number of frames kept.
bool ReadAvi(const std::vector<unsigned char> &B, TextureMovie &Out, std::string &Error)
{
    AviLayout L;
    if (B.size() < 12 || !TagIs(B, 0, "RIFF") || !TagIs(B, 8, "AVI ")) {
        Error = "is not an AVI movie";
        return false;
    }
    // The RIFF size does not count its own 8-byte header. A size larger than the file is cut to
    // the bytes at hand.
    size_t End = std::min(B.size(), static_cast<size_t>(U32(B, 4)) + 8);
    if (!WalkAvi(B, 12, End, L, 0) || !L.HaveFormat || L.MoviStart == 0) {
        Error = "is a damaged AVI movie (no video stream)";
        return false;
    }
    if (L.Compression != 0 || (L.Bits != 24 && L.Bits != 32)) {
        Error = "holds compressed or palette video, which is not read (uncompressed 24- or 32-bit frames are)";
        return false;
    }
    bool TopDown = L.Height < 0;
    // Widened before the sign is changed, since the lowest 32-bit value has no positive
    // counterpart.
    long long w = L.Width, h = TopDown ? -static_cast<long long>(L.Height) : L.Height;
    if (!SizeAcceptable(w, h, Error))
        return false;
    int Px = L.Bits / 8;
    // Stored rows are padded to a multiple of 4 bytes: 5 pixels of 24 bits take 15 bytes, stored
    // as 16.
    size_t Row = (static_cast<size_t>(w) * Px + 3) / 4 * 4, FrameBytes = Row * h;
    Out.Width = static_cast<int>(w);
    Out.Height = static_cast<int>(h);
    Out.Alpha = false; /* The fourth byte of 32-bit frames is not opacity. */
    for (size_t At = L.MoviStart; At + 8 <= L.MoviEnd;) {
        uint32_t Size = U32(B, At + 4);
        size_t Body = At + 8;
        // A chunk that runs past the list ends the reading but keeps the frames found so far, so a
        // movie cut short still plays.
        if (Size > L.MoviEnd - Body)
            break;
        // Only chunks of stream number 00 count as frames.
        bool Video = B[At] == '0' && B[At + 1] == '0' && (B[At + 2] == 'd') && (B[At + 3] == 'b' || B[At + 3] == 'c');
        if (TagIs(B, At, "LIST") && Size >= 4) {
            At = Body + 4; /* "rec " lists hold frame chunks. */
            continue;
        }
        // Chunks too short for a full picture are skipped and add nothing to the duration.
        if (Video && Size >= FrameBytes) {
            std::vector<unsigned char> F(static_cast<size_t>(w) * h * 3);
            for (long long y = 0; y < h; y++) {
                // Bottom-up files already have the wanted row order; only top-down ones are
                // reversed.
                const unsigned char *Src = &B[Body + (TopDown ? h - 1 - y : y) * Row];
                unsigned char *Dst = &F[static_cast<size_t>(y) * w * 3];
                for (long long x = 0; x < w; x++) {
                    // Samples are stored blue, green, red, so the outer two change places.
                    Dst[3 * x] = Src[Px * x + 2];
                    Dst[3 * x + 1] = Src[Px * x + 1];
                    Dst[3 * x + 2] = Src[Px * x];
                }
            }
            Out.Frames.push_back(std::move(F));
        }
        At = Body + Size + (Size & 1);
    }
    if (Out.Frames.empty()) {
        Error = "holds no frames";
        return false;
    }
    // Scale / Rate is the seconds per frame: 1001 / 30000 over 90 frames gives 3.003 s. Without
    // either header value, 15 frames a second are assumed.
    double FrameTime = L.Scale > 0 && L.Rate > 0 ? static_cast<double>(L.Scale) / L.Rate
                       : L.MicroSecPerFrame > 0  ? L.MicroSecPerFrame * 1e-6
                                                 : 1.0 / 15;
    Out.Duration = FrameTime * static_cast<double>(Out.Frames.size());
    // The pointers lead into Out.Frames, so a copy of the movie would still point at the frames of
    // the original.
    for (auto &F : Out.Frames)
        Out.FramePointers.push_back(F.data());
    Out.FramePointers.push_back(nullptr);
    return true;
}

/* One cached file: its decoding, or the failure and the file state it     */
/* was seen in.                                                             */
template <typename T> struct CacheEntry {
    // Null marks a failed decoding; the time and size below are compared only in that case, and -1
    // for both records a missing file.
    std::unique_ptr<T> Value;
    long long MTime = -1, Size = -1;
};

// The lock is held through the decoding, so two threads asking for one file decode it once. Each T
// has a lock of its own, so images and movies do not wait for each other.
template <typename T>
const T *Cached(std::map<std::string, CacheEntry<T>> &Cache, const std::string &Path, const char *What,
                bool (*Read)(const std::string &, T &, std::string &))
{
    static std::mutex Lock;
    std::lock_guard<std::mutex> Guard(Lock);
    struct stat St;
    long long MTime = -1, Size = -1;
    if (stat(Path.c_str(), &St) == 0) {
        MTime = static_cast<long long>(St.st_mtime);
        Size = static_cast<long long>(St.st_size);
    }
    auto It = Cache.find(Path);
    // A decoded file is returned even if it has since changed on disk, because objects may hold
    // its pixels. A failure is returned silently while the file's time and size stay the same.
    if (It != Cache.end() && (It->second.Value || (It->second.MTime == MTime && It->second.Size == Size)))
        return It->second.Value.get();
    CacheEntry<T> &E = Cache[Path];
    E.MTime = MTime;
    E.Size = Size;
    // Decoded into a separate object, so that a failure halfway leaves the entry without a value.
    auto Decoded = std::make_unique<T>();
    std::string Error;
    if (MTime < 0)
        Error = "does not exist";
    else if (Read(Path, *Decoded, Error)) {
        E.Value = std::move(Decoded);
        return E.Value.get();
    }
    VornWarningMsgPrintf("Texture %s \"%s\" %s; the object is drawn without it.\n", What, Path.c_str(), Error.c_str());
    return nullptr;
}

} /* namespace */

// The leading bytes decide the format; the file name's suffix plays no part.
bool ReadTextureImage(const std::string &Path, TextureImage &Out, std::string &Error)
{
    std::vector<unsigned char> Bytes;
    if (!ReadWhole(Path, Bytes, Error))
        return false;
    static const unsigned char PngMagic[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (Bytes.size() >= 8 && std::memcmp(Bytes.data(), PngMagic, 8) == 0)
        return ReadPng(Bytes, Out, Error);
    if (Bytes.size() >= 3 && Bytes[0] == 'P' && (Bytes[1] == '5' || Bytes[1] == '6'))
        return ReadPnm(Bytes, Out, Error);
    Error = "is of an image format that is not read (PNG and binary PPM or PGM are)";
    return false;
}

bool ReadTextureMovie(const std::string &Path, TextureMovie &Out, std::string &Error)
{
    std::vector<unsigned char> Bytes;
    return ReadWhole(Path, Bytes, Error) && ReadAvi(Bytes, Out, Error);
}

const TextureImage *CachedTextureImage(const std::string &Path)
{
    static std::map<std::string, CacheEntry<TextureImage>> Cache;
    return Cached(Cache, Path, "image", ReadTextureImage);
}

const TextureMovie *CachedTextureMovie(const std::string &Path)
{
    static std::map<std::string, CacheEntry<TextureMovie>> Cache;
    return Cached(Cache, Path, "movie", ReadTextureMovie);
}

} /* namespace vorn_ig */
