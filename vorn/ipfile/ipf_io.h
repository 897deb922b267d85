/* Byte sources and sinks under the data-file readers and writers: plain
 * FILEs, zlib streams, caller callbacks, the print hook and memory. Sources
 * are pulled through one refillable buffer so the lexers never allocate per
 * token. Internal to the kernel. */
#ifndef VORN_IPFILE_IPF_IO_H
#define VORN_IPFILE_IPF_IO_H

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <zlib.h>

#include "vorn/ip_files.h"

namespace vrn_ipf {

/* A source of bytes. Read returns the count placed in Buf, 0 at the end   */
/* and -1 on a read error.                                                  */
class ByteSource {
public:
    virtual ~ByteSource() = default;
    virtual long Read(char *Buf, std::size_t Len) = 0;
};

/* A sink of bytes. Write returns false when the bytes could not go out.   */
class ByteSink {
public:
    virtual ~ByteSink() = default;
    virtual bool Write(const char *Buf, std::size_t Len) = 0;
    virtual bool Flush() { return true; }
    /* The last write: whatever the sink still holds goes out (a compressed */
    /* stream's trailer); false when any of it failed.                     */
    virtual bool Close() { return Flush(); }
};

std::unique_ptr<ByteSource> NewFileSource(FILE *f); /* Not owned. */
std::unique_ptr<ByteSource> NewGzSource(gzFile g); /* Owned, closed by the source. */
std::unique_ptr<ByteSource> NewCallBackSource(IPStreamReadFuncType Func, void *Data);
std::unique_ptr<ByteSource> NewMemSource(const char *Buf, std::size_t Len); /* Not copied. */

std::unique_ptr<ByteSink> NewFileSink(FILE *f); /* Not owned. */
/* A file no one sees before its close (a replacement): Flush does not    */
/* push out each object's bytes (the C library writes them in blocks);    */
/* Close does.                                                            */
std::unique_ptr<ByteSink> NewHeldFileSink(FILE *f); /* Not owned. */
std::unique_ptr<ByteSink> NewGzSink(gzFile g); /* Owned, closed by the sink. */
std::unique_ptr<ByteSink> NewCallBackSink(IPStreamWriteFuncType Func, void *Data);
std::unique_ptr<ByteSink> NewPrintSink(); /* Line by line to the print hook. */
std::unique_ptr<ByteSink> NewStringSink(std::string *Out);

/* A refillable window over a source. Bytes [Pos, End) are unread; a       */
/* caller that needs a run of bytes in one piece asks Ensure(n), which      */
/* compacts and refills; Offset() counts bytes consumed before Pos.         */
class InBuffer {
public:
    explicit InBuffer(ByteSource *Src);
    /* At least n unread bytes available (fewer only at the end of input). */
    std::size_t Ensure(std::size_t n);
    bool AtEnd() { return Pos == End && Ensure(1) == 0; }
    bool ReadError() const { return Failed; }
    std::size_t Offset() const { return Consumed + static_cast<std::size_t>(Pos - Buf.data()); }

    const char *Pos = nullptr; /* Unread bytes. */
    const char *End = nullptr;
    const char *Base() const { return Buf.data(); }

private:
    ByteSource *Src;
    std::vector<char> Buf;
    std::size_t Consumed = 0; /* Bytes dropped from the front so far. */
    bool Eof = false, Failed = false;
};

/* Buffered writing over a sink; reports the first failure once at Flush. */
/* Writers put a few bytes at a time, millions of times: a plain array.    */
class OutBuffer {
public:
    explicit OutBuffer(ByteSink *Snk) : Snk(Snk), Buf(new char[Cap]) {}
    ~OutBuffer() { Flush(); }
    void Put(const char *s, std::size_t n)
    {
        if (n > Cap - Used) {
            Drain();
            if (n > Cap) {
                Ok = Snk->Write(s, n) && Ok;
                return;
            }
        }
        std::memcpy(Buf.get() + Used, s, n);
        Used += n;
    }
    void Put(char c)
    {
        if (Used == Cap)
            Drain();
        Buf[Used++] = c;
    }
    void Put(const std::string &s) { Put(s.data(), s.size()); }
    /* Room for n <= Cap bytes written in place; Commit(End) keeps them. */
    char *Room(std::size_t n)
    {
        if (n > Cap - Used)
            Drain();
        return Buf.get() + Used;
    }
    void Commit(const char *End) { Used = static_cast<std::size_t>(End - Buf.get()); }
    static constexpr std::size_t Cap = 1 << 16;
    bool Flush()
    {
        Drain();
        Ok = Snk->Flush() && Ok;
        return Ok;
    }
    bool Good() const { return Ok; }

private:
    void Drain()
    {
        if (Used > 0)
            Ok = Snk->Write(Buf.get(), Used) && Ok;
        Used = 0;
    }
    ByteSink *Snk;
    std::unique_ptr<char[]> Buf;
    std::size_t Used = 0;
    bool Ok = true;
};

/* True when the name ends with Ext, compared case-insensitively. */
bool HasExtension(const char *Name, const char *Ext);

} // namespace vrn_ipf

#endif /* VORN_IPFILE_IPF_IO_H */
