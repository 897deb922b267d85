/* G-code reader: tool motion into polylines with the machine state. */
#include <cctype>
#include <cmath>
#include <cstring>
#include <vector>

#include "vorn/attribut.h"
#include "vorn/ip_obj.h"
#include "vorn/ip_xfmt.h"
#include "vorn/vrn_base.h"
#include "xfmt/xfmt_internal.h"

// Used when the loader gets no parameters: arc centres are absolute and messages are on.
IPGcodeLoadParamsStruct IPGcodeLoadDfltParams = {0, 1};

// Changes the shared defaults, so it affects each later load that passes null parameters.
void IPNCGCodeLoadFileSetDefaultParameters(int ArcCentersRelative, int Messages)
{
    IPGcodeLoadDfltParams = {ArcCentersRelative != 0, Messages != 0};
}

namespace {

// Five degrees at most per chord: an arc of 92 degrees becomes 19 segments.
constexpr double MaxArcStep = M_PI / 36;

// The modal state, which lasts from line to line until a word changes it; a line with only
// coordinates therefore repeats the last motion. Before any G word, moves are rapid and
// coordinates absolute.
struct State {
    double Pos[3] = {0, 0, 0};
    int Motion = 0; /* 0, 1, 2 or 3. */
    bool Relative = false, ArcRelative = false;
    double Feed = 0, Spindle = 0, Tool = 0;
};

// Collects moves into a linked list of polylines, each with one set of feed, spindle, tool and
// rapid values. It has no destructor: the list from Head passes to the object made at the end of
// the load.
class Builder {
public:
    IPPolygonStruct *Head = nullptr, *Tail = nullptr;
    /* Starts a new polyline unless the last one has the same settings and */
    /* ends where this move starts.                                         */
    void MoveTo(const State &S, bool Rapid, const double From[3], const double To[3])
    {
        bool Same = Tail != nullptr && Rapid == LastRapid && S.Feed == LastFeed && S.Spindle == LastSpindle &&
                    S.Tool == LastTool;
        // The settings are attributes of the whole polyline, so a change in any one of them needs
        // a new polyline.
        if (!Same) {
            IPVertexStruct *V = IPAllocVertex2(nullptr);
            std::memcpy(V->Coord, From, sizeof(V->Coord));
            IPPolygonStruct *Pl = IPAllocPolygon(0, V, nullptr);
            AttrSetIntAttrib(&Pl->Attr, "GCodeRapid", Rapid);
            AttrSetRealAttrib(&Pl->Attr, "GCodeFeedRate", S.Feed);
            AttrSetRealAttrib(&Pl->Attr, "GCodeSpindleSpeed", S.Spindle);
            AttrSetRealAttrib(&Pl->Attr, "GCodeToolNumber", S.Tool);
            (Tail ? Tail->Pnext : Head) = Pl;
            Tail = Pl;
            LastV = V;
            LastRapid = Rapid, LastFeed = S.Feed, LastSpindle = S.Spindle, LastTool = S.Tool;
        }
        // Links the new vertex behind the last one and steps onto it, so appending needs no walk
        // along the chain.
        LastV = LastV->Pnext = IPAllocVertex2(nullptr);
        std::memcpy(LastV->Coord, To, sizeof(LastV->Coord));
    }

private:
    IPVertexStruct *LastV = nullptr;
    bool LastRapid = false;
    double LastFeed = 0, LastSpindle = 0, LastTool = 0;
};

} // namespace

// Each line is handled in two stages: its words are first read into the modal state and the Has
// and W tables, and only then is the target computed and the move made. The order of words on a
// line therefore does not matter: "X5 G1" moves like "G1 X5". Unknown input is warned about and
// passed over, and loading goes on. Returns null when the file cannot be read or holds no motion.
IPObjectStruct *IPNCGCodeLoadFile(const char *FileName, const IPGcodeLoadParamsStruct *Params)
{
    const IPGcodeLoadParamsStruct &Prm = Params ? *Params : IPGcodeLoadDfltParams;
    std::string Data;
    if (!xfmt::ReadWholeFile(FileName, Data))
        return nullptr;
    State S;
    S.ArcRelative = Prm.ArcCentersRelative != 0;
    Builder B;
    const char *p = Data.data(), *End = p + Data.size();
    int Line = 0;
    while (p < End) {
        Line++;
        // The last line may lack a newline and then ends with the data.
        const char *Eol = static_cast<const char *>(std::memchr(p, '\n', End - p));
        if (Eol == nullptr)
            Eol = End;
        // Has tells a word that is absent from one given as zero: X0 moves to zero, while no X
        // keeps the axis where it is.
        bool Has[26] = {};
        double W[26] = {};
        bool Moved = false;
        int NonModal = 0; /* 28 (home) or 92 (set position) on this line. */
        for (const char *q = p; q < Eol;) {
            char c = char(std::toupper((unsigned char)*q));
            if (c == ' ' || c == '\t' || c == '\r' || c == '%') {
                q++;
            } else if (c == ';') {
                break;
            } else if (c == '(') {
                const char *e = static_cast<const char *>(std::memchr(q, ')', Eol - q));
                // A comment without its closing parenthesis runs to the end of the line.
                q = e ? e + 1 : Eol;
            } else if (c >= 'A' && c <= 'Z') {
                q++;
                double v;
                if (!xfmt::ScanReal(q, Eol, v)) {
                    xfmt::Warn(FileName, Line, "word \"%c\" without a number; ignored", c);
                    // Skips to the next letter or comment, so the other words of the line still
                    // count.
                    while (q < Eol && !std::isalpha((unsigned char)*q) && *q != ';' && *q != '(')
                        q++;
                    continue;
                }
                // Tenths keep G90 (900) apart from G90.1 (901). The bound keeps the product within
                // int, and larger values become -1, which matches no code.
                int Code = std::fabs(v) < 1e6 ? int(std::lround(v * 10)) : -1; /* G90.1 -> 901. */
                switch (c) {
                case 'G':
                    if (Code == 0 || Code == 10 || Code == 20 || Code == 30)
                        S.Motion = Code / 10;
                    else if (Code == 900 || Code == 910)
                        S.Relative = Code == 910;
                    else if (Code == 901 || Code == 911)
                        S.ArcRelative = Code == 911;
                    else if (Code == 280 || Code == 920)
                        NonModal = Code / 10;
                    else if (Code != 170 && Code != 200 && Code != 210 && Code != 40 && Code != 540 && Code != 940 &&
                             Code != 400 && Code != 490 && Code != 800)
                        xfmt::Warn(FileName, Line, "unsupported code G%g; ignored", v);
                    break;
                case 'M': break; /* Spindle, coolant and program control. */
                case 'N':
                case 'E': break; /* Line numbers; extruded length. */
                case 'F': S.Feed = v; break;
                case 'S': S.Spindle = v; break;
                case 'T': S.Tool = v; break;
                case 'X':
                case 'Y':
                case 'Z':
                case 'I':
                case 'J':
                case 'K':
                case 'R':
                    Has[c - 'A'] = true;
                    W[c - 'A'] = v;
                    Moved = Moved || c == 'X' || c == 'Y' || c == 'Z';
                    break;
                default: xfmt::Warn(FileName, Line, "unknown word \"%c%g\"; ignored", c, v);
                }
            } else {
                xfmt::Warn(FileName, Line, "unexpected character '%c'; rest of line ignored", c);
                break;
            }
        }
        p = Eol < End ? Eol + 1 : End;
        // A line with only settings, such as F or S words, ends here; its values are already in
        // the state for the next move.
        if (!Moved && NonModal != 28)
            continue;
        double To[3];
        for (int j = 0; j < 3; j++) {
            int k = 'X' - 'A' + j;
            // In relative mode a word is added to the position: from X10, X5 leads to 15, but to 5
            // in absolute mode. Lines with G28 or G92 take their words as absolute in both modes.
            To[j] = Has[k] ? (S.Relative && NonModal == 0 ? S.Pos[j] + W[k] : W[k]) : S.Pos[j];
            /* Homing goes to zero on the named axes, on all when none is named. */
            if (NonModal == 28 && (Has[k] || !Moved))
                To[j] = 0;
        }
        if (NonModal == 92) {
            std::memcpy(S.Pos, To, sizeof(To)); /* A new origin, no motion. */
            continue;
        }
        // Homing is recorded as a rapid move whatever the current motion is, and adds nothing when
        // the tool is already there.
        if (NonModal == 28) {
            if (To[0] != S.Pos[0] || To[1] != S.Pos[1] || To[2] != S.Pos[2])
                B.MoveTo(S, true, S.Pos, To);
            std::memcpy(S.Pos, To, sizeof(To));
            continue;
        }
        if (S.Motion <= 1) {
            B.MoveTo(S, S.Motion == 0, S.Pos, To);
        } else {
            double C[2];
            bool Cw = S.Motion == 2;
            double dx = To[0] - S.Pos[0], dy = To[1] - S.Pos[1];
            if (Has['R' - 'A']) {
                double R = W['R' - 'A'], d = std::hypot(dx, dy);
                // A chord longer than the diameter has no circle, and a chord of no length has no
                // direction to build the bisector from, so dividing by d below would fail. The
                // 1e-9 slack admits rounded half circles, for which the root is held at zero.
                if (d < 1e-12 || std::fabs(R) * 2 < d - 1e-9) {
                    xfmt::Warn(FileName, Line, "arc radius %g cannot reach its end; moved straight", R);
                    B.MoveTo(S, false, S.Pos, To);
                    std::memcpy(S.Pos, To, sizeof(To));
                    continue;
                }
                /* Centre on the chord's bisector; negative R takes the long way. */
                double h = std::sqrt(std::fmax(R * R - d * d / 4, 0.0)) * ((Cw == (R < 0)) ? 1 : -1);
                C[0] = S.Pos[0] + dx / 2 - h * dy / d;
                C[1] = S.Pos[1] + dy / 2 + h * dx / d;
            } else {
                double I = W['I' - 'A'], J = W['J' - 'A'];
                C[0] = S.ArcRelative ? S.Pos[0] + I : I;
                C[1] = S.ArcRelative ? S.Pos[1] + J : J;
            }
            double A0 = std::atan2(S.Pos[1] - C[1], S.Pos[0] - C[0]), A1 = std::atan2(To[1] - C[1], To[0] - C[0]);
            double Sweep = A1 - A0;
            // Gives the sweep the sign of its direction: clockwise from 0 to 90 degrees turns +90
            // into -270. Equal start and end angles give a full turn.
            if (Cw)
                while (Sweep >= -1e-12)
                    Sweep -= 2 * M_PI;
            else
                while (Sweep <= 1e-12)
                    Sweep += 2 * M_PI;
            // Rounding, or two ends on one ray from the centre, can turn a sweep near zero into a
            // whole turn; since the ends differ, that turn is taken back.
            if (std::fabs(Sweep) > 2 * M_PI - 1e-9 && std::hypot(To[0] - S.Pos[0], To[1] - S.Pos[1]) > 1e-9)
                Sweep += Cw ? 2 * M_PI : -2 * M_PI; /* Not a full circle after all. */
            double R0 = std::hypot(S.Pos[0] - C[0], S.Pos[1] - C[1]);
            double R1 = std::hypot(To[0] - C[0], To[1] - C[1]);
            // The tolerance grows with the radius, 0.05 for a radius of 50. Past it the arc is
            // still drawn, with the radius blended from R0 to R1 so that it meets the end.
            if (std::fabs(R0 - R1) > 1e-3 * std::fmax(1.0, R0))
                xfmt::Warn(FileName, Line, "arc end is off its circle by %g", std::fabs(R0 - R1));
            int n = std::max(1, int(std::ceil(std::fabs(Sweep) / MaxArcStep)));
            double Prev[3] = {S.Pos[0], S.Pos[1], S.Pos[2]};
            for (int i = 1; i <= n; i++) {
                double t = double(i) / n, a = A0 + Sweep * t, r = R0 + (R1 - R0) * t;
                // Z advances evenly with the angle, so an arc with a Z word becomes a helix.
                double Q[3] = {C[0] + r * std::cos(a), C[1] + r * std::sin(a), S.Pos[2] + (To[2] - S.Pos[2]) * t};
                // The last point is the programmed target itself, so rounding in the arc does not
                // carry into the next move.
                if (i == n)
                    std::memcpy(Q, To, sizeof(Q));
                B.MoveTo(S, false, Prev, Q);
                std::memcpy(Prev, Q, sizeof(Q));
            }
        }
        std::memcpy(S.Pos, To, sizeof(To));
    }
    // Messages governs only this notice; the warnings about single lines are issued regardless of
    // it.
    if (B.Head == nullptr) {
        if (Prm.Messages)
            VornWarningMsgPrintf("%s: no tool motion read.\n", FileName);
        return nullptr;
    }
    return IPGenPOLYLINEObject(B.Head);
}
