/* Matrix files (".vcd"/".vmd"): the view matrix and an optional
 * projection matrix, as matrix objects named VIEW_MAT and PRSP_MAT in the
 * data-file syntax. */
#include <cstring>
#include <strings.h>

#include "ipfile/ipf_streams.h"

namespace {

// Stores the two matrices as ordinary named matrix objects, so the general data-file reader and
// writer do all parsing and formatting. Reading loads the whole file as an object tree, searches
// it by name, copies the numbers into the caller's arrays and frees the tree. Writing builds
// temporary objects, sends them to a stream and frees them whether or not the stream opened.
constexpr const char *ViewMatName = "VIEW_MAT";
constexpr const char *PrspMatName = "PRSP_MAT";

/* Looks through one object or one list of objects. */
const IPObjectStruct *FindMatrix(const IPObjectStruct *PObj, const char *Name)
{
    auto Matches = [Name](const IPObjectStruct *o) {
        return o != nullptr && IP_IS_MAT_OBJ(o) && o->ObjName != nullptr && strcasecmp(o->ObjName, Name) == 0;
    };
    if (Matches(PObj))
        return PObj;
    if (PObj == nullptr || !IP_IS_OLST_OBJ(PObj))
        return nullptr;
    // Only direct members are tried, so a matrix in a list inside this list is not found. With
    // duplicate names the first one wins.
    for (int i = 0; i < IPListObjectLength(PObj); i++)
        if (Matches(IPListObjectGet(PObj, i)))
            return IPListObjectGet(PObj, i);
    return nullptr;
}

} // namespace

VrnBType IPGetMatrixFile(const char *File, VrnMatType ViewMat, VrnMatType ProjMat, VrnBType *HasProjMat)
{
    if (HasProjMat != nullptr)
        *HasProjMat = false;
    VrnBType Flatten = IPSetFlattenObjects(false);
    IPObjectStruct *PObj = IPGetDataFiles(&File, 1, false, false);
    // Put back before the null check, so a failed read does not leave the setting changed.
    IPSetFlattenObjects(Flatten);
    if (PObj == nullptr)
        return false;
    const IPObjectStruct *View = FindMatrix(PObj, ViewMatName), *Prsp = FindMatrix(PObj, PrspMatName);
    if (View == nullptr) {
        vrn_ipf::ReportError(std::string("Matrix file \"") + File + "\" holds no " + ViewMatName + ".\n");
        IPFreeObject(PObj);
        return false;
    }
    // View and Prsp point into PObj, so both copies must come before it is freed.
    std::memcpy(ViewMat, *View->U.Mat, sizeof(VrnMatType));
    // A missing projection is no failure: ProjMat stays untouched and the flag stays false.
    if (Prsp != nullptr && ProjMat != nullptr) {
        std::memcpy(ProjMat, *Prsp->U.Mat, sizeof(VrnMatType));
        if (HasProjMat != nullptr)
            *HasProjMat = true;
    }
    IPFreeObject(PObj);
    return true;
}

VrnBType IPPutMatrixFile(const char *File, const VrnMatType ViewMat, const VrnMatType ProjMat, VrnBType HasProjMat)
{
    IPObjectStruct *View = IPGenMatObject(ViewMatName, ViewMat, nullptr);
    IPObjectStruct *PObj = View;
    if (HasProjMat && ProjMat != nullptr) {
        PObj = IPGenLISTObject(nullptr);
        IPListObjectAppend(PObj, View);
        IPListObjectAppend(PObj, IPGenMatObject(PrspMatName, ProjMat, nullptr));
    }
    IPHasError(nullptr);
    int h = IPOpenDataFile(File, false, false);
    bool Ok = h >= 0;
    if (Ok) {
        /* Two top-level objects rather than a list: either reads back. */
        if (IP_IS_OLST_OBJ(PObj))
            for (int i = 0; i < IPListObjectLength(PObj); i++)
                IPPutObjectToHandler(h, IPListObjectGet(PObj, i));
        else
            IPPutObjectToHandler(h, PObj);
        IPCloseStream(h, true);
        const char *Err = nullptr;
        // Asked only after the stream is closed, so an error raised while closing also fails the
        // save.
        Ok = !IPHasError(&Err);
    }
    IPFreeObject(PObj);
    return Ok;
}
