// tarvtool <command> [options]: the developer tool. Run without arguments for the
// list of commands.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "game/EntityType.h"
#include "tools/devtool/Commands.h"

// The frame commands open the GL driver and close it again before the tool
// ends, so the driver's own small allocations that outlive it are reported
// without the driver's name to tell them from ours: a build with the leak
// checker leaves the tool's leaks unchecked, as it does for the pixel tests.
extern "C" const char* __lsan_default_options() {
    // LeakSanitizer looks this function up by its exact C name when the process starts, so the
    // extern "C" linkage and the spelling both have to stay. The string is only the default: the
    // LSAN_OPTIONS environment variable is read after it and can turn leak detection back on for
    // one run.
    return "detect_leaks=0";
}

namespace devtool {

// Each row gives, in this order, the word typed on the command line, the usage text and the
// function that runs it. main prints the texts in table order and runs the first row whose name
// matches, so names must differ. The usage text is for reading only: the functions pick their
// options out themselves through Option and Flag, so a new option has to be added in both places,
// and in kPathOptions too if its value is a path.
static const Command kCommands[] = {
    {"play",
     "play [--steps N] [--seed S] [--players 1-4] [--input \"0-300:right,100:jump+run\"] [--exit-at STEP]"
     " [--kill-at STEP] [--every K] [--level N [--worm] [--market] [--castle] [--mothership] [--gold]"
     " [--yeti] [--lake] [--restless] [--chest] | --camp | --tutorial] [--whole [--hell | --special "
     "worm|castle|market|mothership|gold|yeti [--to-ending]] [--revive]] [--sheet OUT] [--trace TYPE] [--png "
     "OUT "
     "[--ambient A]] "
     "[--cells [--cells-every K] [--cells-list]] : run a headless run from level 1"
     " (or N, entered as the special level a flag names, as level and world build it), print state, level"
     " and players (and every entity of a traced type); --whole plays every exit "
     "to the ending (the bosses of levels 16 and 20 fought with the pad; --hell by level 16's floor exit "
     "through hell; --special leaves the road by that special level's own entrance and ends in the level "
     "after it, or with --to-ending goes on from there to the ending; with --tutorial the whole tutorial, "
     "every sign read, back to the camp) and times the steps, "
     "a death ending the run at its game over, pressed through (--revive "
     "tops the player's health up every step instead; each blow to the player is printed with what stood "
     "near); "
     "--view A-B prints the cells around the player with each printed step from A to B; --sheet writes one "
     "frame per state change; --cells "
     "draws the frames "
     "headless and prints each drawn cell without a use (--cells-list: every drawn cell with its use)",
     RunPlay},
    {"batches",
     "batches [--lights N] [--ambient A] [--out PNG] : build the batches of a sample cave, light it and "
     "write the composed frame",
     RunBatches},
    {"world",
     "world [--map FILE | --level N [--seed S] [--worm] [--market] [--castle] [--mothership] [--gold] "
     "[--yeti]"
     " [--lake] [--restless] [--chest] [--tutorial] [--camera X,Y]] [--out PNG] : draw one frame of an"
     " ASCII-map cave, or of a level (or tutorial level) as the loader builds it for level and play, at its"
     " entrance (or at the point X,Y), with the world render passes into a PNG",
     RunWorld},
    {"quads",
     "quads --id N [--first F] [--count C] [--mirror] [--angle DEG] [--out PNG] : draw a texture's frames"
     " as entity quads with the game's renderer into a 1280 x 720 PNG",
     RunQuads},
    {"frames", "frames [--count N] [--dt SECONDS | --dts a,b,c] : run the shell headless, print each frame",
     RunFrames},
    {"texts",
     "texts [--source tools/datagen] [--key KEY | --prefix IDS_...] [--longest N] : check the text tables, "
     "show texts",
     RunTexts},
    {"input",
     "input [--steps N] [--state CODE] [--changes] : real window; print each player's live input per step",
     RunInput},
    {"sound",
     "sound --list | --all | --name NAME [--dx T] [--repeat N] | --music NAME [--seconds S] [--wav OUT]"
     " : play bank sounds or music on the sound device (or into a WAV file)",
     RunSound},
    {"sheet",
     "sheet --file NAME [--data DIR] [--out PNG] [--region x,y,w,h] [--zoom K] [--uses [--list]] : contact "
     "sheet of a texture with its cell grids and indices, or with --uses of the cells the game draws, each "
     "labelled with what it is drawn for (--list: the same as text, one cell a line, its number then its "
     "use)",
     RunSheet},
    {"birth",
     "birth (--type N | --all) [--level L] [--worm] [--mothership] [--gold] [--castle] [--dark] [--tutorial] "
     "[--seed S]"
     " : the factory's birth values of a type",
     RunBirth},
    {"create",
     "create --type N [--x X --y Y] [--level L] [--worm] [--mothership] [--gold] [--castle] [--dark]"
     " : make an entity through the factory in an empty level and print its fields",
     RunCreate},
    {"text",
     "text --key IDS_... | --text TEXT [--lang 0-4] [--font 0-2] [--size S] [--wrap W] [--x X --y Y] "
     "[--align left|centre|right] [--pad] [--png OUT] : lay out a text as the game does, or draw it",
     RunTextLayout},
    {"steps", "steps [--count N] [--choose LANGUAGE] : run N steps from start-up headless, print the states",
     RunSteps},
    {"entities",
     "entities [--count N] [--steps N] [--tile-like-every K] [--seed S] [--show N] : fill a level with"
     " entities, run the entity pass, print buckets, touch pairs and update order",
     RunEntities},
    {"drop",
     "drop [--map FILE] [--level N] [--x X --y Y] [--vx V --vy V] [--steps N] [--kind monster|item|player]"
     " [--type T] [--hp N] [--stunned] : drop an entity into an ASCII map, print its trajectory per step",
     RunDrop},
    {"item",
     "item --type T [--map FILE] [--level N] [--x X --y Y] [--vx V --vy V] [--steps N] [--seed S]"
     " [--action none|use|throw|break|open] [--at STEP] [--held] [--duck] [--left] [--stick-x N]"
     " [--stick-y N] [--sticky] [--value N] [--stage N] [--counter-a N] [--player] [--script TEXT]"
     " [--deathmatch] : drop an item into an ASCII map, optionally use, throw, break or open it, or let a"
     " player walk by (a trap's prey), and trace its stage, ticks and what it made per step",
     RunItem},
    {"props",
     "props --type N [--layer L] [--state CODE] [--phase P] [--slot S] [--param X] [--alpha A] [--x X --y Y "
     "--w W --h H]"
     " [--texture ID] [--main-menu --row R] [--steps N] [--every K] : run a decoration's or screen prop's "
     "script and print it per step",
     RunProps},
    {"particles",
     "particles --preset NAME | --list [--steps N] [--frames F] [--columns C] [--scale 1-4] [--x X --y Y]"
     " [--walk] [--seed S] [--out PNG] : draw an effect preset over N steps into a contact sheet",
     RunParticles},
    {"rooms",
     "rooms [--area mines|tutorial|jungle|market|castle|worm|ice|mothership|yeti|temple|olmec|hell] [--level "
     "L]"
     " (--kind K | --all) [--door 0-2] [--index I] [--above U] [--seed S] [--shop S] [--coffin C]"
     " [--layout V] [--spider] [--hut] [--lake] [--restless] [--gold] [--rare-placed] [--pit-placed]"
     " : print the room a template selector builds as an 8 x 10 grid",
     RunRooms},
    {"save",
     "save --print FILE | --verify FILE | --folder DIR | --default DIR : print a save file's fields, verify"
     " one, show which of a folder's files the game loads, or write a default save into a folder",
     RunSave},
    {"journal",
     "journal [--save FILE] [--section 0-7] : list the journal's sections and entries in page order with"
     " their known flags from a save",
     RunJournal},
    {"player",
     "player [--map FILE] [--script \"R*30 RJ .*10\"] [--level N] [--x X --y Y] [--bombs N] [--ropes N]"
     " : run a player body on an ASCII map with scripted controls, print its state per step",
     RunPlayer},
    {"level",
     "level --level N [--seed S] [--tutorial] [--dark] [--worm] [--market] [--castle] [--mothership] [--gold]"
     " [--yeti] [--lake] [--restless] [--chest] [--reach] [--rooms] [--png OUT] : generate a level from a "
     "seed and print it as text;"
     " level --check [--from S] [--seeds N] [--area NAME[,NAME...]] [--list K] [--maps] : build every area "
     "(or "
     "the named ones, in their"
     " sweep order) from N seeds and"
     " print the levels whose exit cannot be reached on foot (with --maps their plans and maps)",
     RunLevel},
    {"ui",
     "ui [--screen "
     "language|title|mainmenu|options|howtoplay|controls|keys|settings|graphics|profile|charselect|pause|"
     "journal|journal-monsters|level-dialog|level-hud|tutorial-pages|hud|dialog|play|help|message|"
     "arenaselect|rules|crates] [--players 1-4]"
     " [--pro] [--journal-page SECTION,PAGE] [--out PNG | --cells [--cells-every K]] : draw one interface "
     "screen (the menu screens reached through the game's own"
     " states and frame), print its overlay blocks, draws and texts (with --out through OpenGL into a PNG; "
     "--cells draws the frames headless, the journal every spread, and prints each drawn cell without a use)",
     RunUi},
    {"monster",
     "monster [--type T|TYPE_NAME] [--map FILE] [--level N] [--x X --y Y] [--px X --py Y] [--no-player]"
     " [--state S] [--left|--right] [--stunned] [--steps N] [--seed S] : place a monster (and a still"
     " player at 'p') in an ASCII map, run N steps and trace its position, state, counters and animation;"
     " --fight [--level N] [--seed S] [--mothership|--yeti|--castle|--market|--worm|--gold] [--nth K]"
     " [--px X --py Y [--near]] [--safe] [--hit-at STEP:N] meets a boss (Olmec too) on its generated level,"
     " traces its parts as the whole game steps, lists what a hit made and closes with each part's hit "
     "points",
     RunMonster},
    {"ending",
     "ending [--name trace|ending-inside|ending-volcano|ending-outside|ending-treasure|gameover] [--hell]"
     " [--death] [--players N] [--steps N] [--watch-credits] [--png OUT] [--cells] : play the end of level "
     "16 (20 with --hell) or a"
     " death through the ending or game over states, print each state change and the scene reached",
     RunEnding},
    {"arena",
     "arena (--index N [--seed S] [--decorations] [--png OUT] | --check | --screen "
     "arenaselect|rules|round|blast|results"
     " [--index N] --png OUT) : build deathmatch arena N (0..71) as a round and print its layout and grid"
     " (with --decorations also every piece behind the field), or draw it to a PNG; --check runs the layout"
     " checks over all 72; --screen plays from the title to that deathmatch screen (in arena N) and draws"
     " the game's frame, lit as the game lights it",
     RunArena},
    {"bot",
     "bot (--arena N [--player 0-3] [--life L] [--grid A[-B]] | [--map FILE] [--hand] [--bombs N] [--ropes N]"
     " [--level N]) [--steps N] [--seed S] | --soak [--matches M [--rounds R]] [--from-arena A] "
     "[--round-steps N] [--wins W] "
     "[--life L] [--seed S] [--cells [--cells-every K]] : run"
     " computer players (four in a deathmatch round of arena N, or one on an ASCII map at 'a' with a still"
     " player at 'b') and trace one's mode, action, goal, path and input per step (--grid: and its path grid"
     " after steps A to B); --soak plays whole matches of four under the rules page's own rules over every"
     " arena in turn and prints the rules and its log",
     RunBot},
    {"scene",
     "scene --name intro|camp|tunnel|ending-inside|ending-volcano|ending-outside|ending-treasure|gameover"
     " [--steps N] [--players 1-4] [--plays P] [--wins W] [--special-wins S]"
     " [--best-time MS] [--camp-progress 0-2] [--shortcut 0-6] [--payments 0-3] [--level N] [--castle]"
     " [--worm] [--mothership] [--gold] [--damsel] [--loot N] [--kills N] [--seed S] [--png OUT] [--cells "
     "[--cells-list]]"
     " : build a fixed scene through the game's own path from save values, print its grid and pieces"
     " (the ending's scenes and the game over take the options of ending)",
     RunScene},
};

// Gives the word that follows the first exact match of name, so in "--level 3 --level 5" the value
// is "3". The word is taken as it stands, even if it begins with dashes, and always comes back as
// text: callers do their own conversion, as RunWorld does with atoi and strtoul.
std::string Option(const Args& args, const std::string& name, const std::string& fallback) {
    // The last word is left out because no value can follow it. Adding 1 to i, rather than taking
    // 1 from size(), also keeps an empty list right: size() is unsigned, and 0 - 1 would wrap to a
    // huge bound.
    for (size_t i = 0; i + 1 < args.size(); ++i)
        if (args[i] == name) return args[i + 1];
    // An option that is absent and one that ends the command line look the same to the caller.
    // "world --level" gets the fallback "0", so RunWorld generates no level and draws the ASCII
    // map.
    return fallback;
}

// The options whose value is a file or folder named by the user; main passes each such value
// through UserPath before the command sees it. RunWorld calls UserPath on --out again, because its
// default world.png never goes through main's loop, so UserPath has to accept its own result.
// kPathOptionCount must equal the number of strings here: a larger count would leave null pointers
// at the end, which main's comparison with a std::string cannot take.
const char* const kPathOptions[kPathOptionCount] = {"--out",    "--png",     "--sheet",  "--wav",
                                                    "--map",    "--save",    "--print",  "--verify",
                                                    "--folder", "--default", "--source", "--data"};

// True if a word equals name in full, wherever it stands: "--worm" counts, "--worm=1" does not. A
// repeated flag changes nothing.
bool Flag(const Args& args, const std::string& name) {
    for (const std::string& a : args)
        if (a == name) return true;
    return false;
}

// Turns the special level words into the flags of a run; RunWorld hands the result to the loader
// as start.special. The words are independent and none excludes another here, so "--worm --lake"
// sets both. --tutorial is not among them: RunWorld reads it separately into start.tutorial.
levelgen::LevelFlags SpecialFlags(const Args& args) {
    levelgen::LevelFlags special;
    special.worm = Flag(args, "--worm");
    special.market = Flag(args, "--market");
    special.castle = Flag(args, "--castle");
    special.mothership = Flag(args, "--mothership");
    // The field is named differently from the word typed, as with --yeti and --chest below, so a
    // search for the option's name alone will not find the code that uses the flag.
    special.cityOfGold = Flag(args, "--gold");
    special.yetiCave = Flag(args, "--yeti");
    special.lake = Flag(args, "--lake");
    special.restless = Flag(args, "--restless");
    special.lockedChest = Flag(args, "--chest");
    return special;
}

// Accepts an entity type as a number or as a name, with or without its prefix: "12" gives 12,
// while "LIGHT" and "TYPE_LIGHT" look up the same name. A number is returned without checking that
// such a type exists, and letters keep their case.
int32_t TypeFromText(const std::string& text) {
    // Without this an empty text would fall through to the name search and look for the bare
    // prefix "TYPE_".
    if (text.empty()) return -1;
    char* end = nullptr;
    const long number = std::strtol(text.c_str(), &end, 10);
    // The text is a number only if strtol used at least one digit and stopped at the very end.
    // "12" passes; "0x1F" stops at the x, since the base is 10, and is looked up as the name
    // TYPE_0x1F.
    if (end != text.c_str() && *end == '\0') return static_cast<int32_t>(number);
    // rfind with position 0 can match only at the very start, so this is a test for the prefix. It
    // keeps a full name from becoming TYPE_TYPE_LIGHT.
    const std::string wanted = text.rfind("TYPE_", 0) == 0 ? text : "TYPE_" + text;
    return FindTypeByName(wanted.c_str());
}

}  // namespace devtool

// Lists the commands, or prepares the arguments and hands over to one command. The exit status is
// 2 when no command was given or its name is unknown; otherwise it is whatever the command
// returns, such as RunWorld's 0 or 1.
int main(int argc, char** argv) {
    // This test also makes argv[1] and argv + 2 valid below. It comes before the scratch copy is
    // entered, so the list prints without a Data/ folder.
    if (argc < 2) {
        std::printf("usage: tarvtool <command> [options]\n");
        for (const devtool::Command& c : devtool::kCommands) std::printf("  %s\n", c.usage);
        return 2;
    }
    // Only the words after the command are kept: "tarvtool world --level 3" gives "--level" and
    // "3". With a command alone both pointers are equal and the list is empty.
    devtool::Args args(argv + 2, argv + argc);
    // The game's files are never written: the tool works in a scratch copy of
    // the install's writable files; the paths it is given are the user's.
    const bool scratch = devtool::EnterScratchRoot();
    // Every occurrence is rewritten, not only the first one that Option would return. The bound
    // stops one short of the end because the loop writes to args[i + 1]. It has to run before the
    // command is called, as commands read the finished values from args.
    for (size_t i = 0; i + 1 < args.size(); ++i)
        for (const char* option : devtool::kPathOptions)
            if (args[i] == option) args[i + 1] = devtool::UserPath(args[i + 1]);
    // Only a warning, so a command that can do without the game's data still runs. One that needs
    // it checks for itself, as RunWorld does with InScratchRoot before returning 1.
    if (!scratch)
        std::fprintf(stderr, "tarvtool: no Data/ folder next to the tool or in the working folder\n");
    // strcmp gives 0 for equal strings, hence the negation. The name must match in full and in
    // case, so "World" is not found. Returning here makes the command's result the exit status of
    // the process.
    for (const devtool::Command& c : devtool::kCommands)
        if (!std::strcmp(c.name, argv[1])) return c.run(args);
    std::fprintf(stderr, "tarvtool: unknown command '%s'\n", argv[1]);
    // The same status as for a missing command, which lets a script tell a mistyped call from the
    // 1 that RunWorld returns when it fails.
    return 2;
}
