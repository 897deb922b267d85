/* The key tables of the main and GUI configurations, and their transfer
 * through the kernel's reader and writer. The kernel works on C texts;
 * the settings are C++ strings, so texts pass through scratch copies. */

#include "VrnDspConfig.h"
#include "vorn/vrn_config.h"

// Binds configuration key names to fields of the settings and moves values between those fields
// and the kernel's configuration files. A key table goes to VrnDspReadCfgKeys or
// VrnDspSaveCfgKeys, which wraps it in a KernelTableClass for that one call. Numbers pass straight
// through pointers into the settings. Texts and lists go by way of C pointers in the wrapper,
// filled by ExposeValues before a save and emptied by TakeReadValues after a read.
VrnDspSettingsStruct VrnDspGlblSettings;

// The records hold pointers into c, so c must outlive the returned table and must not move while
// the table is in use.
std::vector<VrnDspCfgKeyStruct> VrnDspMainCfgKeys(VrnDspMainCfgStruct &c)
{
    // The number is the type code handed on to the kernel, while KernelTableClass picks the
    // storage by the pointer's own type. The two must agree for a new key: 1 and 2 go with an int,
    // 3 with a double, 4 with a string and 5 with a list of strings.
    return {
        {"AppName", 4, &c.AppName},
        {"AppObjectsDir", 4, &c.AppObjectsDir},
        {"AppHelpDir", 4, &c.AppHelpDir},
        {"TarvexTestingPath", 4, &c.TarvexTestingPath},
        {"TarvexWINGuiCfg", 4, &c.TarvexWINGuiCfg},
        {"TarvexUNXGuiCfg", 4, &c.TarvexUNXGuiCfg},
        {"GUIFontName", 4, &c.GUIFontName},
        {"AppToolBarsDir", 4, &c.AppToolBarsDir},
        {"AppExtensionsDir", 4, &c.AppExtensionsDir},
        {"AppAuxiliaryDir", 4, &c.AppAuxiliaryDir},
        {"AppShadersDir", 4, &c.AppShadersDir},
        {"SingleActionType", 4, &c.SingleActionType},
        {"ToolBarActive", 1, &c.ToolBarActive},
        {"HierarchyActive", 1, &c.HierarchyActive},
        {"HistoryActive", 1, &c.HistoryActive},
        {"InputWinHeight", 2, &c.InputWinHeight},
        {"OutputWinHeight", 2, &c.OutputWinHeight},
        {"TabWinWidth", 2, &c.TabWinWidth},
        {"UseDisplayList", 1, &c.UseDisplayList},
        {"UseOpenGL32", 1, &c.UseOpenGL32},
        {"SplashScreen", 1, &c.SplashScreen},
        {"AutoHighlight", 1, &c.AutoHighlight},
        {"KeyMouseBinding", 5, &c.KeyMouseBinding},
        {"GestureBinding", 5, &c.GestureBinding},
        {"MenuBinding", 5, &c.MenuBinding},
        {"ToolBarsBinding", 5, &c.ToolBarsBinding},
        {"IconBinding", 5, &c.IconBinding},
        {"CurveConstructors", 5, &c.CurveConstructors},
        {"SurfaceConstructors", 5, &c.SurfaceConstructors},
        {"DrawSolid", 1, &c.DrawSolid},
        {"DrawBackFace", 1, &c.DrawBackFace},
        {"DrawInternalEdges", 1, &c.DrawInternalEdges},
        {"DrawKnotLines", 1, &c.DrawKnotLines},
        {"DrawVerticesNormals", 1, &c.DrawVerticesNormals},
        {"DrawPlanesNormals", 1, &c.DrawPlanesNormals},
        {"Draw4PerFlat", 1, &c.Draw4PerFlat},
        {"DrawSurfaceMesh", 1, &c.DrawSurfaceMesh},
        {"DrawSurfacePoly", 1, &c.DrawSurfacePoly},
        {"DrawSurfaceWire", 1, &c.DrawSurfaceWire},
        {"DrawSurfaceSktc", 1, &c.DrawSurfaceSktc},
        {"FlipNormalsOrientation", 1, &c.FlipNormalsOrientation},
        {"DepthCue", 1, &c.DepthCue},
        {"NumberOfIsolinesU", 2, &c.NumberOfIsolinesU},
        {"NumberOfIsolinesV", 2, &c.NumberOfIsolinesV},
        {"NumberOfIsolinesW", 2, &c.NumberOfIsolinesW},
        {"LineWidth", 2, &c.LineWidth},
        {"ShadingModel", 2, &c.ShadingModel},
        {"NormalLength", 3, &c.NormalLength},
        {"ClippingPlanesMinZ", 3, &c.ClippingPlanesMinZ},
        {"ClippingPlanesMaxZ", 3, &c.ClippingPlanesMaxZ},
        {"PolylineFineness", 3, &c.PolylineFineness},
        {"PolylineZOffset", 3, &c.PolylineZOffset},
        {"PolygonFineness", 3, &c.PolygonFineness},
        {"PointWidth", 3, &c.PointWidth},
        {"VrnInterpTarvexStartFile", 4, &c.VrnInterpTarvexStartFile},
        {"TarvexTestScriptsFile", 4, &c.TarvexTestScriptsFile},
    };
}

std::vector<VrnDspCfgKeyStruct> VrnDspGuiCfgKeys(VrnDspGuiCfgStruct &c)
{
    // Same shape as the main table, though with no flags or reals; it too is usable just as long
    // as c is.
    return {
        {"AppWidth", 2, &c.AppWidth},
        {"AppHeight", 2, &c.AppHeight},
        {"AppPositionX", 2, &c.AppPositionX},
        {"AppPositionY", 2, &c.AppPositionY},
        {"GUIFontPointSize", 2, &c.GUIFontPointSize},
        {"OglSetup", 2, &c.OglSetup},
        {"WindowsManagerSetup", 4, &c.WindowsManagerSetup},
        {"OglManagerSetup", 4, &c.OglManagerSetup},
        {"ToolBarsPositions", 4, &c.ToolBarsPositions},
        {"GridShadowPanel", 4, &c.GridShadowPanel},
        {"AxesPanel", 4, &c.AxesPanel},
        {"ConfigPanel", 4, &c.ConfigPanel},
        {"CameraPropertiesOgl", 5, &c.CameraPropertiesOgl},
        {"MouseSensePanel", 4, &c.MouseSensePanel},
        {"OpenGLWinPanels", 5, &c.OpenGLWinPanels},
        {"OpenGLObjDefValPanel", 4, &c.OpenGLObjDefValPanel},
        {"AnimationPanel", 4, &c.AnimationPanel},
        {"RcntLoadedFiles", 5, &c.RcntLoadedFiles},
    };
}

namespace {

/* The kernel-side view of a key table: its records and the C texts they
 * point at, kept alive for one read or write. */
class KernelTableClass {
public:
    // Keeps a reference to Keys, not a copy, so the caller's key table must outlive this object.
    explicit KernelTableClass(const std::vector<VrnDspCfgKeyStruct> &Keys) : Keys(Keys)
    {
        // Sized once and before the loop, because the records store addresses of these elements
        // and later growth would leave them dangling. The null start also marks a text or list as
        // not read.
        Texts.resize(Keys.size(), nullptr);
        Lists.resize(Keys.size(), nullptr);
        for (std::size_t i = 0; i < Keys.size(); i++) {
            const VrnDspCfgKeyStruct &k = Keys[i];
            void *Data = nullptr;
            // A number's record points at the setting itself, so a read changes it at once; a text
            // or list gets the address of its scratch slot.
            if (auto *Int = std::get_if<int *>(&k.Setting))
                Data = *Int;
            else if (auto *Real = std::get_if<double *>(&k.Setting))
                Data = *Real;
            else if (std::holds_alternative<std::string *>(k.Setting))
                Data = &Texts[i];
            else
                Data = &Lists[i];
            // One record for each key, in the same order, so index i means the same key in Keys,
            // Table, Texts and Lists.
            Table.push_back({k.Name, "", Data, k.Type});
        }
    }

    /* Points the scratch texts at the settings' current values (the
     * writer only reads them). */
    void ExposeValues()
    {
        ListItems.resize(Keys.size());
        for (std::size_t i = 0; i < Keys.size(); i++) {
            if (auto *s = std::get_if<std::string *>(&Keys[i].Setting)) {
                // Borrowed, not copied: the settings must stay unchanged until the save ends.
                // TakeReadValues must not follow on this object, since it would free text that the
                // settings own.
                Texts[i] = const_cast<char *>((*s)->c_str());
            } else if (auto *v = std::get_if<std::vector<std::string> *>(&Keys[i].Setting)) {
                // An empty list stays a null pointer in its slot, not an array with just an end
                // mark.
                if ((*v)->empty())
                    continue;
                for (const std::string &Item : **v)
                    ListItems[i].push_back(const_cast<char *>(Item.c_str()));
                // A null pointer ends the array, so the items "a" and "b" become a, b, null. The
                // array's address is taken only after this last push, as growth can move it.
                ListItems[i].push_back(nullptr);
                Lists[i] = ListItems[i].data();
            }
        }
    }

    /* Moves the texts the reader stored into the settings and frees them. */
    void TakeReadValues()
    {
        for (std::size_t i = 0; i < Keys.size(); i++) {
            // Null means that the reader stored no text for this key, so the setting keeps its
            // earlier value.
            if (Texts[i] != nullptr) {
                *std::get<std::string *>(Keys[i].Setting) = Texts[i];
                // The setting holds its own copy by now. Clearing the slot afterwards keeps a
                // second call from freeing the text again.
                VornFree(Texts[i]);
                Texts[i] = nullptr;
            }
            if (Lists[i] != nullptr) {
                auto *v = std::get<std::vector<std::string> *>(Keys[i].Setting);
                // A list that was read replaces the old one instead of adding to it.
                v->clear();
                for (char **p = Lists[i]; *p != nullptr; p++)
                    v->push_back(*p);
                VornConfigFreeStrList(Lists[i]);
                Lists[i] = nullptr;
            }
        }
    }

    VornConfigStruct *Data() { return Table.data(); }
    int Size() const { return static_cast<int>(Table.size()); }

private:
    const std::vector<VrnDspCfgKeyStruct> &Keys;
    std::vector<VornConfigStruct> Table;
    std::vector<char *> Texts;
    std::vector<char **> Lists;
    // Backs the pointers in Lists during a save; it stays empty for a read, where the reader
    // supplies the arrays.
    std::vector<std::vector<char *>> ListItems;
};

} // namespace

std::string VrnDspReadCfgKeys(const char *Name, const std::vector<VrnDspCfgKeyStruct> &Keys)
{
    KernelTableClass Table(Keys);
    const char *Path = VornConfig(Name, Table.Data(), Table.Size());
    std::string Loaded = Path != nullptr ? Path : "";
    // Runs even when the path is null, so whatever the reader stored is still taken over and
    // freed.
    Table.TakeReadValues();
    return Loaded;
}

bool VrnDspSaveCfgKeys(const char *Path, const std::vector<VrnDspCfgKeyStruct> &Keys)
{
    KernelTableClass Table(Keys);
    // Must come before the save: until then the text and list slots are null and hold none of the
    // settings' values.
    Table.ExposeValues();
    return VornConfigSave(Path, Table.Data(), Table.Size()) != 0;
}
