// A watcher of the sheet cells the renderer draws and of the animations the
// entities switch to, for the tool and the tests that hold every drawn cell
// against the table of what each cell is painted for. The quad routines, the
// tile batches and the particle emitters report each rectangle they draw from
// a texture record; the entities report each animation they take. The game
// itself installs no watcher, so a report costs it one test.
#pragma once

struct TextureRecord;

class DrawCensus {
public:
    virtual ~DrawCensus() = default;
    // A quad, tile or particle drawn with the rectangle uvRect (left u, top v,
    // right u, bottom v) of the record's texture; the record's file may be
    // unloaded (TextureRecord::texture null), which the device draws dark.
    virtual void CellDrawn(const TextureRecord& sheet, const float uvRect[4]) = 0;
    // An entity took entry `animation` of animation group `group`.
    virtual void AnimationShown(int group, int animation) = 0;
};

extern DrawCensus* gDrawCensus;

inline void NoteCellDrawn(const TextureRecord* sheet, const float uvRect[4]) {
    if (gDrawCensus && sheet) gDrawCensus->CellDrawn(*sheet, uvRect);
}
