/* Reading whole data files. */
#include <string>

#include "ipfile/ipf_streams.h"

namespace {

/* With flattening on, nested lists dissolve into their leaves, in order. */
void FlattenInto(vrn_ipf::Owned<IPObjectStruct> PObj, std::vector<vrn_ipf::Owned<IPObjectStruct>> &Out)
{
    if (!IP_IS_OLST_OBJ(PObj.get())) {
        Out.push_back(std::move(PObj));
        return;
    }
    IPListObjectStruct &Lst = PObj->U.Lst;
    // The members end at the first null slot or at ListMaxLen, whichever comes first. A list (a (b
    // c) d) comes out as a, b, c, d.
    for (int i = 0; Lst.PObjList != nullptr && i < Lst.ListMaxLen && Lst.PObjList[i] != nullptr; i++) {
        FlattenInto(vrn_ipf::Owned<IPObjectStruct>(Lst.PObjList[i]), Out);
        // The member now belongs to Out. Clearing the slot keeps the list from freeing it as well
        // when PObj goes.
        Lst.PObjList[i] = nullptr;
    }
}

bool ReadOneFile(const char *Name, std::vector<vrn_ipf::Owned<IPObjectStruct>> &Objs)
{
    gzFile g = gzopen(Name, "rb");
    if (g == nullptr) {
        vrn_ipf::ReportError(std::string("Cannot open data file \"") + Name + "\" for reading.\n");
        return false;
    }
    // The source, buffer and reader each use the one before, and being locals they are destroyed
    // in the reverse order.
    std::unique_ptr<vrn_ipf::ByteSource> Src = vrn_ipf::NewGzSource(g);
    vrn_ipf::InBuffer In(Src.get());
    std::unique_ptr<vrn_ipf::TokenReader> R = vrn_ipf::NewDetectedReader(&In, Name);
    return vrn_ipf::ReadAllObjects(*R, false, Objs);
}

} // namespace

using vrn_ipf::Owned;

IPObjectStruct *IPGetDataFiles(const char *const *DataFileNames, int NumOfDataFiles, VrnBType Messages,
                               VrnBType MoreMessages)
{
    std::vector<Owned<IPObjectStruct>> Objs;
    for (int i = 0; DataFileNames != nullptr && i < NumOfDataFiles; i++) {
        const char *Name = DataFileNames[i];
        // A null name is skipped, and a file that cannot be opened is reported without stopping
        // the rest.
        if (Name == nullptr)
            continue;
        if (Messages)
            VornInformationMsgPrintf("Reading data file \"%s\"\n", Name);
        // Objs collects across files, so the earlier size is needed to count this file's objects.
        std::size_t Before = Objs.size();
        if (ReadOneFile(Name, Objs) && MoreMessages)
            VornInformationMsgPrintf("%zu object(s) read from \"%s\"\n", Objs.size() - Before, Name);
    }
    // The setter returns the previous value, so the setting is read by switching it off and then
    // putting it back.
    VrnBType Flatten = IPSetFlattenObjects(false);
    IPSetFlattenObjects(Flatten);
    if (Flatten) {
        std::vector<Owned<IPObjectStruct>> Leaves;
        for (auto &o : Objs)
            FlattenInto(std::move(o), Leaves);
        Objs.swap(Leaves);
    }
    return vrn_ipf::CombineObjects(Objs);
}
