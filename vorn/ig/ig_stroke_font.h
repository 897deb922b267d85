/* The kernel's stroke font for printable ASCII. */
#ifndef VORN_IG_STROKE_FONT_H
#define VORN_IG_STROKE_FONT_H

namespace vorn_ig {

/* Glyphs live on a grid 0..StrokeCellWidth wide and 0..8 high, the       */
/* baseline at StrokeBaseline and capitals reaching 8. A glyph is a text of */
/* strokes separated by spaces; a stroke is a run of points, each two     */
/* digits x y. Glyphs advance StrokeAdvance grid units.                    */
constexpr int StrokeCellWidth = 4;
constexpr int StrokeBaseline = 2;
constexpr int StrokeCapHeight = 6; /* Above the baseline. */
constexpr int StrokeAdvance = 5;

/* The strokes of c (32..126); NULL for other codes. Space has none. */
const char *StrokeGlyph(int c);

} // namespace vorn_ig

#endif
