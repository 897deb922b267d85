/* Data streams: a handler number per open file, FILE or callback pair.
 * Reading detects the encoding from the bytes (zlib inflates gzip input
 * transparently, the binary encoding starts with its magic); writing takes
 * it from the file name or the caller's flags. */
#include <atomic>
#include <mutex>
#include <unistd.h>

#include "ipfile/ipf_objio.h"
#include "ipfile/ipf_streams.h"

namespace vrn_ipf {

namespace {

// Turns files, FILE pointers, callbacks and object sinks into numbered streams. An opening call
// fills one of these records with a byte source or sink, and AddStream stores it in a table whose
// index is the handler. Reads and writes look the record up and build the token reader or writer
// on first use; IPCloseStream takes it out of the table and ends its layers from the top down.
// Each layer is given a raw pointer to the one below, so the lower one must outlive it. Failures
// go through ReportError, which keeps the last message for IPHasError.
struct StreamStruct {
    std::string Name;
    // Chooses the writer only; a reader goes by the bytes it finds.
    bool Binary = false;
    bool Broken = false; /* A read failed: the position is lost. */
    bool WriteFailed = false; /* The file written is not whole. */
    FILE *UserFile = nullptr; /* Closed on IPCloseStream(.., TRUE). */
    FILE *OwnFile = nullptr; /* A replacement of the named file, see IPOpenReplacement. */
    // Declared from the bytes upward: members are destroyed in reverse, so a reader or writer goes
    // before the buffer, source or sink it points to.
    std::unique_ptr<ByteSource> Src;
    std::unique_ptr<InBuffer> In;
    std::unique_ptr<TokenReader> Rd;
    std::unique_ptr<ByteSink> Snk;
    std::unique_ptr<TokenWriter> Wr;
    std::unique_ptr<ObjectSink> Obj; /* Objects in another format. */
};

std::mutex GlblStreamsLock;
// Indexed by handler. A closed stream leaves a null entry, which AddStream fills again.
std::vector<std::unique_ptr<StreamStruct>> GlblStreams;
std::atomic<bool> GlblReadOneObject{false};

std::mutex GlblErrorLock;
bool GlblHasError = false;
// Keeps its text after the flag is cleared, because IPHasError hands out a pointer into it.
std::string GlblErrorDesc;

// Takes the lowest free slot: with 0, 1 and 2 open, closing 1 makes the next open return 1. A
// handler therefore means nothing after its close.
int AddStream(std::unique_ptr<StreamStruct> S)
{
    std::lock_guard<std::mutex> Lock(GlblStreamsLock);
    for (std::size_t i = 0; i < GlblStreams.size(); i++)
        if (GlblStreams[i] == nullptr) {
            GlblStreams[i] = std::move(S);
            return static_cast<int>(i);
        }
    GlblStreams.push_back(std::move(S));
    return static_cast<int>(GlblStreams.size() - 1);
}

// Gives null for a number out of range or a closed stream. The table still owns the record; growth
// of the vector moves the owning pointers, not the records, so the result holds until that handler
// is closed.
StreamStruct *FindStream(int Handler)
{
    std::lock_guard<std::mutex> Lock(GlblStreamsLock);
    if (Handler < 0 || static_cast<std::size_t>(Handler) >= GlblStreams.size())
        return nullptr;
    return GlblStreams[static_cast<std::size_t>(Handler)].get();
}

/* The reader is made on first use: detecting the encoding reads bytes. */
TokenReader *StreamReader(StreamStruct *S)
{
    // The reader stays with the stream, so bytes already buffered are there for the next call. A
    // stream without a source yields null, which IPGetObjects reports as invalid.
    if (S->Rd == nullptr && S->Src != nullptr) {
        S->In = std::make_unique<InBuffer>(S->Src.get());
        S->Rd = NewDetectedReader(S->In.get(), S->Name);
    }
    return S->Rd.get();
}

TokenWriter *StreamWriter(StreamStruct *S)
{
    // A writer set beforehand is left alone; IPPutObjectToFile3 relies on this to get its own
    // indentation.
    if (S->Wr == nullptr && S->Snk != nullptr)
        S->Wr = S->Binary ? NewBinWriter(S->Snk.get(), true) : NewTextWriter(S->Snk.get(), 0);
    return S->Wr.get();
}

} // namespace

void ReportError(const std::string &Msg)
{
    {
        std::lock_guard<std::mutex> Lock(GlblErrorLock);
        GlblHasError = true;
        GlblErrorDesc = Msg;
    }
    // Called after the lock is released, since a hook that calls IPHasError would otherwise block
    // on the same mutex.
    VornFatalError(Msg.c_str());
}

bool ReadAllObjects(TokenReader &R, bool OneOnly, std::vector<Owned<IPObjectStruct>> &Objs)
{
    // Objects gather here first, so a parse error in the third one frees the first two and leaves
    // Objs untouched.
    std::vector<Owned<IPObjectStruct>> Read;
    try {
        while (!R.AtEndOfInput()) {
            R.Next();
            if (!IsKw(R.Tok, KW_OBJECT))
                R.Fail("expected \"[OBJECT\", found %s", Describe(R.Tok).c_str());
            Read.emplace_back(ReadObject(R, 0, true));
            if (OneOnly)
                break;
        }
    } catch (const ParseError &e) {
        ReportError(e.Msg);
        return false;
    }
    for (auto &o : Read)
        Objs.push_back(std::move(o));
    return true;
}

// Takes the objects over from Objs. Empty input gives null without an error, a single object is
// returned as it is, and only two or more are wrapped in a list.
IPObjectStruct *CombineObjects(std::vector<Owned<IPObjectStruct>> &Objs)
{
    if (Objs.empty())
        return nullptr;
    if (Objs.size() == 1)
        return Objs[0].release();
    return ListFromMembers(Objs);
}

std::unique_ptr<TokenReader> NewDetectedReader(InBuffer *In, const std::string &Name)
{
    return StartsWithBinMagic(In) ? NewBinReader(In, Name) : NewTextReader(In, Name);
}

// A null object writes no record, but the writer is still finished and its result returned.
bool WriteToSink(ByteSink *Snk, const IPObjectStruct *PObj, bool Binary, int Indent)
{
    std::unique_ptr<TokenWriter> W = Binary ? NewBinWriter(Snk, true) : NewTextWriter(Snk, Indent);
    if (PObj != nullptr)
        WriteObject(*W, PObj);
    return W->Finish();
}

bool IsBinaryName(const char *FileName)
{
    // The name "a.vtd.gz" gives false here: it is compressed text.
    return HasExtension(FileName, ".vbd") || HasExtension(FileName, ".vbd.gz");
}

} // namespace vrn_ipf

using namespace vrn_ipf;

int IPOpenDataFile(const char *FileName, VrnBType Read, VrnBType Messages)
{
    if (FileName == nullptr) {
        ReportError("No data file name given.\n");
        return -1;
    }
    auto S = std::make_unique<StreamStruct>();
    S->Name = FileName;
    S->Binary = IsBinaryName(FileName);
    if (Read) {
        gzFile g = gzopen(FileName, "rb");
        if (g == nullptr) {
            ReportError("Cannot open data file \"" + S->Name + "\" for reading.\n");
            return -1;
        }
        S->Src = NewGzSource(g);
        if (Messages)
            VornInformationMsgPrintf("Reading data file \"%s\"\n", FileName);
    } else {
        /* The named file is replaced only by a whole new one, at the close. */
        S->OwnFile = IPOpenReplacement(FileName, "wb");
        gzFile g = nullptr;
        if (S->OwnFile != nullptr && HasExtension(FileName, ".gz")) {
            // The zlib handle closes the descriptor it is given. A duplicate leaves OwnFile open
            // for IPCloseReplacement at the end.
            int fd = dup(fileno(S->OwnFile));
            g = fd < 0 ? nullptr : gzdopen(fd, "wb");
            if (g == nullptr) {
                // A failed gzdopen does not take the descriptor over, so it is closed here.
                if (fd >= 0)
                    close(fd);
                IPCloseReplacement(S->OwnFile, false);
                S->OwnFile = nullptr;
            }
        }
        if (S->OwnFile == nullptr) {
            ReportError("Cannot open data file \"" + S->Name + "\" for writing.\n");
            return -1;
        }
        // A null g can only mean an uncompressed name at this point, as a failed compressed open
        // has already returned.
        S->Snk = g != nullptr ? NewGzSink(g) : NewHeldFileSink(S->OwnFile);
    }
    return AddStream(std::move(S));
}

int IPOpenStreamFromFile(FILE *f, VrnBType Read, VrnBType IsBinary, VrnBType IsCompressed, VrnBType IsPipe)
{
    (void)IsPipe; /* Pipes and files are both read strictly forward. */
    if (f == nullptr)
        return -1;
    auto S = std::make_unique<StreamStruct>();
    S->Name = "(stream)";
    S->Binary = IsBinary != 0;
    S->UserFile = f;
    if (IsCompressed) {
        // Works on a duplicate so that ending the compressed stream leaves the caller's FILE open;
        // IPCloseStream closes that one only when asked to. On failure here it also stays open and
        // with the caller.
        int fd = dup(fileno(f));
        gzFile g = fd < 0 ? nullptr : gzdopen(fd, Read ? "rb" : "wb");
        if (g == nullptr) {
            if (fd >= 0)
                close(fd);
            ReportError("Cannot open a compressed stream.\n");
            return -1;
        }
        if (Read)
            S->Src = NewGzSource(g);
        else
            S->Snk = NewGzSink(g);
    } else if (Read) {
        S->Src = NewFileSource(f);
    } else {
        S->Snk = NewFileSink(f);
    }
    return AddStream(std::move(S));
}

int IPOpenStreamFromCallBackIO(IPStreamReadFuncType ReadFunc, IPStreamWriteFuncType WriteFunc, void *Data,
                               VrnBType IsBinary)
{
    if (ReadFunc == nullptr && WriteFunc == nullptr)
        return -1;
    auto S = std::make_unique<StreamStruct>();
    S->Name = "(callback stream)";
    S->Binary = IsBinary != 0;
    // Both callbacks may be given, which makes one handler usable for reading and writing with the
    // same Data.
    if (ReadFunc != nullptr)
        S->Src = NewCallBackSource(ReadFunc, Data);
    if (WriteFunc != nullptr)
        S->Snk = NewCallBackSink(WriteFunc, Data);
    return AddStream(std::move(S));
}

// Such a stream has neither source nor sink, so reading from it is reported as invalid and writing
// goes straight to Put.
int vrn_ipf::OpenObjectSinkStream(std::unique_ptr<ObjectSink> Sink, const std::string &Name)
{
    auto S = std::make_unique<StreamStruct>();
    S->Name = Name;
    S->Obj = std::move(Sink);
    return AddStream(std::move(S));
}

IPObjectStruct *IPGetObjects(int Handler)
{
    StreamStruct *S = FindStream(Handler);
    TokenReader *R = S != nullptr && !S->Broken ? StreamReader(S) : nullptr;
    if (R == nullptr) {
        ReportError("Reading from an invalid data stream " + std::to_string(Handler) + ".\n");
        return nullptr;
    }
    std::vector<Owned<IPObjectStruct>> Objs;
    // With one-object reading on, an input of two objects gives one per call and then null without
    // an error.
    if (!ReadAllObjects(*R, GlblReadOneObject.load(), Objs)) {
        /* The position within the input is lost: no further reads. */
        S->Broken = true;
        return nullptr;
    }
    return CombineObjects(Objs);
}

VrnBType IPSetReadOneObject(VrnBType OneObject)
{
    // Returns the former setting, so a caller can put it back.
    return GlblReadOneObject.exchange(OneObject != 0) ? 1 : 0;
}

void IPPutObjectToHandler(int Handler, const IPObjectStruct *PObj)
{
    StreamStruct *S = FindStream(Handler);
    if (S != nullptr && S->Obj != nullptr) {
        if (PObj != nullptr && !S->Obj->Put(PObj)) {
            S->WriteFailed = true;
            ReportError("Failed to write to \"" + S->Name + "\".\n");
        }
        return;
    }
    TokenWriter *W = S != nullptr ? StreamWriter(S) : nullptr;
    if (W == nullptr) {
        ReportError("Writing to an invalid data stream " + std::to_string(Handler) + ".\n");
        return;
    }
    if (PObj != nullptr)
        WriteObject(*W, PObj);
    // Finishing after each object shows an error at the call that caused it. WriteFailed carries
    // it to the close, where a later success must not hide it.
    if (!W->Finish()) {
        S->WriteFailed = true;
        ReportError("Failed to write to data stream \"" + S->Name + "\".\n");
    }
}

VrnBType IPCloseStream(int Handler, VrnBType Free)
{
    std::unique_ptr<StreamStruct> S;
    {
        std::lock_guard<std::mutex> Lock(GlblStreamsLock);
        if (Handler < 0 || static_cast<std::size_t>(Handler) >= GlblStreams.size())
            return false;
        // The move empties the slot under the lock, so a second close of the same handler returns
        // false.
        S = std::move(GlblStreams[static_cast<std::size_t>(Handler)]);
    }
    if (S == nullptr)
        return false;
    bool Ok = !S->WriteFailed;
    // Ok stands last in these conditions so that each closing step runs even after an earlier one
    // failed.
    Ok = (S->Wr == nullptr || S->Wr->Finish()) && Ok;
    Ok = (S->Obj == nullptr || S->Obj->Close()) && Ok;
    S->Obj.reset();
    S->Wr.reset();
    Ok = (S->Snk == nullptr || S->Snk->Close()) && Ok;
    S->Snk.reset();
    S->Rd.reset();
    S->In.reset();
    S->Src.reset();
    // Comes after the sink is closed, because bytes still held there must be in the new file
    // before it takes the old one's place. With Ok false the new file is discarded and the old one
    // stays.
    if (S->OwnFile != nullptr && !IPCloseReplacement(S->OwnFile, Ok))
        Ok = false;
    if (Free && S->UserFile != nullptr)
        std::fclose(S->UserFile);
    if (!Ok)
        ReportError("Failed to write data file \"" + S->Name + "\".\n");
    return Ok;
}

void IPPutObjectToFile(FILE *f, const IPObjectStruct *PObj, VrnBType IsBinary)
{
    // A null FILE prints the object, and then as text whatever IsBinary says.
    std::unique_ptr<ByteSink> Snk = f != nullptr ? NewFileSink(f) : NewPrintSink();
    if (!WriteToSink(Snk.get(), PObj, f != nullptr && IsBinary, 0))
        ReportError("Failed to write an object.\n");
}

void IPPutObjectToFile2(FILE *f, const IPObjectStruct *PObj, int Indent)
{
    std::unique_ptr<ByteSink> Snk = f != nullptr ? NewFileSink(f) : NewPrintSink();
    if (!WriteToSink(Snk.get(), PObj, false, Indent))
        ReportError("Failed to write an object.\n");
}

VrnBType IPPutObjectToFile3(const char *FileName, const IPObjectStruct *PObj, int Indent)
{
    int h = IPOpenDataFile(FileName, false, false);
    if (h < 0)
        return false;
    StreamStruct *S = FindStream(h);
    // The writer is set before the first put, or StreamWriter would make one with indentation 0. A
    // binary file ignores Indent.
    if (S->Binary)
        S->Wr = NewBinWriter(S->Snk.get(), true);
    else
        S->Wr = NewTextWriter(S->Snk.get(), Indent);
    {
        std::lock_guard<std::mutex> Lock(GlblErrorLock);
        // Clears any earlier error so that the flag tells of this write alone. The return below
        // reads it without clearing, which leaves the message for a later IPHasError.
        GlblHasError = false;
    }
    IPPutObjectToHandler(h, PObj);
    IPCloseStream(h, true);
    std::lock_guard<std::mutex> Lock(GlblErrorLock);
    return !GlblHasError;
}

// Reading the state clears it: a second call returns false and sets the description to null. The
// returned text belongs to this module and lasts until the next ReportError.
VrnBType IPHasError(const char **ErrorDesc)
{
    std::lock_guard<std::mutex> Lock(GlblErrorLock);
    if (ErrorDesc != nullptr)
        *ErrorDesc = GlblHasError ? GlblErrorDesc.c_str() : nullptr;
    bool Had = GlblHasError;
    GlblHasError = false;
    return Had;
}
