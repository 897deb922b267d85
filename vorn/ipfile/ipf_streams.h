/* Helpers of the stream layer shared with the file-level entries.
 * Internal to the kernel. */
#ifndef VORN_IPFILE_IPF_STREAMS_H
#define VORN_IPFILE_IPF_STREAMS_H

#include <string>
#include <vector>

#include "ipfile/ipf_objio.h"

namespace vrn_ipf {

/* Records the error for IPHasError and reports it through VornFatalError. */
void ReportError(const std::string &Msg);

/* Appends the objects up to the end (or just one) to Objs; false on a    */
/* malformed input, reported, with nothing appended.                       */
bool ReadAllObjects(TokenReader &R, bool OneOnly, std::vector<Owned<IPObjectStruct>> &Objs);

/* One object as itself, several as one list in order, none as NULL. */
IPObjectStruct *CombineObjects(std::vector<Owned<IPObjectStruct>> &Objs);

/* A reader over In, by the magic at its start. */
std::unique_ptr<TokenReader> NewDetectedReader(InBuffer *In, const std::string &Name);

/* One object in either encoding; false when the sink failed. */
bool WriteToSink(ByteSink *Snk, const IPObjectStruct *PObj, bool Binary, int Indent);

/* ".vbd" or ".vbd.gz". */
bool IsBinaryName(const char *FileName);

/* Writes the objects of a stream in another format (VRML) instead of the */
/* kernel's own syntax; Close runs once, at IPCloseStream.                */
class ObjectSink {
public:
    virtual ~ObjectSink() = default;
    virtual bool Put(const IPObjectStruct *PObj) = 0; /* False: the write failed. */
    virtual bool Close() = 0;
};

/* A write stream over Sink: its handler. */
int OpenObjectSinkStream(std::unique_ptr<ObjectSink> Sink, const std::string &Name);

} // namespace vrn_ipf

#endif /* VORN_IPFILE_IPF_STREAMS_H */
