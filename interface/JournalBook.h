// The journal as an open book: two facing pages of the open section, each with
// its picture, counters, name and description, and a page that curls over when
// the reader turns it. The interface owns one (UserInterface::journalBook,
// made by BuildJournal); the journal screen and the tutorial's note pages drive
// it: TurnPage to start a turn, Update once per step, Draw once per frame.
// Without a graphics device (a bare game in a tool or a test) the book turns
// its pages at once instead of curling them.
#pragma once

#include <cstdint>

class EntityBackground;
struct JournalEntry;
struct PageCurlMesh;

constexpr int kJournalBookSprites = 8;

class JournalBook {
public:
    JournalBook();
    ~JournalBook();
    JournalBook(const JournalBook&) = delete;
    JournalBook& operator=(const JournalBook&) = delete;

    // The page is being dragged or is between closed and open.
    bool IsTurning() const;
    // Starts a turn (two pages, one in single-page mode); refused while turning.
    void TurnPage(bool forward);
    // The new pages of a turn and the curl's two pages.
    void StepPage(bool forward);
    // One step: the curl, its sound half-way, and the page the turn ends on.
    void Update();
    void Draw();
    void DrawPagePair(int32_t left, int32_t right);
    void DrawPage(const JournalEntry& entry, int32_t page, bool rightPage, float offset);
    // The two pages the curl carries, drawn into the page target.
    void RenderPagesToTexture(int32_t left, int32_t right);

    // Slots of sprites: the open book, the entry frames, an entry's background,
    // a place's sketch, a monster's or item's picture, a counter box, the new
    // mark and a tutorial note's picture.
    EntityBackground* sprites[kJournalBookSprites] = {};
    PageCurlMesh* pageCurl = nullptr;  // null without a device: turns are not animated
    int32_t pendingPage = -1;          // left page to commit when the running turn ends
    int32_t leftPage = 0;
    int32_t rightPage = 1;
    int32_t minPage = -1;  // lowest page a turn may reach, -1 none
    int32_t maxPage = -1;  // highest page a turn may reach, -1 none
    uint8_t animated = 1;
    uint8_t singlePage = 0;  // a turn steps one page and both pages show the same entry
    float lastProgress = 0.0f;
};
