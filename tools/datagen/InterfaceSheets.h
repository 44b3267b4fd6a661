// The interface sheets with painters of their own, beside the HUD's
// (HudArt.cpp) and the widget sheet (WidgetArt.cpp): the journal's book and
// its pages, the papers and scrolls, and the badges of the deathmatch, the
// character choice and the ankh. Each returns false for a file it does not
// paint.
#pragma once

#include "tools/datagen/Art.h"

namespace datagen {

// book.png, bookpages.png, bookentries.png, bookgameover.png,
// bookprofile.png, shadowpage.png and journal.png.
bool PaintBookSheet(const TextureFile& file, Canvas& canvas);
// noticebar.png, scrollpaper.png, scrollroll.png, tunneltitle.png,
// namecardscroll.png and popuppaper.png.
bool PaintPaperSheet(const TextureFile& file, Canvas& canvas);
// readybubble.png, ankh.png, breakankh.png, dmbanner.png, dmsplash.png,
// leaderbar.png, TU_leaderpics.png, yangpic.png, loadring.png and ai.png.
bool PaintBadgeSheet(const TextureFile& file, Canvas& canvas);
// The card a tutorial note's picture is drawn on: parchment in a sketched
// double frame, over the 512-pixel cell at o.
void PaintNoteCard(Canvas& canvas, Vec2 o);
// tutbuttons.png: the pad's buttons as the tutorial's signs show them.
void PaintTutorialButtons(Canvas& canvas);

}  // namespace datagen
