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
enum class BlendMode { Opaque, Alpha, Additive, Multiply, AlphaMax, AdditiveMax };

struct EffectParameterDesc {
    std::string name;
    ParameterType type = ParameterType::Float;
    int unit = -1;  // texture unit of a texture parameter
};

struct EffectPassDesc {
    int number = 0;
    std::string vertexShader;    // file name in the effect's folder
    std::string fragmentShader;
    BlendMode blend = BlendMode::Alpha;
};

struct EffectDescription {
    std::vector<EffectParameterDesc> parameters;
    std::vector<EffectPassDesc> passes;

    int FindParameter(const char* name) const;
    const EffectPassDesc* FindPass(int number) const;
};

// Lines: "param <name> <matrix|vector|float|int|texture> [unit]" and
// "pass <number> <vertex file> <fragment file> <opaque|alpha|add|multiply|alphamax|addmax>";
// '#' starts a comment. False with a reason (line number) for anything else.
bool ParseEffectDescription(const std::string& text, EffectDescription& out, std::string& error);
// Reads <folder>/effect.txt and parses it.
bool LoadEffectDescription(const std::string& folder, EffectDescription& out, std::string& error);
// The whole text of <folder>/<file>; false when it cannot be read.
bool ReadEffectFile(const std::string& folder, const std::string& file, std::string& out);

}  // namespace platform
