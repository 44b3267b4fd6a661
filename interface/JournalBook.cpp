// The journal book and the journal screen: the book's sprites and curling
// page, the layout of one page for each section, the turn with its sound and
// the page it ends on, and the screen of the journal state, which turns pages
// with the shoulder buttons and closes a section with B.
#include "interface/JournalBook.h"

#include <cmath>
#include <string>

#include "engine/Camera.h"
#include "engine/DeviceResources.h"
#include "engine/DeviceTextures.h"
#include "engine/InputManager.h"
#include "engine/PageCurlMesh.h"
#include "engine/Renderer.h"
#include "engine/TextRenderer.h"
#include "engine/TextureManager.h"
#include "engine/TextureRecord.h"
#include "game/EntityDraw.h"
#include "game/Game.h"
#include "game/Prices.h"
#include "interface/MenuPlayerInput.h"
#include "interface/UserInterface.h"
#include "interface/UserInterfaceDraw.h"
#include "level/EntityBackground.h"

using namespace ui_draw;

namespace {

// These values index both kBookSprites and JournalBook::sprites, so a new sprite needs its table
// row at the same position and a higher kJournalBookSprites.
enum BookSprite : int {
    BOOK_OPEN = 0,
    BOOK_ENTRY_FRAMES = 1,
    BOOK_ENTRY_BACKGROUND = 2,
    BOOK_PLACE_SKETCH = 3,
    BOOK_PICTURE = 4,
    BOOK_COUNTER_BOX = 5,
    BOOK_NEW_MARK = 6,
    BOOK_NOTE_PICTURE = 7,
};

struct BookSpriteDef {
    int32_t textureId;
    float width, height;
    int32_t frame;
};
// The rows follow BookSprite. For the background, sketch, picture and note the frame here is only
// a starting value, since DrawPage sets it before drawing them.
constexpr BookSpriteDef kBookSprites[kJournalBookSprites] = {
    {464, 17.6f, 8.8f, 0},  {446, 17.6f, 8.8f, 0},  {434, 3.125f, 3.125f, 0}, {252, 5.58f, 3.08f, 0},
    {451, 2.0f, 2.0f, 208}, {451, 2.25f, 1.5f, 48}, {7, 1.0f, 1.0f, 247},     {262, 7.75f, 7.75f, 0},
};
constexpr float kNoteX = 6.5f, kNoteY = 5.3f;

// The curling page covers the right half of the frame; its front shows the
// right half of the page target and its back the left half.
constexpr float kPageCurlShape[kPageCurlParams] = {0, -360, 640,  720, 0.5f, 0,     0.5f, 1,
                                                   0, 0,    0.5f, 1,   0.3f, 0.08f, 0.4f, 0.75f};

// Added to the x of whatever belongs to a right page: an entry's background stands at 7.75 on the
// left and at 14.6 on the right.
constexpr float kRightPageOffset = 6.85f;
// SaveData::kills and killedBy are indexed by id minus this base, so ids 1001 to 1056 use slots 0
// to 55, whatever page the monster has.
constexpr int32_t kFirstMonster = 1001;
constexpr int32_t kMonsterSlots = 56;
constexpr int32_t kFirstTrap = 100;
constexpr int32_t kTrapSlots = 14;
constexpr int32_t kFirstItem = 500;
constexpr int32_t kLastShopItem = 525;
constexpr int32_t kDamselId = 1005;
constexpr int32_t kNotesInFirstSheet = 7;

// Entries whose counters would mean nothing: nobody kills a ghost or the
// tunnel man, and some monsters or the spring never kill.
bool ShowsKills(int32_t id) {
    return id != 1017 && id != 1022;
}
bool ShowsKilledBy(int32_t id) {
    return id != 1005 && id != 1024 && id != 1015 && id != 1050 && id != 1022;
}
// Tells whether the upper counter box is drawn. One test serves monsters, items and traps because
// their id ranges don't overlap. The ghost (1017) fails here but passes ShowsKilledBy, so it gets
// just the lower box.
bool HasFirstCounter(int32_t id) {
    return id != 1017 && id != 1022 && id != 106;
}

UserInterface* Ui() {
    return gGame ? gGame->userInterface : nullptr;
}

int32_t OpenSection() {
    const UserInterface* ui = Ui();
    return ui ? ui->journalSection : 0;
}

// Null without an interface or for a number outside the sections, so callers can pass any section
// number and need only check the result.
const JournalSection* SectionOf(int32_t s) {
    const UserInterface* ui = Ui();
    return ui && s >= 0 && s < kJournalSectionCount ? &ui->journalSections[s] : nullptr;
}

void PlaceScreenSprite(EntityBackground& sprite, float sx, float sy) {
    sprite.baseX = sx;
    sprite.baseY = sy;
    PlaceOnScreen(sprite, sx, sy);
}

// Placing and drawing are paired because one sprite is drawn several times in a spread, on both
// pages and in both counter rows, and so keeps no position of its own between draws.
void DrawAt(EntityBackground* sprite, float sx, float sy) {
    if (!sprite) return;
    PlaceScreenSprite(*sprite, sx, sy);
    DrawEntity(*sprite);
}

// A text of the page, drawn at once so that it lands in whatever target the
// book is drawing into.
void PageText(TextItem* item, float r, float g, float b) {
    TextRenderer* texts = Texts();
    // A null item is accepted so that callers can pass the result of AddText straight in.
    if (!item || !texts) return;
    SetColour(item, r, g, b);
    texts->DrawNow(item);
}

TextureRecord* Record(int32_t id) {
    return gGame && gGame->textureManager ? gGame->textureManager->FindById(id) : nullptr;
}

using menuinput::TakePress;

}  // namespace

JournalBook::JournalBook() {
    for (int i = 0; i < kJournalBookSprites; ++i) {
        const BookSpriteDef& def = kBookSprites[i];
        auto* sprite = new EntityBackground(0.0f, 0.0f, def.width, def.height);
        sprite->texture = Record(def.textureId);
        sprite->frame = def.frame;
        sprite->SetTextureMode(2);
        sprite->depth = 29.0f;
        sprite->alpha = 1.0f;
        sprites[i] = sprite;
    }
    PlaceScreenSprite(*sprites[BOOK_NOTE_PICTURE], kNoteX, kNoteY);
    // Without a device pageCurl stays null and IsTurning is false from then on, so TurnPage only
    // works out the page numbers and the next Update commits them.
    if (RenderState::device) {
        pageCurl = PageCurlMesh::Create(kPageCurlShape);
    } else {
        animated = 0;
    }
}

JournalBook::~JournalBook() {
    // Release has to run while the mesh object still exists, so it comes before the delete.
    if (pageCurl) pageCurl->Release();
    delete pageCurl;
    pageCurl = nullptr;
    // The list names each slot once, so a sprite added to the enum must be added here too or it
    // leaks.
    for (int i : {2, 3, 4, 5, 6, 7, 0, 1}) {
        delete sprites[i];
        sprites[i] = nullptr;
    }
}

bool JournalBook::IsTurning() const {
    // Progress of exactly 0 or 1 is a page at rest, except while it is being dragged.
    return pageCurl && (pageCurl->dragging || (pageCurl->progress > 0.0f && pageCurl->progress < 1.0f));
}

bool UserInterface::IsJournalBookTurning() const {
    return journalBook && journalBook->IsTurning();
}

// StepPage must come first, because it fills the curl's texture and sets the side the curl starts
// from. lastProgress is read after that, so that Update doesn't take a change of starting side for
// a page passing half-way and play the sound.
void JournalBook::TurnPage(bool forward) {
    if (IsTurning()) return;
    StepPage(forward);
    if (!pageCurl) return;
    lastProgress = pageCurl->progress;
    if (animated) pageCurl->StartTurn();
}

// Splits a turn into the spread lying below and the two faces of the curl. Forward from 4/5 the
// spread becomes 4 and 7, while the curl carries 5 on its front and 6 on its back. Backward from
// 6/7 it is again 4 and 7 below with 5 and 6 on the curl, which now starts open.
void JournalBook::StepPage(bool forward) {
    const JournalSection* section = SectionOf(OpenSection());
    const int32_t n = section ? section->count : 0;
    if (n <= 0) return;
    const int32_t k = singlePage ? 1 : 2;
    int32_t a = 0, b = 0;
    // Adds the page count to a negative page: with 10 pages, going back from 0/1 gives -2 and -1,
    // which become 8 and 9.
    auto wrapDown = [n](int32_t page) { return page < 0 ? page + n : page; };
    if (forward) {
        // leftPage keeps the old page during a forward turn, since it stays in view until the curl
        // lands on it. The new one waits in pendingPage.
        pendingPage = (leftPage + k) % n;
        b = rightPage;
        rightPage = (rightPage + k) % n;
        a = pendingPage;
    } else {
        a = leftPage;
        leftPage = wrapDown(leftPage - k);
        pendingPage = leftPage;
        b = wrapDown(rightPage - k);
    }
    for (int32_t* page : {&a, &b, &leftPage, &rightPage}) {
        // Each limit is tested for being set first, as a plain comparison would take -1 for a real
        // page number.
        if (minPage >= 0 && *page < minPage) *page = minPage;
        if (maxPage >= 0 && *page > maxPage) *page = maxPage;
    }
    if (animated && pageCurl) {
        RenderPagesToTexture(a, b);
        pageCurl->SetOpen(!forward);
    }
}

void JournalBook::Update() {
    UserInterface* ui = Ui();
    if (animated && pageCurl) {
        const float p = pageCurl->progress;
        // Plays once as the page passes the middle in either direction, for example from 0.48 to
        // 0.52. The test comes before Step, so it sees the movement made by the previous Update.
        if ((p > 0.5f && lastProgress < 0.5f) || (p < 0.5f && lastProgress > 0.5f))
            PlayAtCamera("pageturn.wav");
        lastProgress = p;
        pageCurl->Step();
    }
    // While the page moves, leftPage and rightPage must stay as StepPage set them, because Draw
    // shows them beneath the curl.
    if (IsTurning()) return;
    if (pendingPage >= 0) {
        // A turn that fell back to where it started commits nothing.
        const bool fellBack = animated && pageCurl && pageCurl->progress == pageCurl->targetProgress;
        if (!fellBack && ui) ui->journalPage = pendingPage;
        // Cleared whether or not the page was committed, so a turn is settled only once.
        pendingPage = -1;
    }
    // At rest the interface's journalPage decides what is shown, so a page set from outside
    // appears with the next Update.
    leftPage = ui ? ui->journalPage : 0;
    rightPage = singlePage ? leftPage : leftPage + 1;
    if (pageCurl) {
        pageCurl->canTurnFromClosed = maxPage < 0 || rightPage < maxPage;
        pageCurl->canTurnFromOpen = minPage < 0 || leftPage > minPage;
    }
}

void JournalBook::Draw() {
    if (!RenderState::drawEnabled) return;
    if (UserInterface* ui = Ui()) ui->DrawLayer(LAYER_BOOK, false);
    // The flat spread goes down before the curl, which has to cover it.
    DrawPagePair(leftPage, rightPage);
    if (IsTurning() && pageCurl) pageCurl->Draw();
}

// Serves both the screen and the page target with the same coordinates, so the halves in the
// curl's texture match the pages lying in the book.
void JournalBook::DrawPagePair(int32_t left, int32_t right) {
    if (!RenderState::drawEnabled) return;
    const int32_t s = OpenSection();
    const JournalSection* section = SectionOf(s);
    if (!section) return;
    if (s != SECTION_INDEX) DrawAt(sprites[BOOK_OPEN], 10.0f, 5.625f);
    // The range test relies on places, monsters, items and traps being consecutive section
    // numbers.
    if (s >= SECTION_PLACES && s <= SECTION_TRAPS) DrawAt(sprites[BOOK_ENTRY_FRAMES], 10.0f, 5.625f);
    // A page past the section's end (the right page of an odd last spread) stays blank.
    if (left >= 0 && left < section->count) DrawPage(section->entries[left], left, false, 0.0f);
    if (right >= 0 && right < section->count)
        DrawPage(section->entries[right], right, true, kRightPageOffset);
    if (s != SECTION_INDEX && s != SECTION_NOTES)
        if (TextRenderer* texts = Texts())
            PageText(texts->AddText(section->title, 10.0f, 1.95f, false, 0.6f, kFontMain), 1.0f, 1.0f, 1.0f);
}

void JournalBook::DrawPage(const JournalEntry& entry, int32_t page, bool rightPage, float o) {
    if (!RenderState::drawEnabled || !gGame) return;
    Game& game = *gGame;
    TextRenderer* texts = Texts();
    const int32_t s = OpenSection();
    const int32_t id = entry.id;
    const bool counted = s == SECTION_MONSTERS || s == SECTION_ITEMS || s == SECTION_TRAPS;

    // An entry not yet seen shows no picture, counter, name or description, but its page number is
    // still printed further down.
    if (entry.seen) {
        if (counted) {
            sprites[BOOK_ENTRY_BACKGROUND]->SetFrame(entry.pictureGroup);
            DrawAt(sprites[BOOK_ENTRY_BACKGROUND], o + 7.75f, 4.2f);
            // Traps have no separate picture: their pictureGroup selects a background frame of
            // their own, and their pictureFrame is 0.
            if (s != SECTION_TRAPS) {
                EntityBackground& picture = *sprites[BOOK_PICTURE];
                picture.texture = Record(s == SECTION_MONSTERS ? kMonsterJournalSheet : kItemJournalSheet);
                // Monster entries store the type as their frame, so the cobra, 1036, uses cell 35.
                // Items store the cell itself.
                int32_t frame =
                    s == SECTION_MONSTERS ? entry.pictureFrame - kFirstMonster : entry.pictureFrame;
                // The damsel's page follows the chosen damselKind. Kinds other than 1 and 2 keep
                // the normal cell, 1005 - 1001 = 4, while the special cells 60, 62 and 63 lie past
                // those of the 56 monsters.
                if (s == SECTION_MONSTERS && id == kDamselId) {
                    if (game.damselKind == 1) frame = 62;
                    if (game.damselKind == 2) frame = game.slothDamsel ? 60 : 63;
                }
                picture.SetFrame(frame);
                DrawAt(&picture, o + 7.75f, 4.4f);
            }
            if (HasFirstCounter(id)) DrawAt(sprites[BOOK_COUNTER_BOX], o + 5.0f, 3.6f);
            if (s == SECTION_MONSTERS && ShowsKilledBy(id)) DrawAt(sprites[BOOK_COUNTER_BOX], o + 5.0f, 4.6f);
        } else if (s == SECTION_PLACES) {
            sprites[BOOK_PLACE_SKETCH]->SetFrame(entry.pictureFrame);
            DrawAt(sprites[BOOK_PLACE_SKETCH], o + 6.55f + (rightPage ? 0.05f : 0.0f), 4.1f);
        }
        // The extra 5.65 moves the mark to the outer edge of the right page, at x 16.25 against
        // 3.75 on the left.
        if (entry.isNew) DrawAt(sprites[BOOK_NEW_MARK], o + 3.75f + (rightPage ? 5.65f : 0.0f), 2.75f);
    }

    if (s == SECTION_NOTES && !rightPage) {
        EntityBackground& note = *sprites[BOOK_NOTE_PICTURE];
        // Notes 0 to 6 use texture 262 and later ones start again at frame 0 of 263, so note 7 has
        // frame 0 and note 13 frame 6.
        const bool first = page < kNotesInFirstSheet;
        note.texture = Record(first ? 262 : 263);
        note.SetFrame(first ? page : page - kNotesInFirstSheet);
        DrawAt(&note, kNoteX, kNoteY);
    }

    // Without a text renderer the sprites above have still been drawn.
    if (!texts) return;
    if (entry.seen && counted) {
        const SaveData& save = game.saveData;
        auto label = [&](const wchar_t* key, float y) {
            PageText(texts->AddText(Text(key), o + 4.0f, y, true, 0.4f, kFontKid), 0.0f, 0.0f, 0.0f);
        };
        auto number = [&](int32_t value, float y) {
            PageText(texts->AddInteger(value, o + 5.0f, y, false, 0.5f, kFontHud), 1.0f, 1.0f, 1.0f);
        };
        // The range test keeps the index inside the save arrays before the base is subtracted.
        if (s == SECTION_MONSTERS && id >= kFirstMonster && id < kFirstMonster + kMonsterSlots) {
            // For monsters this leaves out the same two ids as HasFirstCounter, so box and number
            // appear together. Keep the two tests in step.
            if (ShowsKills(id)) {
                label(L"IDS_JOURNAL_KILLS", 3.2f);
                number(save.kills[id - kFirstMonster], 3.6f);
            }
            if (ShowsKilledBy(id)) {
                label(L"IDS_JOURNAL_KILLEDBY", 4.2f);
                number(save.killedBy[id - kFirstMonster], 4.6f);
            }
        } else if (s == SECTION_TRAPS && id >= kFirstTrap && id < kFirstTrap + kTrapSlots && id != 106) {
            label(L"IDS_JOURNAL_KILLEDBY", 3.2f);
            // Indexed by id, not by page: the spiked ball, id 113, reads slot 13 although its page
            // index is 12.
            number(save.trapKilledBy[id - kFirstTrap], 3.6f);
        } else if (s == SECTION_ITEMS) {
            label(L"IDS_JOURNAL_VALUE", 3.2f);
            // Only ids 500 to 525 have a shop price to look up. Later items, from the kapala at
            // 526 on, show 0.
            number(id >= kFirstItem && id <= kLastShopItem ? ShopItemBasePrice(id - kFirstItem) : 0, 3.6f);
        }
    }

    if (s == SECTION_INDEX) return;
    if (s == SECTION_NOTES) {
        // A note is split over the spread, its text on the right page and its picture on the left.
        // It gets no page number, hence the early return.
        if (rightPage)
            PageText(texts->AddWrapped(entry.description, o + 3.85f, 2.5f, true, 5.3f, 0.6f, kFontKid), 0.0f,
                     0.0f, 0.0f);
        return;
    }
    std::wstring number = Text(L"IDS_JOURNAL_ENTRY");
    number += std::to_wstring(page + 1);
    TextItem* pageNumber =
        texts->AddText(number.c_str(), rightPage ? o + 9.45f : o + 3.65f, 2.0f, true, 0.4f, kFontKid);
    if (pageNumber && rightPage) {
        // AddText takes no such alignment, so the flag is set afterwards and the text laid out
        // again before it is drawn.
        pageNumber->rightAligned = 1;
        Relayout(pageNumber);
    }
    PageText(pageNumber, 0.0f, 0.0f, 0.0f);
    if (entry.seen && s >= SECTION_PLACES && s <= SECTION_TRAPS) {
        PageText(texts->AddText(entry.name, o + 6.65f, 6.4f, false, 0.6f, kFontKid), 1.0f, 1.0f, 1.0f);
        PageText(texts->AddWrapped(entry.description, o + 4.25f, 7.25f, true, 4.5f, 0.45f, kFontKid), 0.0f,
                 0.0f, 0.0f);
    }
}

// Expects an open effect pass, which it ends to switch targets. Afterwards it binds altSceneTarget
// and opens an overlay pass, so the caller can go on drawing there.
void JournalBook::RenderPagesToTexture(int32_t left, int32_t right) {
    const bool drawing = RenderState::drawEnabled && RenderState::CanDraw();
    if (drawing) {
        EndEffectPass();
        RenderState::device->SetRenderTarget(RenderState::pageTarget);
        // Cleared to full transparency, so nothing of the previous turn's pages remains around the
        // new ones.
        RenderState::device->Clear(0x00000000u);
        BeginEffectPass(kPassOverlay);
        // The page keeps the highest coverage of everything drawn on it as its alpha.
        RenderState::device->SetSeparateAlphaBlend(true);
        DrawPagePair(left, right);
        RenderState::device->SetSeparateAlphaBlend(false);
        EndEffectPass();
        RenderState::device->SetRenderTarget(RenderState::altSceneTarget);
        BeginEffectPass(kPassOverlay);
    }
    if (!pageCurl) return;
    // Set even when nothing was drawn. Both faces share one texture, and the curl's shape selects
    // the half each one shows.
    pageCurl->frontTexture = pageCurl->backTexture = RenderState::pageTarget;
    const TextureRecord* shadow = Record(kShadowPageTextureId);
    pageCurl->shadowTexture = shadow && shadow->texture ? DeviceTextureOf(shadow->texture) : 0;
}

void UserInterface::DrawJournalScreen() {
    if (!gGame) return;
    Game& game = *gGame;
    if (TextItem* guide = AddText(Text(L"IDS_GUIDE_BACK"), 18.0f, 9.88f, false, 0.6f, kFontMain)) {
        guide->rightAligned = 1;
        Relayout(guide);
    }
    JournalBook* book = journalBook;
    const bool idle = !book || !book->IsTurning();
    if (journalSection != SECTION_INDEX) {
        if (book) {
            // Single-page mode and page limits may be left over from another user of the same
            // book, so they are reset before Update uses them.
            book->singlePage = 0;
            book->minPage = book->maxPage = -1;
            book->Update();
        }
        // Asked again after Update, which may just have finished a turn, so a press can count in
        // that same frame. During a turn the buttons aren't read here at all.
        const bool settled = !book || !book->IsTurning();
        if (settled && game.subState != SUB_LEAVE) {
            if (TakePress(BUTTON_RB)) {
                journalTurnForward = 1;
                journalTurnRequest = 1;
            }
            // Tested after RB, so when both are pressed LB decides the direction.
            if (TakePress(BUTTON_LB)) {
                journalTurnForward = 0;
                journalTurnRequest = 1;
            }
        }
        if (settled && TakePress(BUTTON_B)) {
            journalSection = SECTION_INDEX;
            currentMenu = previousMenu;
            previousMenu = nullptr;
            // Drops a turn requested by a shoulder button in the same frame, as the section has
            // just been closed.
            journalTurnRequest = 0;
            PlayAtCamera("menu_ret.wav");
        }
    } else if (currentMenu != journalMenu && idle && TakePress(BUTTON_B)) {
        fadeTarget = 1.0f;
        fadeStep = 0.2f;
        nextState = game.previousState;
        game.subState = SUB_LEAVE;
        PlayAtCamera("menu_selection.wav");
    }

    // Looked up only now because B may have changed journalSection above.
    const JournalSection* section = SectionOf(journalSection);
    const int32_t count = section ? section->count : 0;
    // With drawing disabled the request stays set and is carried out later, since a turn has to
    // render its pages.
    if (journalTurnRequest && RenderState::drawEnabled && book && count > 0) {
        const bool forward = journalTurnForward != 0;
        auto move = [&] {
            // Wraps at both ends: with 10 pages, forward from 8 goes by 9 to 0, and back from 0
            // goes by 9 to 8.
            journalPage += forward ? 1 : -1;
            if (journalPage >= count) journalPage = 0;
            if (journalPage < 0) journalPage = count - 1;
        };
        move();
        // The book works from its own leftPage and rightPage, so it keeps showing the old spread
        // although journalPage has already moved on.
        book->TurnPage(forward);
        journalTurnRequest = 0;
        // The spread always starts on an even page, so a turn moves two pages.
        if (journalPage % 2 != 0) move();
    }

    if (book) book->Draw();
    if (journalSection >= SECTION_PLACES && journalSection <= SECTION_NOTES) {
        AddText(L"@{", 2.3f, 5.5f, false, 1.0f, kFontMain);
        AddText(L"@}", 17.6f, 5.5f, false, 1.0f, kFontMain);
    }
}
