// text: looks up a string key in one language and lays it out as the game
// would, in any font, size, alignment and wrap width, and prints every glyph
// record (character, position, size, line) and the lines' extents. --text
// lays out a literal text instead of a key; --pad shows '@' icons as a pad
// player sees them; --png draws the text with the game's renderer (OpenGL,
// offscreen) into a 1280 x 720 picture.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/Config.h"
#include "engine/DeviceResources.h"
#include "engine/DeviceTextures.h"
#include "engine/InputManager.h"
#include "engine/StringTable.h"
#include "engine/TextRenderer.h"
#include "engine/TextureManager.h"
#include "platform/Paths.h"
#include "platform/Platform.h"
#include "tools/datagen/ImageEncode.h"
#include "tools/devlib/RendererTextLinks.h"
#include "tools/devlib/TextSnapshot.h"
#include "tools/devtool/Commands.h"

namespace devtool {

namespace {

// Lets --pad override the base class: when pad is set, every player number counts as a pad player,
// otherwise the base class decides.
class ToolLinks : public RendererTextLinks {
public:
    bool IsPadPlayer(int32_t player) const override { return pad || RendererTextLinks::IsPadPlayer(player); }
    bool pad = false;
};

// The game's device and effect on the offscreen driver, the font pages and
// the interface sheet loaded, an input manager for the key names.
class PictureSession {
public:
    // Opens in dependency order: backend, configuration, window, device and scene, then textures.
    // False at the first failure, with open still false, so the destructor skips the scene
    // clean-up but still uninstalls a backend that was created.
    bool Open(const std::string& data) {
        // The last argument 0 keeps a driver already chosen in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        backend = platform::CreateSdlBackend();
        if (!backend) return false;
        platform::Install(backend.get());
        Config::ResetToBuiltIn();
        Config::screenWidth = 1280;
        Config::screenHeight = 720;
        Config::windowed = 1;
        platform::WindowDesc desc;
        desc.title = "tarvtool text";
        desc.width = 1280;
        desc.height = 720;
        if (!backend->GetWindow().Open(desc)) return false;
        RenderState::drawEnabled = 1;
        RenderState::effectFolder = data + "/Shaders";
        if (InitDirect3D() != 0 || InitScene() != 0) return false;
        // Set before any texture is loaded, so that the font pages and the sheet can get their
        // device textures through the hooks.
        SetTextureDeviceHooks({CreateDeviceTexture, ReleaseDeviceTexture});
        textures = std::make_unique<TextureManager>();
        textures->dataFolder = data;
        textures->RegisterAll();
        textures->LoadPack();
        // The pages come through their group, as at start-up.
        textures->LoadGroup("FONTS");
        textures->LoadFile("hudelements.png");
        input = std::make_unique<InputManager>();
        input->players[0].deviceKind = DEVICE_KEYBOARD;
        open = true;
        return true;
    }
    // Input and textures go first, while the hooks and the device are still there to release what
    // they hold. The backend object itself is destroyed after this body, once it is no longer
    // installed.
    ~PictureSession() {
        input.reset();
        textures.reset();
        if (open) {
            SetTextureDeviceHooks({});
            ReleaseSceneResources(true);
        }
        if (backend) platform::Install(nullptr);
    }

    std::unique_ptr<platform::Backend> backend;
    std::unique_ptr<TextureManager> textures;
    std::unique_ptr<InputManager> input;
    bool open = false;
};

// Encodes one character of up to 0xFFFF in one to three bytes: U+00E9 gives C3 A9, and U+20AC
// gives E2 82 AC.
std::string Utf8(wchar_t c) {
    std::string out;
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
    return out;
}

}  // namespace

// Returns 2 for wrong options and 1 when drawing or writing the picture fails. When both --key and
// --text are given, the key wins.
int RunTextLayout(const Args& args) {
    const std::string data = Option(args, "--data", platform::ExecutableDir() + "/Data");
    const int language = std::atoi(Option(args, "--lang", "0").c_str());
    const int font = std::atoi(Option(args, "--font", "0").c_str());
    const float size = std::strtof(Option(args, "--size", "0.6").c_str(), nullptr);
    const float wrap = std::strtof(Option(args, "--wrap", "-99").c_str(), nullptr);
    const float x = std::strtof(Option(args, "--x", "10").c_str(), nullptr);
    const float y = std::strtof(Option(args, "--y", "5").c_str(), nullptr);
    const std::string align = Option(args, "--align", "left");
    const std::string key = Option(args, "--key", "");
    const std::string literal = Option(args, "--text", "");
    if (key.empty() && literal.empty()) {
        std::fprintf(stderr, "text: give --key IDS_... or --text TEXT\n");
        return 2;
    }

    std::wstring text;
    if (!key.empty()) {
        const char* file = StringFileOfLanguage(language);
        if (!file) {
            std::fprintf(stderr, "text: language %d is not 0..4\n", language);
            return 2;
        }
        auto table = std::make_unique<StringEntry[]>(kStringTableSize);
        // Drops the first five characters, the length of "Data/", so that the --data folder takes
        // their place. A name shorter than that would make substr throw.
        const std::string path = data + "/" + std::string(file).substr(5);
        std::string warnings;
        if (!ReadStringFile(table.get(), path, &warnings))
            std::fprintf(stderr, "text: cannot read %s\n", path.c_str());
        if (!warnings.empty()) std::fprintf(stderr, "%s: %s", path.c_str(), warnings.c_str());
        const std::wstring wideKey(key.begin(), key.end());
        text = LookUpString(table.get(), wideKey.c_str());
    } else {
        // Each byte becomes one character, so a two-byte UTF-8 letter is laid out as two. Reading
        // through unsigned char keeps byte 0xE9 at 233 where a signed char would turn negative.
        for (unsigned char c : literal) text.push_back(static_cast<wchar_t>(c));
    }

    const std::string png = Option(args, "--png", "");
    // Declared before links and renderer, which keep pointers into it, so it is destroyed after
    // them. Without --png it stays unopened and those pointers are null: the layout is then made
    // without a device.
    PictureSession session;
    if (!png.empty() && !session.Open(data)) {
        std::fprintf(stderr, "text: cannot open the offscreen device\n");
        return 1;
    }
    ToolLinks links;
    links.pad = Flag(args, "--pad");
    links.input = session.input.get();
    if (session.textures) links.keyCapSheet = session.textures->FindById(kKeyCapSheetId);
    TextRenderer renderer;
    renderer.dataFolder = data;
    renderer.links = &links;
    renderer.textures = session.textures.get();
    renderer.LoadFonts();
    renderer.BindFontTextures();
    // A font number outside the slots is checked as slot 0 to keep the index inside the array.
    // This is only a warning, and AddWrapped still gets the number as given.
    if (renderer.glyphTables[font < 0 || font >= kFontSlots ? 0 : font].count == 0)
        std::fprintf(stderr, "text: font %d has no glyphs (%s)\n", font, renderer.lastFontError.c_str());
    TextItem* item = renderer.AddWrapped(text.c_str(), x, y, align == "left", wrap, size, font);
    // Set before LayoutItem, which places the glyphs. An --align value other than left or right
    // sets neither flag.
    item->rightAligned = align == "right";
    renderer.LayoutItem(item);

    std::string shown;
    for (const wchar_t* p = item->text; *p; ++p) shown += Utf8(*p);
    std::printf("text \"%s\"\nfont %d size %.3f wrap %.2f at (%.2f, %.2f) %s\n", shown.c_str(), font,
                item->size, item->wrapWidth, x, y, align.c_str());
    std::printf("%5s %4s %9s %9s %7s %7s %9s\n", "index", "char", "x", "y", "width", "height", "line y");
    float lineY = 0, left = 0, right = 0;
    int lines = 0;
    // Prints the extent of the line just finished, and nothing before the first. It runs at each
    // change of line and once after the loop, as no change follows the last line.
    auto endLine = [&] {
        if (lines)
            std::printf("      line %d: x %.3f .. %.3f (width %.3f)\n", lines, left, right, right - left);
    };
    for (int i = 0; item->text[i]; ++i) {
        const GlyphQuad& g = item->glyphs[i];
        // An entry without a character gets a placeholder row and leaves the current line's extent
        // alone.
        if (!g.character) {
            std::printf("%5d %4s\n", i, "-");
            continue;
        }
        // A new line shows as a change of lineY. The test of lines catches the first glyph, whose
        // lineY may equal the starting 0.
        if (!lines || g.lineY != lineY) {
            endLine();
            ++lines;
            lineY = g.lineY;
            left = g.x;
        }
        // The width is scaled by the glyph's size: x 2.0, size 0.6 and width 0.5 end at 2.3. The
        // last glyph visited sets the line's right edge.
        right = g.x + g.size * g.width;
        std::printf("%5d %4s %9.3f %9.3f %7.3f %7.3f %9.3f\n", i,
                    Utf8(static_cast<wchar_t>(g.character)).c_str(), g.x, g.y, g.width, g.height, g.lineY);
    }
    endLine();
    std::printf("lines %d, message height %.3f\n", lines, renderer.MeasureWrapped(font, item->text));
    if (png.empty()) return 0;

    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    if (!SnapshotTextItems(renderer, 0xFF5A4632, width, height, rgba)) {
        std::fprintf(stderr, "text: cannot draw\n");
        return 1;
    }
    const std::vector<uint8_t> file = datagen::EncodePng(width, height, rgba.data());
    FILE* out = std::fopen(png.c_str(), "wb");
    // A short write counts as a failure too, and the file is closed only if it was opened.
    if (!out || std::fwrite(file.data(), 1, file.size(), out) != file.size()) {
        std::fprintf(stderr, "text: cannot write %s\n", png.c_str());
        if (out) std::fclose(out);
        return 1;
    }
    std::fclose(out);
    std::printf("wrote %s (%d x %d)\n", png.c_str(), width, height);
    return 0;
}

}  // namespace devtool
