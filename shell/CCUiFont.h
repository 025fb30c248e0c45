#pragma once

#include <QFont>
#include <QStringList>

// The style sheets ask for "Microsoft YaHei", a Chinese font with Latin letters whose metrics the
// layouts were made for. Where it is missing, Qt would set Latin text in the platform's Latin font
// (wider digits, a different baseline) and Chinese in a CJK fallback (taller), so the two scripts sit
// at different heights and fixed-size fields cut text. This maps the family to a font of the same kind
// when one is installed. Runs by itself when the application object is made, before any widget.
void installUiFontSubstitutes();

// The families tried in place of "Microsoft YaHei", in order.
QStringList uiFontSubstitutes();

// base as the program draws its texts: "Microsoft YaHei", antialiased, hinted vertically only.
// Full hinting rounds each glyph's advance to a whole pixel, which at the small sizes of the panels
// moves letters of a word apart and closes the space between words ("Charger u n"); vertical
// hinting keeps the stems sharp and places each glyph where the font's own advances put it.
QFont programFont(QFont base);
