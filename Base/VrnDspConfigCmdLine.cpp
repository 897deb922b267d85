/* The program's command line: the option string, the binding of every
 * option to its setting, and the steps that follow the parse. */
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

#include "VrnDspBsLog.h"
#include "VrnDspConfig.h"
#include "vorn/getarg.h"
#include "vorn/ip_files.h"

const char VrnDspOptionString[] =
    "Tarvex"
    " s%- u%- H%- n%- N%- i%- K%- c%- C%- m%- a%- Y%-SingleActionType!s g%-\"x1,x2,y1,y2\"!s"
    " G%-\"x1,x2,y1,y2\"!s I%-#IsoLines!s F%-PlgnOpti|PlgnFineNess!d!F R%-"
    " f%-PllnOpti|PllnFineNess!d!F E%-RelLowRes!F p%-!F l%-LineWidth!d r%- A%-Shader!d B%- 2%-"
    " d%- D%- L%-NormalLen!d 4%- k%-SketchSilTyp|SilPwr|ShdTyp|ShdPwr|InvShd|ImpTyp|Imp!d!F!d!F!d!d!F"
    " b%-\"R,B,G|(background)\"!s S%-\"x,y,z,w{,a,d,s}\"!s e%-PickDist!F O%-PickObjType!d"
    " Z%-ZMin|ZMax!F!F M%- W%-WireSetup!d P%- o%- x%-ExecAnimCmd!s X%-Min,Max,Dt,R{,flags}!s"
    " w%-InitWidget!d T%- z%- Q%- t%- Files!*s";

const int VrnDspBgClrTopRight[3] = {100, 135, 220};
const int VrnDspBgClrBotLeft[3] = {150, 160, 234};
const int VrnDspBgClrBotRight[3] = {155, 170, 230};

std::string VrnDspUsageText()
{
    return GAStringHowTo(VrnDspOptionString);
}

namespace {

/* Reads Count integers separated as "%d<Sep>%d..." would: blanks before
 * each number, Sep ' ' for any blanks or a literal character; text after
 * the last number is ignored. False when fewer read or one overflows. */
bool ReadInts(const std::string &Text, char Sep, int Count, int *Out)
{
    const char *p = Text.c_str();
    for (int i = 0; i < Count; i++) {
        if (i > 0 && Sep != ' ') {
            if (*p != Sep)
                return false;
            p++;
        }
        char *End = nullptr;
        errno = 0;
        long v = std::strtol(p, &End, 10);
        if (End == p || errno == ERANGE || v < INT_MIN || v > INT_MAX)
            return false;
        Out[i] = static_cast<int>(v);
        p = End;
    }
    return true;
}

/* "%d %d %d" and then "%d,%d,%d". */
bool ReadTriple(const std::string &Text, int *Out)
{
    return ReadInts(Text, ' ', 3, Out) || ReadInts(Text, ',', 3, Out);
}

int ClampColour(int c)
{
    return c < 0 ? 0 : c > 255 ? 255 : c;
}

/* Values of options that change nothing, so the parser has a place for
 * them. */
struct IgnoredStruct {
    int Flags[16] = {};
    int Ints[8] = {};
    double Reals[8] = {};
    std::string Texts[4];
};

} // namespace

void VrnDspConfigClass::ParseCommandLine(int Argc, char **Argv)
{
    VrnDspMainCfgStruct &M = Settings.Main;
    VrnDspCmdLineStruct &C = Settings.CmdLine;
    IgnoredStruct I;
    int YGiven = 0, DrawSolidGiven = 0, ShaderGiven = 0, LGiven = 0, BgGiven = 0;
    int ZGiven = 0, WGiven = 0, WireSetup = 0, AnimGiven = 0, VersionGiven = 0, FilesGiven = 0;
    int EGiven = 0, PGiven = 0, LineGiven = 0;
    std::string IsoText, BgText = "30,50,115";

    std::vector<GAOutputType> Outputs = {
        &C.ServerFlag, // s
        &I.Flags[0], // u
        &M.SplashScreen, // H
        &M.DrawVerticesNormals, // n
        &M.DrawKnotLines, // N
        &M.DrawPlanesNormals, // i
        &M.DrawInternalEdges, // K
        &M.DepthCue, // c
        &I.Flags[1], // C
        &C.ConsoleEcho, // m
        &C.AntiAlias, // a
        &YGiven,
        &C.SingleActionName, // Y
        &I.Flags[2],
        &I.Texts[0], // g
        &I.Flags[3],
        &I.Texts[1], // G
        &C.IsolinesGiven,
        &IsoText, // I
        &I.Flags[4],
        &I.Ints[0],
        &M.PolygonFineness, // F
        &I.Flags[5], // R
        &I.Flags[6],
        &I.Ints[1],
        &M.PolylineFineness, // f
        &EGiven,
        &C.RelLowresFineness, // E
        &PGiven,
        &M.PointWidth, // p
        &LineGiven,
        &M.LineWidth, // l
        &DrawSolidGiven, // r
        &ShaderGiven,
        &M.ShadingModel, // A
        &M.DrawBackFace, // B
        &I.Flags[7], // 2
        &I.Flags[8], // d
        &C.ServerEcho, // D
        &LGiven,
        &C.NormalLenThousandths, // L
        &M.Draw4PerFlat, // 4
        &I.Flags[9],
        &I.Ints[2],
        &I.Reals[0],
        &I.Ints[3],
        &I.Reals[1],
        &I.Ints[4],
        &I.Ints[5],
        &I.Reals[2], // k
        &BgGiven,
        &BgText, // b
        &I.Flags[10],
        &I.Texts[2], // S
        &I.Flags[11],
        &I.Reals[3], // e
        &C.PickObjTypeGiven,
        &C.PickObjType, // O
        &ZGiven,
        &M.ClippingPlanesMinZ,
        &M.ClippingPlanesMaxZ, // Z
        &M.DrawSurfaceMesh, // M
        &WGiven,
        &WireSetup, // W
        &M.DrawSurfacePoly, // P
        &M.FlipNormalsOrientation, // o
        &AnimGiven,
        &C.AnimStepCmd, // x
        &I.Flags[12],
        &I.Texts[3], // X
        &I.Flags[13],
        &I.Ints[6], // w
        &I.Flags[14], // T
        &VersionGiven, // z
        &C.RunScriptFiles, // Q
        &C.Testing, // t
        &FilesGiven,
        &C.Files, // Files
    };

    int Err = GAGetArgs(Argc, Argv, VrnDspOptionString, Outputs);
    if (Err != GA_NO_ERROR) {
        std::string Msg = GAStringErrMsg(Err) + "\n" + VrnDspUsageText();
        TarvexLogPutStr(Msg.c_str(), VRN_DSP_LOG_ERR);
        End(1);
        return;
    }
    if (DrawSolidGiven)
        M.DrawSolid = 1;
    C.AntiAlias = 1;

    int Bg[3];
    if (ReadTriple(BgText, Bg))
        for (int i = 0; i < 3; i++)
            C.BgColor[i] = ClampColour(Bg[i]);

    if (C.IsolinesGiven) {
        int Iso[3] = {M.NumberOfIsolinesU, M.NumberOfIsolinesV, M.NumberOfIsolinesW};
        if (ReadTriple(IsoText, Iso) || ReadInts(IsoText, ' ', 2, Iso) || ReadInts(IsoText, ',', 2, Iso)) {
        } else if (ReadInts(IsoText, ' ', 1, Iso)) {
            Iso[1] = Iso[2] = Iso[0];
        } else {
            std::string Msg = "Isolines specification incorrect\n" + VrnDspUsageText();
            TarvexLogPutStr(Msg.c_str(), VRN_DSP_LOG_ERR);
            Iso[0] = Iso[1] = Iso[2] = 10;
        }
        M.NumberOfIsolinesU = Iso[0];
        M.NumberOfIsolinesV = Iso[1];
        M.NumberOfIsolinesW = Iso[2];
    }

    if (VersionGiven) {
        std::string Msg = M.AppName + VrnDspVersionText() + "\n\n" + VrnDspUsageText();
        TarvexLogPutStr(Msg.c_str(), VRN_DSP_LOG_ERR);
        End(0);
        return;
    }

    // An out-of-range shading model is a failed start, so it ends with 1.
    if (ShaderGiven && (M.ShadingModel < 0 || M.ShadingModel > 3)) {
        std::string Msg = "Shading Model between 0 (None) and 3 (Phong)\n\n" + M.AppName + VrnDspVersionText() +
                          "\n\n" + VrnDspUsageText();
        TarvexLogPutStr(Msg.c_str(), VRN_DSP_LOG_ERR);
        End(1);
        return;
    }

    if (WGiven) {
        M.DrawSurfaceWire = (WireSetup & 1) != 0;
        C.DrawSurfaceBndry = (WireSetup & 2) != 0;
        C.DrawSurfaceSilh = (WireSetup & 4) != 0;
        M.DrawSurfaceSktc = (WireSetup & 8) != 0;
    }

    if (!C.ServerFlag) {
        if (!IPSocClntInit()) {
            TarvexLogPutStr("Failed to establish server connection.\n", VRN_DSP_LOG_ERR);
            End(1);
            return;
        }
        if (C.ServerEcho)
            IPSocEchoInput(1);
    }

    M.NormalLength = C.NormalLenThousandths / 1000.0;
}
