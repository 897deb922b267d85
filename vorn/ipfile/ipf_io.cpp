/* Byte sources and sinks of the data files. */
#include <algorithm>
#include <atomic>
#include <climits>
#include <cstring>
#include <strings.h>

#include "ipfile/ipf_io.h"

namespace vrn_ipf {

namespace {

// Adapts C files, zlib streams, caller callbacks, memory, strings and a print hook to one pair of
// interfaces, ByteSource and ByteSink, whose classes are reached only through the New...
// functions. Input is pulled: InBuffer asks its source for more whenever a caller wants more
// unread bytes than it holds. Output is pushed into a sink's Write, and Flush or Close then send
// on what the sink still keeps back. The print hook is the one state shared by all print sinks.
constexpr std::size_t InChunk = 1 << 16;

class FileSource : public ByteSource {
public:
    explicit FileSource(FILE *f) : f(f) {}
    long Read(char *Buf, std::size_t Len) override
    {
        std::size_t n = std::fread(Buf, 1, Len, f);
        // Bytes that arrived before an error are handed out first; -1 is returned only when
        // nothing came, which tells a failure from the plain end of the file.
        if (n == 0 && std::ferror(f))
            return -1;
        return static_cast<long>(n);
    }

private:
    FILE *f;
};

class GzSource : public ByteSource {
public:
    explicit GzSource(gzFile g) : g(g) {}
    ~GzSource() override { gzclose(g); }
    long Read(char *Buf, std::size_t Len) override
    {
        // gzread reports its count as an int, so one call asks for INT_MAX bytes at most. A
        // shorter result is fine, as InBuffer keeps asking.
        int n = gzread(g, Buf, static_cast<unsigned>(std::min<std::size_t>(Len, INT_MAX)));
        return n < 0 ? -1 : n;
    }

private:
    gzFile g;
};

class CallBackSource : public ByteSource {
public:
    CallBackSource(IPStreamReadFuncType Func, void *Data) : Func(Func), Data(Data) {}
    long Read(char *Buf, std::size_t Len) override
    {
        if (Func == nullptr)
            return -1;
        int n = Func(Data, Buf, static_cast<int>(std::min<std::size_t>(Len, INT_MAX)));
        /* A callback claiming more than it was given is broken, not data. */
        if (n < 0 || static_cast<std::size_t>(n) > Len)
            return -1;
        return n;
    }

private:
    IPStreamReadFuncType Func;
    void *Data;
};

class MemSource : public ByteSource {
public:
    // Keeps only a pointer into the caller's bytes, so they must outlive the source.
    MemSource(const char *Buf, std::size_t Len) : p(Buf), Left(Len) {}
    long Read(char *Buf, std::size_t Len) override
    {
        std::size_t n = std::min(Len, Left);
        if (n > 0)
            std::memcpy(Buf, p, n);
        p += n;
        Left -= n;
        return static_cast<long>(n);
    }

private:
    const char *p;
    std::size_t Left;
};

class FileSink : public ByteSink {
public:
    FileSink(FILE *f, bool Held) : f(f), Held(Held) {}
    bool Write(const char *Buf, std::size_t Len) override { return std::fwrite(Buf, 1, Len, f) == Len; }
    /* A held file stays in the C library's buffer between objects. */
    bool Flush() override { return Held ? !std::ferror(f) : std::fflush(f) == 0; }
    // Sends out what a held file kept back and leaves f open, since the caller owns it.
    bool Close() override { return std::fflush(f) == 0; }

private:
    FILE *f;
    bool Held;
};

class GzSink : public ByteSink {
public:
    explicit GzSink(gzFile g) : g(g) {}
    // Closes a stream nobody closed, but the result is lost here; a caller that must know whether
    // the trailer went out calls Close itself.
    ~GzSink() override { Close(); }
    bool Close() override
    {
        bool Ok = g == nullptr || gzclose(g) == Z_OK;
        // Clearing g makes a second Close, such as the destructor's, a harmless success and makes
        // later writes fail.
        g = nullptr;
        return Ok;
    }
    bool Write(const char *Buf, std::size_t Len) override
    {
        if (g == nullptr)
            return false;
        while (Len > 0) {
            // Pieces of at most 2^30 bytes keep the count within the int that gzwrite returns.
            unsigned n = static_cast<unsigned>(std::min<std::size_t>(Len, 1u << 30));
            if (gzwrite(g, Buf, n) != static_cast<int>(n))
                return false;
            Buf += n;
            Len -= n;
        }
        return true;
    }

private:
    gzFile g;
};

class CallBackSink : public ByteSink {
public:
    CallBackSink(IPStreamWriteFuncType Func, void *Data) : Func(Func), Data(Data) {}
    bool Write(const char *Buf, std::size_t Len) override
    {
        while (Len > 0) {
            if (Func == nullptr)
                return false;
            int Want = static_cast<int>(std::min<std::size_t>(Len, INT_MAX));
            int n = Func(Data, Buf, Want);
            // A callback may take part of the bytes: offered 10 and taking 4, it is next offered
            // the other 6. Zero counts as failure, since the loop would otherwise never end.
            if (n <= 0 || n > Want)
                return false;
            Buf += n;
            Len -= static_cast<std::size_t>(n);
        }
        return true;
    }

private:
    IPStreamWriteFuncType Func;
    void *Data;
};

/* The print hook takes whole NUL-terminated lines. */
class PrintSink : public ByteSink {
public:
    ~PrintSink() override { Flush(); }
    // An unfinished line waits in Line across calls: "ab\ncd" prints "ab\n" at once and keeps "cd"
    // until its newline or a Flush.
    bool Write(const char *Buf, std::size_t Len) override
    {
        for (std::size_t i = 0; i < Len; i++) {
            Line.push_back(Buf[i]);
            if (Buf[i] == '\n')
                Emit();
        }
        return true;
    }
    bool Flush() override
    {
        if (!Line.empty())
            Emit();
        return true;
    }

private:
    void Emit();
    std::string Line;
};

class StringSink : public ByteSink {
public:
    explicit StringSink(std::string *Out) : Out(Out) {}
    bool Write(const char *Buf, std::size_t Len) override
    {
        Out->append(Buf, Len);
        return true;
    }

private:
    std::string *Out;
};

void DefaultPrint(const char *Line)
{
    std::fputs(Line, stdout);
}

// Never null, because IPSetPrintFunc puts DefaultPrint in place of a null, so Emit calls it
// unchecked. It is loaded anew for each line, so a new hook takes over at the next line.
std::atomic<IPPrintFuncType> GlblPrintFunc{DefaultPrint};

void PrintSink::Emit()
{
    GlblPrintFunc.load()(Line.c_str());
    Line.clear();
}

} // namespace

std::unique_ptr<ByteSource> NewFileSource(FILE *f)
{
    return std::make_unique<FileSource>(f);
}
std::unique_ptr<ByteSource> NewGzSource(gzFile g)
{
    return std::make_unique<GzSource>(g);
}
std::unique_ptr<ByteSource> NewCallBackSource(IPStreamReadFuncType Func, void *Data)
{
    return std::make_unique<CallBackSource>(Func, Data);
}
std::unique_ptr<ByteSource> NewMemSource(const char *Buf, std::size_t Len)
{
    return std::make_unique<MemSource>(Buf, Len);
}
std::unique_ptr<ByteSink> NewFileSink(FILE *f)
{
    return std::make_unique<FileSink>(f, false);
}
std::unique_ptr<ByteSink> NewHeldFileSink(FILE *f)
{
    return std::make_unique<FileSink>(f, true);
}
std::unique_ptr<ByteSink> NewGzSink(gzFile g)
{
    return std::make_unique<GzSink>(g);
}
std::unique_ptr<ByteSink> NewCallBackSink(IPStreamWriteFuncType Func, void *Data)
{
    return std::make_unique<CallBackSink>(Func, Data);
}
std::unique_ptr<ByteSink> NewPrintSink()
{
    return std::make_unique<PrintSink>();
}
std::unique_ptr<ByteSink> NewStringSink(std::string *Out)
{
    return std::make_unique<StringSink>(Out);
}

InBuffer::InBuffer(ByteSource *Src) : Src(Src), Buf(InChunk)
{
    // An empty window makes the first Ensure read from the source.
    Pos = End = Buf.data();
}

// May move or reallocate the bytes, so pointers taken from Pos earlier are stale after a call that
// refills.
std::size_t InBuffer::Ensure(std::size_t n)
{
    std::size_t Have = static_cast<std::size_t>(End - Pos);
    if (Have >= n || Eof)
        return Have;
    std::size_t Skip = static_cast<std::size_t>(Pos - Buf.data());
    if (Skip > 0) {
        std::memmove(Buf.data(), Pos, Have);
        // Keeps Offset() steady over the move: with Pos 10 bytes in, Consumed grows by 10 as Pos
        // returns to the front.
        Consumed += Skip;
    }
    if (Buf.size() < n)
        Buf.resize(std::max(n, Buf.size() * 2));
    Pos = Buf.data();
    End = Pos + Have;
    while (Have < n && !Eof) {
        // Asks for all the free room, not just the missing bytes, and loops because a source may
        // return less.
        long Got = Src->Read(Buf.data() + Have, Buf.size() - Have);
        if (Got <= 0) {
            // Eof is set for errors too and is never cleared, so the source is not read again;
            // Failed tells the two apart.
            Eof = true;
            Failed = Got < 0;
            break;
        }
        Have += static_cast<std::size_t>(Got);
        End = Pos + Have;
    }
    return Have;
}

bool HasExtension(const char *Name, const char *Ext)
{
    std::size_t n = std::strlen(Name), e = std::strlen(Ext);
    // The length test comes first, as Name + n - e would otherwise point before the name.
    return n >= e && strcasecmp(Name + n - e, Ext) == 0;
}

} // namespace vrn_ipf

// Returns the hook that was set before, so a caller can restore it; null selects printing to
// stdout.
IPPrintFuncType IPSetPrintFunc(IPPrintFuncType PrintFunc)
{
    return vrn_ipf::GlblPrintFunc.exchange(PrintFunc != nullptr ? PrintFunc : vrn_ipf::DefaultPrint);
}
