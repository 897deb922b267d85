/*
 * Maps file extensions to format kinds, and kinds to the option records used for loading and
 * saving. A path is reduced to its extension, the format table turns that into a kind, and the
 * kind with the direction selects a record or nullptr. The choosers' type lists and the status
 * texts build on the same kinds. The records are shared statics, so a change made through a
 * returned pointer is seen by later users.
 */
#include "VrnDspFileFormats.h"

#include <initializer_list>

namespace {

// Kind 0 must stay out of the table, since lookups return 0 for "no known format".
struct FormatRowStruct {
    int Kind;
    const char *Name;
    std::initializer_list<const char *> Extensions;
};

const FormatRowStruct Formats[] = {
    {VRN_DSP_FORMAT_IGES, "IGES", {"igs", "iges"}}, {VRN_DSP_FORMAT_STL, "STL", {"stl"}},
    {VRN_DSP_FORMAT_OBJ, "OBJ", {"obj"}},           {VRN_DSP_FORMAT_NC, "NC", {"nc", "cnc", "gcode"}},
    {VRN_DSP_FORMAT_MSH, "MSH", {"msh"}},           {VRN_DSP_FORMAT_EPS, "EPS", {"eps", "ps"}},
};

} // namespace

VrnDspLoadParamsSetStruct &VrnDspLoadParamsCurrent()
{
    static VrnDspLoadParamsSetStruct Current;
    return Current;
}

const VrnDspLoadParamsSetStruct &VrnDspLoadParamsDefaults()
{
    // Kept apart from the current set and handed out as const, so editing the current values
    // cannot change what a reset goes back to.
    static const VrnDspLoadParamsSetStruct Defaults;
    return Defaults;
}

const VrnDspSaveParamsSetStruct &VrnDspSaveParamsDefaults()
{
    static const VrnDspSaveParamsSetStruct Defaults;
    return Defaults;
}

std::string VrnDspFileExtension(const std::string &Path)
{
    // The directory is cut off first so that a dot in it does not count: "/a.b/part" gives "part",
    // not "b/part". A name without a dot is returned whole, so a file called just "stl" is taken
    // as STL.
    size_t Slash = Path.find_last_of('/');
    std::string Name = Slash == std::string::npos ? Path : Path.substr(Slash + 1);
    size_t Dot = Name.find_last_of('.');
    return Dot == std::string::npos ? Name : Name.substr(Dot + 1);
}

// The comparison is exact, so "STL" in capitals finds nothing.
int VrnDspFormatOfExtension(const std::string &Ext)
{
    for (const FormatRowStruct &Row : Formats)
        for (const char *E : Row.Extensions)
            if (Ext == E)
                return Row.Kind;
    return 0;
}

const char *VrnDspFormatName(int Kind)
{
    for (const FormatRowStruct &Row : Formats)
        if (Row.Kind == Kind)
            return Row.Name;
    return "";
}

// The pointer is borrowed and its type depends on Kind and Save, so a caller must cast by the same
// pair. IGES has only a load record, MSH and EPS only a save record.
void *VrnDspFormatRecord(int Kind, bool Save)
{
    VrnDspLoadParamsSetStruct &Load = VrnDspLoadParamsCurrent();
    VrnDspSaveParamsSetStruct &Store = VrnDspSaveParamsCurrent();
    switch (Kind) {
    case VRN_DSP_FORMAT_STL: return Save ? static_cast<void *>(&Store.STL) : &Load.STL;
    case VRN_DSP_FORMAT_IGES: return Save ? nullptr : &Load.IGES;
    case VRN_DSP_FORMAT_OBJ: return Save ? static_cast<void *>(&Store.OBJ) : &Load.OBJ;
    case VRN_DSP_FORMAT_NC: return Save ? static_cast<void *>(&Store.NC) : &Load.NC;
    case VRN_DSP_FORMAT_MSH: return Save ? &Store.MSH : nullptr;
    case VRN_DSP_FORMAT_EPS: return Save ? &Store.EPS : nullptr;
    default: return nullptr;
    }
}

void VrnDspUpdateFormatParams(VrnDspFileFormatParamsStruct &Params, const std::string &Path, long Style)
{
    int Kind = VrnDspFormatOfExtension(VrnDspFileExtension(Path));
    // An unknown extension, or one of the kind already held, leaves Params and its record
    // untouched.
    if (Kind == 0 || Params.Kind == Kind)
        return;
    // Saving is tried first. With both style bits set, an .igs path finds no save record and falls
    // through to the load record.
    for (bool Save : {true, false}) {
        if (!(Style & (Save ? VRN_DSP_CHOOSER_SAVE : VRN_DSP_CHOOSER_OPEN)))
            continue;
        if (void *Rec = VrnDspFormatRecord(Kind, Save)) {
            Params = {Rec, Kind};
            return;
        }
    }
}

VrnDspFileOptionsActionStruct VrnDspFileOptionsFor(const std::string &Ext, long Style)
{
    VrnDspFileOptionsActionStruct A;
    A.Kind = VrnDspFormatOfExtension(Ext);
    if (A.Kind == 0) {
        A.Message = "No File Options for " + Ext + " File.";
        return A;
    }
    // With neither direction given, only the kind is filled in, without a message.
    if (!(Style & (VRN_DSP_CHOOSER_SAVE | VRN_DSP_CHOOSER_OPEN)))
        return A;
    A.Save = (Style & VRN_DSP_CHOOSER_SAVE) != 0;
    A.Dialog = VrnDspFormatRecord(A.Kind, A.Save) != nullptr;
    // Saving "iges" ends here with "No Save Options for IGES File."
    if (!A.Dialog)
        A.Message =
            std::string(A.Save ? "No Save Options for " : "No Load Options for ") + VrnDspFormatName(A.Kind) + " File.";
    return A;
}

const wxArrayString &VrnDspFileOptionTypes(long Style)
{
    // Each list is built once, on first use, and stays alive so that a reference can be returned.
    // Some entries, such as "ttd", are not in the format table; picking one leads to the "No File
    // Options" message.
    static const wxArrayString Save = [] {
        wxArrayString T;
        for (const char *E :
             {"ttd", "vtd", "igs", "iges", "stl", "obj", "wrl", "nc", "cnc", "gcode", "msh", "ps", "eps"})
            T.Add(E);
        return T;
    }();
    static const wxArrayString Open = [] {
        wxArrayString T;
        for (const char *E : {"ttd", "vtd", "vbd", "igs", "iges", "obj", "nc", "cnc", "gcode", "stl", "bstl"})
            T.Add(E);
        return T;
    }();
    return (Style & VRN_DSP_CHOOSER_SAVE) ? Save : Open;
}

std::string VrnDspFileOptionsReport(int Kind, bool Save, bool Done)
{
    // For an STL load that was accepted this gives "Load Options STL File Done." and a newline.
    return std::string(Save ? "Save" : "Load") + " Options " + VrnDspFormatName(Kind) + " File " +
           (Done ? "Done" : "Canceled") + ".\n";
}
