/* The regression-run functions plug-in: the group "Tarvex Testing" of four
 * functions without icons, which only the testing procedure calls (by
 * their string ids, with the parameters of its configuration file). */
#include "TarvexDllTesting.h"

namespace {

// Set in the three records whose preceding field is 0. The load record fills that field and has 0
// here instead.
constexpr unsigned int TarvexTestingNoType = 0x400; /* High word: the type is not given. */
// Shared by the transform and edit records, so both take the same kinds of object as their first
// parameter.
constexpr VrnMdlrExprType TarvexTestingAnyGeometry = 0x3DCCD;

// Records are filled by position. The types, labels and help texts of a record must keep the order
// in which its local data class sets Params: for the transform, Params[0] is the object, Params[1]
// the choice and Params[2] to Params[4] are X, Y and Z, hence the count 5 and five entries in each
// list. Default values are not given here but come from the class constructor, run on event 1. The
// string ids are what the testing configuration calls, so changing one breaks the runs that use
// it.
VrnMdlrFuncTableStruct GlblTarvexTestingFuncs[] = {
    {0,
     nullptr,
     "VRN_MDLR_TESTING_SAVE",
     "Save",
     "Save to test file",
     "Saves Geometry folder / given object to test geometry file, used while running system testing by config file.",
     VrnMdlrTestingSave,
     nullptr,
     0,
     0,
     0,
     TarvexTestingNoType,
     2,
     2,
     {VRN_MDLR_TEXT, VRN_MDLR_CHECK_BOX},
     {},
     {"File Name", "Save geometry folder"},
     {"Test File name.\n This name is also used as object name to save when SaveGeomFolder parameter is false.",
      "Check to save geometry folder, \nUncheck to save given object (by name) to test file."}},
    {0,
     nullptr,
     "VRN_MDLR_TESTING_LOAD_GEOMETRY",
     "Load",
     "Load a file",
     "Load a given geometry file to the active scene, used while running system testing by config file. Loaded files "
     "have to be stored into data testing directory path.",
     VrnMdlrTestingLoad,
     nullptr,
     0,
     0,
     0x1FFFF,
     0,
     2,
     2,
     {VRN_MDLR_TEXT, VRN_MDLR_TEXT},
     {},
     {"File Name", "Name"},
     {"The file name (with extension) to load.",
      "Resulting object's name (must include unique id so we can get loaded object by name later on)."}},
    {0,
     nullptr,
     "VRN_MDLR_TESTING_TRANSFORM",
     "Transform",
     "Transform Object",
     "Transform object, according to the type of transformation requested and the given parameters, used while "
     "running system testing by config file.",
     VrnMdlrTestingTransform,
     nullptr,
     0,
     0,
     0,
     TarvexTestingNoType,
     5,
     2,
     {TarvexTestingAnyGeometry, VRN_MDLR_CHOICE, VRN_MDLR_REAL, VRN_MDLR_REAL, VRN_MDLR_REAL},
     {},
     {"Object", "Transformation type", "Transformation\n in X", "Transformation\n in y", "Transformation\n in z"},
     {"Object to transform", "Type of transformation request", "X coordinate of transformation",
      "Y coordinate of transformation", "Z coordinate of transformation"}},
    {0,
     nullptr,
     "VRN_MDLR_TESTING_EDIT_GEOMETRY",
     "Edit",
     "Edit Geometry",
     "Call 'EditObjectGeometry' function on an existing object, used while running system testing by config file.",
     VrnMdlrTestingEditGeometry,
     nullptr,
     0,
     0,
     0,
     TarvexTestingNoType,
     3,
     2,
     {TarvexTestingAnyGeometry, VRN_MDLR_INTEGER, VRN_MDLR_CHECK_BOX},
     {},
     {"Object", "Recursion depth", "Update Dependents"},
     {"Object to edit", "Recursion depth of this invocation", "True to also update the dependents of this object"}},
};

} // namespace

// The asm label sets the exported symbol exactly, while the C++ name stays distinct. It needs this
// separate declaration because GCC rejects such a label on a function definition. Default
// visibility keeps the symbol exported even when the build hides others.
extern "C" __attribute__((visibility("default"))) bool TarvexDllTestingRegister() __asm__("_VrnMdlrDllRegister");
bool TarvexDllTestingRegister()
{
    // The count is taken from the array, so a record added to the table is registered without a
    // change here.
    TarvexMdlrDllRegister(GlblTarvexTestingFuncs, sizeof GlblTarvexTestingFuncs / sizeof GlblTarvexTestingFuncs[0],
                          "Tarvex Testing", nullptr, VRN_MDLR_DLL_API_VERSION);
    return true;
}
