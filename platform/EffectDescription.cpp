/*
 * Turns the text of an effect folder's effect.txt into an EffectDescription. LoadEffectDescription
 * reads the file whole, then ParseEffectDescription walks it line by line and dispatches on the
 * first word: param, pass or fast. Words for types, blends and needs are looked up in small
 * constant tables, and the description's own Find methods serve the parser for its duplicate and
 * reference checks. Order matters in the text, since a fast line is checked against the passes
 * already read. Parsing stops at the first error, with the reason in the error string.
 */
#include "platform/EffectDescription.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

namespace platform {

namespace {

struct NamedBlend {
    const char* name;
    BlendMode mode;
};
// Words are compared exactly, case included, so "Add" is an unknown blend. A new blend mode needs
// a row here before a pass line can name it.
constexpr NamedBlend kBlends[] = {
    {"opaque", BlendMode::Opaque},
    {"alpha", BlendMode::Alpha},
    {"add", BlendMode::Additive},
    {"multiply", BlendMode::Multiply},
    {"alphamax", BlendMode::AlphaMax},
    {"addmax", BlendMode::AdditiveMax},
    {"premultiplied", BlendMode::Premultiplied},
};

struct NamedType {
    const char* name;
    ParameterType type;
};
constexpr NamedType kTypes[] = {
    {"matrix", ParameterType::Matrix}, {"vector", ParameterType::Vector},   {"float", ParameterType::Float},
    {"int", ParameterType::Int},       {"texture", ParameterType::Texture},
};

struct NamedNeed {
    const char* name;
    FastNeed need;
};
constexpr NamedNeed kNeeds[] = {{"white", kFastWhite}, {"outline", kFastOutline}, {"bright", kFastBright}};

// "white+outline" to its bits; false for an empty or unknown word.
bool ParseNeeds(const std::string& text, unsigned& needs) {
    // Bits gather here as words are matched, so after a false return needs may hold those of the
    // words before the bad one.
    needs = 0;
    size_t start = 0;
    // The test is <= so that an empty last word is still looked at: "white+" has size 6 and start
    // becomes 6, the word is empty, matches nothing and the text is refused. With < it would pass
    // as "white".
    while (start <= text.size()) {
        const size_t plus = text.find('+', start);
        // For "white+outline", plus is 5 and the word is "white"; start then becomes 6, no further
        // plus is found and the rest, "outline", is taken.
        const std::string word =
            text.substr(start, plus == std::string::npos ? std::string::npos : plus - start);
        bool known = false;
        for (const NamedNeed& n : kNeeds)
            if (word == n.name) {
                needs |= n.need;
                known = true;
            }
        if (!known) return false;
        if (plus == std::string::npos) break;
        start = plus + 1;
    }
    return needs != 0;
}

// Units run 0 to 7. The error text for a bad unit spells out that range, so change both together.
constexpr int kMaxTextureUnits = 8;
constexpr int kMaxPassNumber = 255;

}  // namespace

// The result is an index into parameters, stable because the parser only appends.
int EffectDescription::FindParameter(const char* name) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

// The pointer aims into the passes vector, so adding a pass may invalidate it; use it before the
// vector changes.
const EffectPassDesc* EffectDescription::FindPass(int number) const {
    for (const EffectPassDesc& pass : passes)
        if (pass.number == number) return &pass;
    return nullptr;
}

bool ParseEffectDescription(const std::string& text, EffectDescription& out, std::string& error) {
    // Clears what a reused description held. After a failure it keeps the entries read before the
    // bad line, so use it only when the result is true.
    out = EffectDescription{};
    std::istringstream lines(text);
    std::string line;
    int lineNumber = 0;
    while (std::getline(lines, line)) {
        // Counted before blank and comment lines are skipped, so the number in an error matches
        // the one a text editor shows.
        ++lineNumber;
        const size_t hash = line.find('#');
        // A '#' cuts the line wherever it stands, even inside a word, so no file name can contain
        // one.
        if (hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string keyword;
        if (!(words >> keyword)) continue;
        const std::string where = "line " + std::to_string(lineNumber) + ": ";
        if (keyword == "param") {
            EffectParameterDesc param;
            std::string type;
            if (!(words >> param.name >> type)) {
                error = where + "a parameter needs a name and a type";
                return false;
            }
            bool known = false;
            for (const NamedType& t : kTypes)
                if (type == t.name) {
                    param.type = t.type;
                    known = true;
                }
            if (!known) {
                error = where + "unknown parameter type '" + type + "'";
                return false;
            }
            if (param.type == ParameterType::Texture) {
                // The read is tested first, so a missing or non-numeric unit fails before the
                // range is checked. Other types never get here and keep unit -1.
                if (!(words >> param.unit) || param.unit < 0 || param.unit >= kMaxTextureUnits) {
                    error = where + "a texture parameter needs a unit from 0 to 7";
                    return false;
                }
            }
            if (out.FindParameter(param.name.c_str()) >= 0) {
                error = where + "parameter '" + param.name + "' declared twice";
                return false;
            }
            out.parameters.push_back(param);
        } else if (keyword == "pass") {
            EffectPassDesc pass;
            std::string blend;
            if (!(words >> pass.number >> pass.vertexShader >> pass.fragmentShader >> blend)) {
                error = where + "a pass needs a number, two shader files and a blend";
                return false;
            }
            if (pass.number < 0 || pass.number > kMaxPassNumber) {
                error = where + "pass number out of range";
                return false;
            }
            bool known = false;
            for (const NamedBlend& b : kBlends)
                if (blend == b.name) {
                    pass.blend = b.mode;
                    known = true;
                }
            if (!known) {
                error = where + "unknown blend '" + blend + "'";
                return false;
            }
            // Numbers must be unique because FindPass returns the first match, which would hide a
            // second pass. They need not be consecutive or in order.
            if (out.FindPass(pass.number)) {
                error = where + "pass " + std::to_string(pass.number) + " declared twice";
                return false;
            }
            out.passes.push_back(pass);
        } else if (keyword == "fast") {
            EffectFastDesc fast;
            std::string needs;
            if (!(words >> fast.pass >> needs >> fast.vertexShader >> fast.fragmentShader)) {
                error = where + "a fast program needs a pass, its needs and two shader files";
                return false;
            }
            if (!ParseNeeds(needs, fast.needs)) {
                error = where + "unknown needs '" + needs + "' (white, outline, bright joined by '+')";
                return false;
            }
            // Looks only at passes read so far, so a fast line above its pass is refused even if
            // the pass follows.
            const EffectPassDesc* pass = out.FindPass(fast.pass);
            if (!pass) {
                error =
                    where + "a fast program for pass " + std::to_string(fast.pass) + ", not declared before";
                return false;
            }
            if (pass->blend != BlendMode::Alpha && pass->blend != BlendMode::Additive &&
                pass->blend != BlendMode::Premultiplied) {
                error = where +
                        "a fast program tests no alpha: only a pass of the alpha, add or premultiplied blend "
                        "takes one";
                return false;
            }
            // Several fast programs may name the same pass; the order of lines is kept because it
            // decides which is tried first.
            out.fast.push_back(fast);
        } else {
            error = where + "unknown keyword '" + keyword + "'";
            return false;
        }
    }
    // Catches an empty or comment-only text, which gets through the loop without an error. No
    // single line is at fault, so the message has no line number.
    if (out.passes.empty()) {
        error = "the effect has no pass";
        return false;
    }
    return true;
}

bool ReadEffectFile(const std::string& folder, const std::string& file, std::string& out) {
    // Binary mode keeps the bytes as stored. Carriage returns from Windows line ends do no harm in
    // effect.txt, as the word reads treat them as white space.
    std::ifstream in(folder + "/" + file, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool LoadEffectDescription(const std::string& folder, EffectDescription& out, std::string& error) {
    std::string text;
    if (!ReadEffectFile(folder, "effect.txt", text)) {
        error = "cannot read " + folder + "/effect.txt";
        return false;
    }
    return ParseEffectDescription(text, out, error);
}

}  // namespace platform
