// The game over screen, drawn over the journal book once every player of an
// adventure has died: the verdict on how the run ended (by the cause of death
// for a lone player, by the depth reached for a group), a paragraph about it,
// the run's statistics and the guide line. Only draws; the game over state
// records the run and reads the buttons.
#include <cstdint>

#include "engine/Camera.h"
#include "engine/EntityQuads.h"
#include "engine/TextRenderer.h"
#include "game/DeathCause.h"
#include "game/EntityDraw.h"
#include "game/EntityType.h"
#include "game/Game.h"
#include "interface/GameOverTexts.h"
#include "interface/UserInterface.h"
#include "interface/UserInterfaceDraw.h"
#include "level/EntityBackground.h"
#include "level/PropTypes.h"

using namespace ui_draw;

namespace {

// One row of a text table. The type and cause constants share one list because both are compared
// with the same deathCause number. An initializer_list only refers to its elements, and these live
// as long as the namespace-scope tables do; a row that outlives the list it was built from would
// dangle.
struct CauseText {
    const wchar_t* key;
    std::initializer_list<int32_t> causes;
};

// The verdicts of a lone player by the cause of death; anything else reads "death".
const CauseText kVerdicts[] = {
    {L"IDS_GAMEOVER_SNAKEBITE", {CAUSE_SNAKE}},
    {L"IDS_GAMEOVER_SPIDERBITE", {TYPE_SPIDER, TYPE_GIANTSPIDER, TYPE_HANGSPIDER}},
    {L"IDS_GAMEOVER_BITTEN", {TYPE_BAT, TYPE_VAMPIRE, TYPE_VLAD, TYPE_IMP, TYPE_WORMBABY}},
    {L"IDS_GAMEOVER_BEATENUP",
     {TYPE_CAVEMAN, CAUSE_SHOPKEEPER, TYPE_YETI, TYPE_HAWKMAN, TYPE_YETIKING, TYPE_MAMMOTH, TYPE_TIKIMAN,
      CAUSE_CROCMAN, TYPE_GREENKNIGHT, CAUSE_BLACKKNIGHT, TYPE_HORSEHEAD, TYPE_OXFACE, CAUSE_KINGYAMA,
      CAUSE_KINGYAMA_HAND}},
    {L"IDS_GAMEOVER_STOMPED", {TYPE_FROG, CAUSE_FIREFROG}},
    {L"IDS_GAMEOVER_EATEN", {TYPE_MANTRAP, TYPE_PIRANHA, TYPE_JAWS}},
    {L"IDS_GAMEOVER_ZAPPED", {TYPE_UFO}},
    {L"IDS_GAMEOVER_CLAWED", {TYPE_SKELETON}},
    {L"IDS_GAMEOVER_CURSED", {TYPE_MUMMY, TYPE_JIANGSHI}},
    {L"IDS_GAMEOVER_BRAINFRIED", {TYPE_ALIENLORD, TYPE_ANUBIS, TYPE_ALIENQUEEN, CAUSE_SCEPTRE_SHOT}},
    {L"IDS_GAMEOVER_HAUNTED", {TYPE_GHOST}},
    {L"IDS_GAMEOVER_SLIMED", {TYPE_ALIEN, TYPE_SNAIL}},
    {L"IDS_GAMEOVER_BURNED", {TYPE_MAGMAMAN, CAUSE_ACID}},
    {L"IDS_GAMEOVER_STUNG", {TYPE_SCORPION, TYPE_BEE, TYPE_QUEENBEE, TYPE_SCORPIONFLY}},
    {L"IDS_GAMEOVER_POKED", {TYPE_DEVIL, TYPE_CELL}},
    {L"IDS_GAMEOVER_POISONED", {TYPE_COBRA}},
    {L"IDS_GAMEOVER_SEDUCED", {TYPE_SUCCUBUS}},
    {L"IDS_GAMEOVER_CRUSHED",
     {CAUSE_OLMEC, CAUSE_BOULDER, CAUSE_CRUSHTRAP, CAUSE_CEILINGTRAP, CAUSE_CRUSHED}},
    {L"IDS_GAMEOVER_IMPALED", {CAUSE_SPIKES, CAUSE_TIKITRAP}},
    {L"IDS_GAMEOVER_ARROW", {CAUSE_ARROWTRAP}},
    {L"IDS_GAMEOVER_BLOWNUP", {CAUSE_POWDERKEG, CAUSE_MINE, CAUSE_EXPLOSION}},
    {L"IDS_GAMEOVER_BURNEDUP", {CAUSE_LAVA}},
    {L"IDS_GAMEOVER_BRAINDAMAGE", {CAUSE_SPIKEBALL, CAUSE_BRAINDAMAGE, TYPE_SPIKEBALL}},
    {L"IDS_GAMEOVER_LONGFALL", {CAUSE_LONGFALL}},
    {L"IDS_GAMEOVER_SHATTERED", {CAUSE_SHATTERED}},
    {L"IDS_GAMEOVER_ABYSS", {CAUSE_ABYSS}},
    {L"IDS_GAMEOVER_BLASTED", {CAUSE_BLASTED}},
    {L"IDS_GAMEOVER_SACRIFICED", {CAUSE_SACRIFICED}},
    {L"IDS_GAMEOVER_SHOT", {CAUSE_SHOPKEEPER_SHOT}},
};

// The paragraphs of a lone player by the cause; the snake's two are chosen by
// the run's roll before this table is read.
const CauseText kDescriptions[] = {
    {L"IDS_GAMEOVERDESC_SPIDER", {TYPE_SPIDER, TYPE_HANGSPIDER}},
    {L"IDS_GAMEOVERDESC_GIANTSPIDER", {TYPE_GIANTSPIDER}},
    {L"IDS_GAMEOVERDESC_BAT", {TYPE_BAT}},
    {L"IDS_GAMEOVERDESC_CAVEMAN", {TYPE_CAVEMAN}},
    {L"IDS_GAMEOVERDESC_SHOPKEEPER", {CAUSE_SHOPKEEPER, CAUSE_SHOPKEEPER_SHOT}},
    {L"IDS_GAMEOVERDESC_FROG", {TYPE_FROG, CAUSE_FIREFROG, TYPE_GIANTFROG}},
    {L"IDS_GAMEOVERDESC_MANTRAP", {TYPE_MANTRAP}},
    {L"IDS_GAMEOVERDESC_YETI", {TYPE_YETI}},
    {L"IDS_GAMEOVERDESC_UFO", {TYPE_UFO, CAUSE_BLASTED}},
    {L"IDS_GAMEOVERDESC_HAWKMAN", {TYPE_HAWKMAN}},
    {L"IDS_GAMEOVERDESC_SKELETON", {TYPE_SKELETON}},
    {L"IDS_GAMEOVERDESC_PIRANHA", {TYPE_PIRANHA}},
    {L"IDS_GAMEOVERDESC_MUMMY", {TYPE_MUMMY}},
    {L"IDS_GAMEOVERDESC_PSYCHICBLAST", {TYPE_ALIENLORD, TYPE_ALIENQUEEN, CAUSE_SCEPTRE_SHOT}},
    {L"IDS_GAMEOVERDESC_GHOST", {TYPE_GHOST}},
    {L"IDS_GAMEOVERDESC_JIANGSHI", {TYPE_JIANGSHI}},
    {L"IDS_GAMEOVERDESC_VAMPIRE", {TYPE_VAMPIRE}},
    {L"IDS_GAMEOVERDESC_JAWS", {TYPE_JAWS}},
    {L"IDS_GAMEOVERDESC_YETIKING", {TYPE_YETIKING}},
    {L"IDS_GAMEOVERDESC_ALIEN", {TYPE_ALIEN}},
    {L"IDS_GAMEOVERDESC_MAGMAMAN", {TYPE_MAGMAMAN}},
    {L"IDS_GAMEOVERDESC_VLAD", {TYPE_VLAD}},
    {L"IDS_GAMEOVERDESC_SCORPION", {TYPE_SCORPION}},
    {L"IDS_GAMEOVERDESC_IMP", {TYPE_IMP}},
    {L"IDS_GAMEOVERDESC_DEVIL", {TYPE_DEVIL}},
    {L"IDS_GAMEOVERDESC_BEE", {TYPE_BEE, TYPE_QUEENBEE}},
    {L"IDS_GAMEOVERDESC_ANUBIS", {TYPE_ANUBIS}},
    {L"IDS_GAMEOVERDESC_TIKIMAN", {TYPE_TIKIMAN}},
    {L"IDS_GAMEOVERDESC_ACID", {TYPE_SNAIL, CAUSE_ACID}},
    {L"IDS_GAMEOVERDESC_KNIGHT", {TYPE_GREENKNIGHT, CAUSE_BLACKKNIGHT}},
    {L"IDS_GAMEOVERDESC_SPIKES", {CAUSE_SPIKES}},
    {L"IDS_GAMEOVERDESC_ARROW", {CAUSE_ARROWTRAP}},
    {L"IDS_GAMEOVERDESC_CRUSHED", {CAUSE_BOULDER, CAUSE_CRUSHTRAP, CAUSE_CEILINGTRAP, CAUSE_CRUSHED}},
    {L"IDS_GAMEOVERDESC_TIKITRAP", {CAUSE_TIKITRAP}},
    {L"IDS_GAMEOVERDESC_LAVA", {CAUSE_LAVA}},
    {L"IDS_GAMEOVERDESC_BRAINDAMAGE", {CAUSE_SPIKEBALL, CAUSE_BRAINDAMAGE, TYPE_SPIKEBALL}},
    {L"IDS_GAMEOVERDESC_LONGFALL", {CAUSE_LONGFALL}},
    {L"IDS_GAMEOVERDESC_EXPLOSION", {CAUSE_EXPLOSION}},
    {L"IDS_GAMEOVERDESC_FROZEN", {CAUSE_SHATTERED}},
    {L"IDS_GAMEOVERDESC_ABYSS", {CAUSE_ABYSS}},
    {L"IDS_GAMEOVERDESC_SLAMMED", {CAUSE_SLAMMED}},
    {L"IDS_GAMEOVERDESC_SACRIFICED", {CAUSE_SACRIFICED}},
};

// Scans the rows in order and returns the key of the first one that lists the cause, so a cause
// entered twice would take the earlier row. The two tables are searched independently:
// TYPE_GIANTFROG has a paragraph but no verdict row, so its verdict is the fallback.
const wchar_t* Lookup(const CauseText* table, size_t count, int32_t cause, const wchar_t* fallback) {
    for (size_t i = 0; i < count; ++i)
        for (int32_t c : table[i].causes)
            if (c == cause) return table[i].key;
    return fallback;
}

// Level 16 is left out on purpose of the verdict: a lone death there is still judged by its cause,
// while DescriptionKey has a line of its own for it.
bool AreaEnd(int32_t level) {
    return level == 4 || level == 8 || level == 12;
}

// The group's texts by the depth reached: hell, temple, ice, jungle, mines.
const wchar_t* ByDepth(int32_t level, const wchar_t* const (&keys)[5]) {
    // The tests run from deep to shallow, so a lower bound is enough for each. Level 14 fails the
    // first and passes the second, giving keys[1]; level 16 still counts as temple and 17 is the
    // first of hell. Whatever is below 5 takes the last key.
    if (level > 16) return keys[0];
    if (level >= 13) return keys[1];
    if (level >= 9) return keys[2];
    if (level >= 5) return keys[3];
    return keys[4];
}

// Deepest area first, the order in which ByDepth indexes the array. Its parameter is a reference
// to exactly five keys, so a table of another length does not compile.
constexpr const wchar_t* kGroupVerdicts[5] = {L"IDS_GAMEOVER_AMAZING", L"IDS_GAMEOVER_SPLENDID",
                                              L"IDS_GAMEOVER_NOTBAD", L"IDS_GAMEOVER_OKAY",
                                              L"IDS_GAMEOVER_OHDEAR"};
// Must keep the same order as the verdicts above, or a group's paragraph would speak of another
// area than its verdict.
constexpr const wchar_t* kGroupDescriptions[5] = {
    L"IDS_GAMEOVERDESC_MULTIHELL", L"IDS_GAMEOVERDESC_MULTITEMPLE", L"IDS_GAMEOVERDESC_MULTIICE",
    L"IDS_GAMEOVERDESC_MULTILUSH", L"IDS_GAMEOVERDESC_MULTIMINES"};

// Hands its argument back so that it can wrap the call that creates the text and the caller can
// still work on the item, as the label rows do below.
TextItem* Black(TextItem* item) {
    SetColour(item, 0.0f, 0.0f, 0.0f);
    return item;
}

}  // namespace

namespace game_over {

// A group never looks at the cause of death. For a lone player the end of an area outranks the
// cause: spikes on level 8 read "so close", the same spikes on level 7 read "impaled".
const wchar_t* VerdictKey(const Game& game) {
    if (game.joinedPlayers >= 2) return ByDepth(game.levelNumber, kGroupVerdicts);
    if (AreaEnd(game.levelNumber)) return L"IDS_GAMEOVER_SOCLOSE";
    return Lookup(kVerdicts, std::size(kVerdicts), game.deathCause, L"IDS_GAMEOVER_DEATH");
}

// The first match wins, so the order of the tests is the order of importance: the play count, then
// the place, then the cause. A tenth play that ends on level 4 gets the TOUGH text and not the one
// for the end of the mines.
const wchar_t* DescriptionKey(const Game& game) {
    if (game.joinedPlayers >= 2) return ByDepth(game.levelNumber, kGroupDescriptions);
    const int32_t plays = game.saveData.plays;
    const int32_t level = game.levelNumber;
    if (plays == 1) return L"IDS_GAMEOVERDESC_YANG";
    if (plays == 10 || plays == 25) return L"IDS_GAMEOVERDESC_TOUGH";
    // Tested before the level numbers, so a worm level numbered 8 gets the worm text. VerdictKey
    // has no such test and still gives that run the area-end verdict.
    if (game.wormLevel) return L"IDS_GAMEOVERDESC_WORM";
    if (level == 4) return L"IDS_GAMEOVERDESC_MINESEND";
    if (level == 8) return L"IDS_GAMEOVERDESC_LUSHEND";
    if (level == 12) return L"IDS_GAMEOVERDESC_ICEEND";
    // Comes before the test for 16 and after those for 4, 8 and 12, so the flag decides only where
    // none of these three levels matched.
    if (game.cityOfGold) return L"IDS_GAMEOVERDESC_COG";
    if (level == 16) return L"IDS_GAMEOVERDESC_OLMEC";
    if (level == 20) return L"IDS_GAMEOVERDESC_YAMA";
    const int32_t cause = game.deathCause;
    // The roll is read from the game and not drawn here, because this runs at each draw and a
    // fresh roll could swap the paragraph while it is being read.
    if (cause == CAUSE_SNAKE || cause == TYPE_COBRA)
        return game.gameOverTextRoll < 2 ? L"IDS_GAMEOVERDESC_SNAKE1" : L"IDS_GAMEOVERDESC_SNAKE2";
    return Lookup(kDescriptions, std::size(kDescriptions), cause, L"IDS_GAMEOVERDESC_DIED");
}

}  // namespace game_over

// Tells whether a single journal cover fills the whole view by itself. It leans towards false: a
// cover that is hidden, off the camera, turned, additive or not opaque is passed over, and two
// covers that fill the view only together do not count.
bool UserInterface::GameOverHidesWorld() const {
    if (!gGame || !gCamera || gGame->state != STATE_GAMEOVER || gGame->irisRadius <= 0) return false;
    // Both limits are needed to keep the index inside the array should the count ever exceed its
    // capacity.
    for (int i = 0; i < propCount && i < kMaxProps; ++i) {
        const auto* prop = static_cast<const EntityBackground*>(props[i]);
        if (!prop || prop->type != PROP_JOURNAL_COVER || prop->layer != LAYER_BOOK || prop->hidden) continue;
        // The covers follow the camera: one that stands where it is drawn
        // from stands there this frame too.
        if (prop->x != gCamera->x || prop->y != gCamera->y || prop->angle != 0.0f || prop->isAdditive)
            continue;
        // The same quad serves the opacity test and the reach test, so both judge one and the same
        // picture.
        const QuadSource quad = QuadSourceOf(*prop);
        float left = 0, right = 0, bottom = 0, top = 0;
        if (!DrawsOpaque(quad) || !QuadReach(quad, left, right, bottom, top)) continue;
        // QuadReach widens the quad by two pixels on every side.
        constexpr float kHalfWidth = 640.0f, kHalfHeight = 360.0f, kWidened = 2.0f;
        // The view spans 1280 by 720 around the origin. A cover that just fits reports a left edge
        // of -642, and -642 + 2 = -640 passes; one that is a pixel short reports -641, gives -639
        // and fails.
        if (left + kWidened <= -kHalfWidth && right - kWidened >= kHalfWidth &&
            bottom + kWidened <= -kHalfHeight && top - kWidened >= kHalfHeight)
            return true;
    }
    return false;
}

// Adds all its texts anew at each call and keeps nothing between calls, so a change in the game's
// numbers shows at the next one.
void UserInterface::DrawGameOver() {
    if (!gGame) return;
    const Game& game = *gGame;
    DrawLayer(LAYER_BOOK, false);
    Black(AddText(Text(L"IDS_GAMEOVER"), 13.4f, 2.6f, false, 0.75f, kFontKid));
    Black(AddText(Text(game_over::VerdictKey(game)), 6.65f, 6.15f, false, 0.55f, kFontKid));
    Black(AddWrapped(Text(game_over::DescriptionKey(game)), 4.2f, 7.3f, true, 4.75f, 0.45f, kFontKid));

    struct Row {
        float y;
        const wchar_t* label;
    };
    // The values further down pick their height by index from this table, so reordering or
    // inserting a row here means changing those indices too. The rows lie 0.65 apart.
    constexpr Row kRows[] = {{3.65f, L"IDS_LABEL_LEVEL"},   {4.3f, L"IDS_LABEL_MONEY"},
                             {4.95f, L"IDS_LABEL_TIME"},    {5.6f, L"IDS_LABEL_DAMSELS"},
                             {6.25f, L"IDS_JOURNAL_KILLS"}, {6.9f, L"IDS_LABEL_TOTALDEATHS"}};
    for (const Row& row : kRows) {
        // AddText has already laid the label out when the flag is set, hence the Relayout after
        // it. The labels are anchored at 13.43 and the plain counts at 13.73, which leaves a gap
        // of 0.3.
        if (TextItem* label = Black(AddText(Text(row.label), 13.43f, row.y, false, 0.4f, kFontKid))) {
            label->rightAligned = 1;
            Relayout(label);
        }
    }
    int32_t kills = 0;
    // Every player record is added without asking who joined, so a group sees one common total.
    for (const PlayerRecord& r : game.playerRecords) kills += r.kills;
    TextRenderer* texts = Texts();
    if (texts) {
        Black(texts->AddInteger(game.levelNumber, 13.73f, kRows[0].y, true, 0.4f, kFontHud));
        Black(texts->AddInteger(game.money, 14.03f, kRows[1].y, true, 0.4f, kFontHud));
        Black(texts->AddTime(game.runMinutes, game.runSeconds, static_cast<int32_t>(game.runMilliseconds),
                             14.03f, kRows[2].y, 0.4f, kFontHud, true));
        Black(texts->AddInteger(game.damselsRescued, 13.73f, kRows[3].y, true, 0.4f, kFontHud));
        Black(texts->AddInteger(kills, 13.73f, kRows[4].y, true, 0.4f, kFontHud));
        // Unlike the rows above, this number comes from the save and counts beyond the run that
        // just ended.
        Black(texts->AddInteger(game.saveData.deaths, 13.73f, kRows[5].y, true, 0.4f, kFontHud));
    }
    // While the indicator is set, the saving message stands in for both guide lines, at a height
    // between the two.
    if (savingIndicator) {
        AddText(Text(L"IDS_MSG_SAVING"), 13.4f, 8.25f, false, 0.6f, kFontMain);
    } else {
        AddText(Text(L"IDS_GUIDE_CONTINUE"), 13.4f, 7.9f, false, 0.55f, kFontMain);
        AddText(Text(L"IDS_GUIDE_QUICKRESTART"), 13.4f, 8.45f, false, 0.55f, kFontMain);
    }
}
