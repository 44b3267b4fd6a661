// The text table that describes the effect: its parameters (name, type, texture
// unit) and its passes (number, shader files, blend and cull). Read from
// Data/Shaders/effect.txt by both device backends, so a missing or damaged
// effect fails the same way in tests and in play.
#pragma once

#include <string>
#include <vector>

namespace platform {

enum class ParameterType { Matrix, Vector, Float, Int, Texture };

// Colour blend of a pass; the alpha channel of the target keeps the larger of
// the two alphas in the *Max modes.
// Premultiplied: the source's colour is already multiplied by its alpha.
enum class BlendMode { Opaque, Alpha, Additive, Multiply, AlphaMax, AdditiveMax, Premultiplied };

struct EffectParameterDesc {
    std::string name;
    ParameterType type = ParameterType::Float;
    int unit = -1;  // texture unit of a texture parameter
};

struct EffectPassDesc {
    int number = 0;
    std::string vertexShader;  // file name in the effect's folder
    std::string fragmentShader;
    BlendMode blend = BlendMode::Alpha;
};

// What a draw's values must hold for a pass's fast program to draw the same
// picture as the pass's own: the tint (light1_color) white and the opacity
// one; glyph outlines on (outline 1); the ambient light (lightamb_color) white
// or more in each channel, so that no light brightens a lit texel further.
enum FastNeed : unsigned {
    kFastWhite = 1u << 0,
    kFastOutline = 1u << 1,
    kFastBright = 1u << 2,
};

// A simpler program a pass's draws go through while their values hold its
// needs. It tests no alpha, which a software rasteriser draws far faster:
// only blending passes take one (the alpha, add and premultiplied blends),
// where a fragment the test would drop (alpha under 2/255) moves a pixel by at
// most a level or two.
struct EffectFastDesc {
    int pass = 0;
    unsigned needs = 0;
    std::string vertexShader;
    std::string fragmentShader;
};

struct EffectDescription {
    std::vector<EffectParameterDesc> parameters;
    std::vector<EffectPassDesc> passes;
    std::vector<EffectFastDesc> fast;  // in the order listed: a draw takes the first whose needs hold

    int FindParameter(const char* name) const;
    const EffectPassDesc* FindPass(int number) const;
};

// Lines: "param <name> <matrix|vector|float|int|texture> [unit]",
// "pass <number> <vertex file> <fragment file> <opaque|alpha|add|multiply|alphamax|addmax>"
// and "fast <pass> <needs> <vertex file> <fragment file>", the needs one or more
// of white, outline and bright joined by '+', for a pass declared before with
// the alpha, add or premultiplied blend;
// '#' starts a comment. False with a reason (line number) for anything else.
bool ParseEffectDescription(const std::string& text, EffectDescription& out, std::string& error);
// Reads <folder>/effect.txt and parses it.
bool LoadEffectDescription(const std::string& folder, EffectDescription& out, std::string& error);
// The whole text of <folder>/<file>; false when it cannot be read.
bool ReadEffectFile(const std::string& folder, const std::string& file, std::string& out);

}  // namespace platform
