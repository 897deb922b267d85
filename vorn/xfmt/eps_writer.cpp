/* EPS writer: a parallel XY projection of polygons, polylines and points. */
#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "vorn/ip_files.h"
#include "vorn/attribut.h"
#include "vorn/ip_obj.h"
#include "vorn/ip_xfmt.h"
#include "vorn/vrn_base.h"
#include "xfmt/xfmt_internal.h"

namespace {

using Pt = std::array<double, 3>;

// One polygon record after the view transform. Pts is never empty once a shape is stored, because
// records without vertices are skipped; the mean depth and the first moveto rely on that.
struct Shape {
    std::vector<Pt> Pts;
    int Kind; /* IP_OBJ_POLYGON_KIND, ..._POLYLINE_KIND, ..._POINTLIST_KIND. */
    double RGB[3];
};

/* PostScript names are plain: anything else falls back to the default. */
std::string SafeFont(const char *Name)
{
    // A null or empty name takes the default, and so does a name with a space such as "Times
    // Roman".
    std::string F = Name && *Name ? Name : "Times-Roman";
    for (char c : F)
        if (!(std::isalnum((unsigned char)c) || c == '-' || c == '_'))
            return "Times-Roman";
    return F;
}

/* A DSC comment value: printable and on one line. */
std::string SafeText(const char *Text)
{
    // A line break in the title would end the DSC comment early and turn the rest into program
    // text, so it becomes '?' like the other characters outside 32 to 126.
    std::string T;
    for (const char *c = Text ? Text : ""; *c; c++)
        T += (*c >= 32 && *c < 127) ? *c : '?';
    return T;
}

} // namespace

// Works in two passes: the first gathers the transformed shapes, because box, scale and depth
// range must be known before the header is written; the second prints them in the order they were
// gathered. There is no hidden-surface removal or sorting by depth. Returns 0 after a fatal error,
// otherwise the result of closing the file.
int IPEPSSaveFile(const IPObjectStruct *PObj, const VrnMatType CrntViewMat, const IPEPSSettingsStruct *Settings)
{
    if (Settings == nullptr || Settings->FileName == nullptr) {
        VornFatalError("No EPS settings or file name given.\n");
        return 0;
    }
    const IPEPSSettingsStruct &S = *Settings;
    std::vector<Shape> Shapes;
    xfmt::ForEachPolyObject(PObj, [&](const IPObjectStruct *O) {
        int r = 0, g = 0, b = 0;
        if (S.ColorPS)
            AttrIDGetObjectRGBColor(O, &r, &g, &b);
        for (const IPPolygonStruct *Pl = O->U.Pl; Pl != nullptr; Pl = Pl->Pnext) {
            Shape Sh = {{}, int(O->Tags & IP_OBJ_POLY_KIND_MASK), {r / 255.0, g / 255.0, b / 255.0}};
            // Strips are outlined as closed polygons from here on.
            if (Sh.Kind == IP_OBJ_POLYSTRIP_KIND)
                Sh.Kind = IP_OBJ_POLYGON_KIND;
            const IPVertexStruct *V = Pl->PVertex;
            if (V == nullptr)
                continue;
            do {
                Pt q;
                xfmt::MapPoint(CrntViewMat, V->Coord, q.data());
                Sh.Pts.push_back(q);
                // Stops at a null link or back at the head, so open and circular vertex chains
                // both work.
                V = V->Pnext;
            } while (V != nullptr && V != Pl->PVertex);
            Shapes.push_back(std::move(Sh));
        }
    });

    double Lo[3] = {S.BBoxXYMin[0], S.BBoxXYMin[1], 0}, Hi[3] = {S.BBoxXYMax[0], S.BBoxXYMax[1], 0};
    // With clipping, the XY box comes from the settings and only Z is measured from the points;
    // otherwise all three axes start inverted and grow with the points.
    if (!S.BBoxClip) {
        Lo[0] = Lo[1] = VORN_INFNTY, Hi[0] = Hi[1] = -VORN_INFNTY;
    }
    Lo[2] = VORN_INFNTY, Hi[2] = -VORN_INFNTY;
    for (const Shape &Sh : Shapes)
        for (const Pt &p : Sh.Pts)
            for (int j = S.BBoxClip ? 2 : 0; j < 3; j++)
                Lo[j] = std::min(Lo[j], p[j]), Hi[j] = std::max(Hi[j], p[j]);
    // The box is still inverted when nothing was drawn, and a unit box then keeps the page size
    // finite.
    if (Lo[0] > Hi[0])
        Lo[0] = Lo[1] = Lo[2] = 0, Hi[0] = Hi[1] = Hi[2] = 1;
    // A Z limit of infinite size counts as unset and gives way to the measured range.
    double ZLo = std::fabs(S.ZMin) < VORN_INFNTY ? S.ZMin : Lo[2],
           ZHi = std::fabs(S.ZMax) < VORN_INFNTY ? S.ZMax : Hi[2];
    // The tiny floor avoids a division by zero when all points coincide in XY.
    double Ext = std::max({Hi[0] - Lo[0], Hi[1] - Lo[1], 1e-300});
    // PrintSize is in inches at 72 points each, 7 by default, and applies to the longer side. A 10
    // by 5 box gives Width 504 and Scale 50.4. With LineWidth 0.004 and a smaller PointScale,
    // Margin is 4.016, and the page is 513 by 261 points.
    double Width = std::clamp(S.PrintSize > 0 ? S.PrintSize : 7.0, 0.1, 100.0) * 72.0;
    double Scale = Width / Ext, Margin = std::max(S.LineWidth, S.PointScale) * Width + 2;
    int W = int(std::ceil((Hi[0] - Lo[0]) * Scale + 2 * Margin)),
        H = int(std::ceil((Hi[1] - Lo[1]) * Scale + 2 * Margin));
    auto X = [&](const Pt &p) { return (p[0] - Lo[0]) * Scale + Margin; };
    auto Y = [&](const Pt &p) { return (p[1] - Lo[1]) * Scale + Margin; };
    /* Depth: 0 far (ZLo), 1 near (ZHi). */
    auto Depth = [&](double z) { return ZHi > ZLo ? std::clamp((z - ZLo) / (ZHi - ZLo), 0.0, 1.0) : 1.0; };

    FILE *f = IPOpenReplacement(S.FileName, "w");
    if (f == nullptr) {
        VornFatalErrorPrintf("Cannot open file \"%s\" for writing.\n", S.FileName);
        return 0;
    }
    std::fprintf(f,
                 "%%!PS-Adobe-3.0 EPSF-3.0\n%%%%BoundingBox: 0 0 %d %d\n%%%%Title: %s\n%%%%Creator: vorn\n"
                 "%%%%DocumentNeededResources: font %s\n%%%%EndComments\n",
                 W, H, SafeText(S.Title ? S.Title : S.FileName).c_str(), SafeFont(S.FontName).c_str());
    std::fprintf(f, "1 setlinecap 1 setlinejoin\n");
    // The background is painted before the clip is set, so it also covers the margin.
    if (S.BackGround)
        std::fprintf(f, "%.4f %.4f %.4f setrgbcolor 0 0 %d %d rectfill\n", S.BgColor[0] / 255.0, S.BgColor[1] / 255.0,
                     S.BgColor[2] / 255.0, W, H);
    if (S.BBoxClip)
        std::fprintf(f, "%.4f %.4f %.4f %.4f rectclip\n", Margin, Margin, (Hi[0] - Lo[0]) * Scale,
                     (Hi[1] - Lo[1]) * Scale);
    // Both settings are fractions of the drawing width; PointScale is a diameter, hence the half.
    const double LineW = std::max(S.LineWidth, 0.0) * Width, PointR = std::max(S.PointScale, 0.0) * Width / 2;
    for (const Shape &Sh : Shapes) {
        /* Depth cue per shape, from its mean Z. */
        double z = 0;
        for (const Pt &p : Sh.Pts)
            z += p[2];
        double t = Depth(z / double(Sh.Pts.size()));
        // Line width runs from half the nominal value at the far end to one and a half times at
        // the near end, and gray from 0.8 to black. At t = 0.25 that gives 0.75 of the width and
        // gray 0.6. In colour mode the gray is not used.
        double Lw = S.DepthCue ? LineW * (0.5 + t) : LineW;
        double Gray = S.DepthCueGray ? 0.8 * (1 - t) : 0.0;
        if (S.ColorPS)
            std::fprintf(f, "%.4f %.4f %.4f setrgbcolor\n", Sh.RGB[0], Sh.RGB[1], Sh.RGB[2]);
        else
            std::fprintf(f, "%.4f setgray\n", Gray);
        std::fprintf(f, "%.4f setlinewidth\n", Lw);
        if (Sh.Kind == IP_OBJ_POINTLIST_KIND) {
            for (const Pt &p : Sh.Pts) {
                // Type 0 is a cross: a horizontal stroke of 2 * PointR, a pen-up move to the
                // bottom of the vertical one, then that stroke. Type 2 is a hollow circle and
                // other values a filled one.
                if (S.PointType == 0)
                    std::fprintf(f, "newpath %.4f %.4f moveto %.4f 0 rlineto %.4f %.4f rmoveto 0 %.4f rlineto stroke\n",
                                 X(p) - PointR, Y(p), 2 * PointR, -PointR, -PointR, 2 * PointR);
                else
                    std::fprintf(f, "newpath %.4f %.4f %.4f 0 360 arc %s\n", X(p), Y(p), PointR,
                                 S.PointType == 2 ? "stroke" : "fill");
            }
            continue;
        }
        std::fprintf(f, "newpath %.4f %.4f moveto\n", X(Sh.Pts[0]), Y(Sh.Pts[0]));
        for (size_t i = 1; i < Sh.Pts.size(); i++)
            std::fprintf(f, "%.4f %.4f lineto\n", X(Sh.Pts[i]), Y(Sh.Pts[i]));
        std::fprintf(f, "%sstroke\n", Sh.Kind == IP_OBJ_POLYGON_KIND ? "closepath " : "");
        if (S.WidenEnds && Sh.Kind == IP_OBJ_POLYLINE_KIND && Sh.Pts.size() > 1) {
            /* The first and last WidenLength of the polyline, drawn wider. */
            std::fprintf(f, "%.4f setlinewidth\n", Lw * S.WidenWidthScale);
            for (int End = 0; End < 2; End++) {
                const Pt &a = End ? Sh.Pts.back() : Sh.Pts[0], &b = End ? Sh.Pts[Sh.Pts.size() - 2] : Sh.Pts[1];
                // WidenLength is measured in view units before scaling, and the cap of 1 keeps the
                // wide part within the end segment: length 2 on a segment of 8 gives s = 0.25. A
                // segment with no XY length gives s = 0 and avoids the division.
                double d = std::hypot(b[0] - a[0], b[1] - a[1]), s = d > 0 ? std::min(1.0, S.WidenLength / d) : 0;
                Pt c = {a[0] + (b[0] - a[0]) * s, a[1] + (b[1] - a[1]) * s, 0};
                std::fprintf(f, "newpath %.4f %.4f moveto %.4f %.4f lineto stroke\n", X(a), Y(a), X(c), Y(c));
            }
        }
    }
    std::fprintf(f, "showpage\n%%%%EOF\n");
    // The return value rests on this close, so a file that fails here is reported and not counted
    // as saved.
    bool Ok = IPCloseReplacement(f, true);
    if (!Ok)
        VornFatalErrorPrintf("Cannot write file \"%s\".\n", S.FileName);
    return Ok;
}
