// The tutorial's note pages: the journal book open on the notes of the current
// tutorial stage, shown on black while a tutorial level fades in (the fade-in
// state turns the pages on the menu player's A) and in place of the pause menu
// during the tutorial.
#include "engine/DeviceResources.h"
#include "engine/TextRenderer.h"
#include "game/Game.h"
#include "interface/JournalBook.h"
#include "interface/UserInterface.h"
#include "interface/UserInterfaceDraw.h"

using ui_draw::AddText;

namespace {

struct PageRange {
    int32_t first, last;
};

// The notes of each tutorial stage; any other level shows the closing notes.
PageRange TutorialPages(int32_t level) {
    switch (level) {
        case 1:
            return {0, 3};
        case 2:
            return {4, 6};
        case 3:
            return {7, 9};
        default:
            return {10, 13};
    }
}

}  // namespace

void UserInterface::DrawTutorialPages() {
    JournalBook* book = journalBook;
    if (!book || !gGame) return;
    const PageRange pages = TutorialPages(gGame->levelNumber);
    book->singlePage = 1;
    book->minPage = pages.first;
    book->maxPage = pages.last;
    book->Update();
    if (journalTurnRequest && RenderState::drawEnabled) {
        book->TurnPage(true);
        journalTurnRequest = 0;
    }
    book->Draw();
    AddText(L"@A", 16.0f, 8.75f, false, 0.8f, kFontMain);
}
