/*
 * Runs an effect as a set of linked GL programs, one for each pass plus optional fast variants,
 * all fed from one shared list of parameter values. Build links the programs once; after that the
 * setters only store a value and raise its version, without touching GL. BeginPass selects a pass
 * and its blending, and Flush then picks the program for a draw and uploads what that program has
 * not yet received. Uniforms belong to a program, so each one keeps its own record of the versions
 * it was sent. Flush refuses to work outside a pass.
 */
#include "platform/gl/GlEffect.h"

#include <cstring>

#include "platform/gl/GlDevice.h"

namespace platform {

namespace {

// The position in this list is the attribute location that Link binds, so reordering it moves the
// shader inputs. Its length must match the loop count there.
constexpr const char* kAttributeNames[] = {"a_position", "a_uv", "a_uv1", "a_uv2", "a_uv3"};

// Returns 0 on failure, with the shader already deleted and the log in error, so a caller only has
// to delete a nonzero result.
GLuint Compile(GLenum kind, const std::string& source, const std::string& file, std::string& error) {
    GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log - 1, nullptr, log);
        error = file + ": " + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

// values runs parallel to description.parameters: one index serves both, and also each program's
// locations and uploaded lists. The four indices looked up here are the values that Holds tests.
GlEffect::GlEffect(GlDevice& d, EffectDescription desc) : device(d), description(std::move(desc)) {
    values.resize(description.parameters.size());
    tintParameter = description.FindParameter("light1_color");
    opacityParameter = description.FindParameter("opacity");
    outlineParameter = description.FindParameter("outline");
    ambientParameter = description.FindParameter("lightamb_color");
}

GlEffect::~GlEffect() {
    // The device holds a plain pointer to the active effect, which would dangle after this.
    if (device.ActiveEffect() == this) device.SetActiveEffect(nullptr);
    // GL puts off deleting a program that is still in use, so it is unbound first.
    glUseProgram(0);
    for (Program& p : programs) glDeleteProgram(p.name);
    for (Program& p : fastPrograms) glDeleteProgram(p.name);
}

// Puts the common text in front of both stages, after a define that lets it tell them apart. On
// success the new program is left in use; on failure program.name is not left naming a deleted
// program.
bool GlEffect::Link(const std::string& common, const std::string& folder, const std::string& vertexFile,
                    const std::string& fragmentFile, const std::string& what, Program& program,
                    std::string& error) {
    std::string vertexText, fragmentText;
    if (!ReadEffectFile(folder, vertexFile, vertexText) ||
        !ReadEffectFile(folder, fragmentFile, fragmentText)) {
        error = what + ": cannot read its shaders";
        return false;
    }
    // GLSL wants the version directive ahead of everything else, so it precedes the stage define
    // and the common text.
    const std::string head = "#version 330 core\n";
    GLuint vs = Compile(GL_VERTEX_SHADER, head + "#define VERTEX_SHADER 1\n" + common + vertexText,
                        vertexFile, error);
    if (!vs) return false;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, head + "#define FRAGMENT_SHADER 1\n" + common + fragmentText,
                        fragmentFile, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    program.name = glCreateProgram();
    glAttachShader(program.name, vs);
    glAttachShader(program.name, fs);
    // Attribute and output locations take effect only at the next link, so they must be bound
    // before glLinkProgram.
    for (GLuint a = 0; a < 5; ++a) glBindAttribLocation(program.name, a, kAttributeNames[a]);
    glBindFragDataLocation(program.name, 0, "o_colour");
    glLinkProgram(program.name);
    // An attached shader is only marked here and goes away with its program, so this is right
    // whether or not the link worked.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program.name, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(program.name, sizeof log - 1, nullptr, log);
        error = what + ": " + log;
        glDeleteProgram(program.name);
        program.name = 0;
        return false;
    }
    // glUniform1i writes to the program in use. Sampler units are fixed once here, so Flush only
    // has to bind textures to those units.
    glUseProgram(program.name);
    for (const EffectParameterDesc& param : description.parameters) {
        const GLint location = glGetUniformLocation(program.name, param.name.c_str());
        // A location of -1, for a parameter this program does not use, is stored too; leaving it
        // out would shift the later indices.
        program.locations.push_back(location);
        if (param.type == ParameterType::Texture && location >= 0) glUniform1i(location, param.unit);
    }
    program.uploaded.assign(description.parameters.size(), 0);
    program.flipLocation = glGetUniformLocation(program.name, "u_targetFlip");
    program.pixelLocation = glGetUniformLocation(program.name, "u_pixelSize");
    program.alphaLocation = glGetUniformLocation(program.name, "u_alphaRef");
    return true;
}

// Passes are linked before the fast programs because each fast one is attached to the passes with
// its number. After a failure, programs already linked stay in the lists and the destructor
// deletes them.
bool GlEffect::Build(const std::string& folder, std::string& error) {
    std::string common;
    if (!ReadEffectFile(folder, "common.glsl", common)) {
        error = "cannot read " + folder + "/common.glsl";
        return false;
    }
    for (const EffectPassDesc& pass : description.passes) {
        Program program;
        program.pass = pass.number;
        program.blend = pass.blend;
        if (!Link(common, folder, pass.vertexShader, pass.fragmentShader,
                  "pass " + std::to_string(pass.number), program, error))
            return false;
        programs.push_back(std::move(program));
    }
    for (const EffectFastDesc& fast : description.fast) {
        Program program;
        program.pass = fast.pass;
        program.needs = fast.needs;
        if (!Link(common, folder, fast.vertexShader, fast.fragmentShader,
                  "the fast program of pass " + std::to_string(fast.pass), program, error))
            return false;
        for (Program& p : programs)
            if (p.pass == fast.pass) {
                program.blend = p.blend;
                // The size before the push_back below is the index this program is about to get.
                // An index stays good when the vector grows, where a pointer would not.
                p.fast.push_back(fastPrograms.size());
            }
        fastPrograms.push_back(std::move(program));
    }
    glUseProgram(0);
    bound = 0;
    return true;
}

// Every bit set in needs must hold, so a mask of 0 always passes. A missing or never set parameter
// fails its condition, which falls back to the ordinary program.
bool GlEffect::Holds(unsigned needs) const {
    auto value = [&](int parameter) -> const Value* {
        return parameter >= 0 ? &values[static_cast<size_t>(parameter)] : nullptr;
    };
    if (needs & kFastWhite) {
        const Value* tint = value(tintParameter);
        const Value* opacity = value(opacityParameter);
        // A value never set is whatever the shader starts from: not known to be white.
        if (!tint || !opacity || !tint->version || !opacity->version) return false;
        for (int i = 0; i < 4; ++i)
            if (tint->data[i] != 1.0f) return false;
        if (opacity->data[0] != 1.0f) return false;
    }
    if (needs & kFastOutline) {
        const Value* outline = value(outlineParameter);
        if (!outline || !outline->version || outline->integer != 1) return false;
    }
    if (needs & kFastBright) {
        const Value* ambient = value(ambientParameter);
        if (!ambient || !ambient->version) return false;
        // Only the first three components count: 1.0, 1.2, 1.0 passes and 1.0, 0.99, 1.0 does not.
        // The negated form also turns down NaN.
        for (int i = 0; i < 3; ++i)
            if (!(ambient->data[i] >= 1.0f)) return false;
    }
    return true;
}

// The first fast program whose needs hold wins, in the order of the description, so a stricter one
// must be listed before a looser one.
GlEffect::Program& GlEffect::ProgramFor(Program& pass) {
    if (fastOn)
        for (size_t index : pass.fast)
            if (Holds(fastPrograms[index].needs)) return fastPrograms[index];
    return pass;
}

// Does no range check; callers pass an index already known to be valid.
void GlEffect::Touch(int parameter) {
    Value& v = values[static_cast<size_t>(parameter)];
    ++v.version;
    // A version of 0 means "never sent"; skip it on wrap-around.
    if (v.version == 0) v.version = 1;
}

namespace {
bool Valid(int parameter, size_t count) {
    return parameter >= 0 && static_cast<size_t>(parameter) < count;
}
}  // namespace

void GlEffect::SetMatrix(int parameter, const Matrix& matrix) {
    if (!Valid(parameter, values.size())) return;
    std::memcpy(values[static_cast<size_t>(parameter)].data, &matrix.m[0][0], sizeof(float) * 16);
    Touch(parameter);
}

// Replaces the first four floats only; the rest of data keeps its old contents.
void GlEffect::SetVector(int parameter, const float value[4]) {
    if (!Valid(parameter, values.size())) return;
    std::memcpy(values[static_cast<size_t>(parameter)].data, value, sizeof(float) * 4);
    Touch(parameter);
}

// The version rises even when the value is unchanged, so setting it again costs another upload.
void GlEffect::SetFloat(int parameter, float value) {
    if (!Valid(parameter, values.size())) return;
    values[static_cast<size_t>(parameter)].data[0] = value;
    Touch(parameter);
}

void GlEffect::SetInt(int parameter, int value) {
    if (!Valid(parameter, values.size())) return;
    values[static_cast<size_t>(parameter)].integer = value;
    Touch(parameter);
}

// Flush binds textures without looking at their version.
void GlEffect::SetTexture(int parameter, TextureId texture) {
    if (!Valid(parameter, values.size())) return;
    values[static_cast<size_t>(parameter)].texture = texture;
    Touch(parameter);
}

namespace {
// A value as it is kept: the floats, the integer and the texture.
constexpr size_t kValueBytes = sizeof(float) * 16 + sizeof(int) + sizeof(TextureId);
}  // namespace

// Packs each value into kValueBytes without padding, in the order floats, integer, texture.
// Versions are left out, so RestoreValues has to give changed values new ones.
bool GlEffect::SaveValues(std::vector<uint8_t>& out) const {
    out.resize(values.size() * kValueBytes);
    uint8_t* at = out.data();
    for (const Value& v : values) {
        std::memcpy(at, v.data, sizeof v.data);
        std::memcpy(at + sizeof v.data, &v.integer, sizeof v.integer);
        std::memcpy(at + sizeof v.data + sizeof v.integer, &v.texture, sizeof v.texture);
        at += kValueBytes;
    }
    return true;
}

void GlEffect::RestoreValues(const std::vector<uint8_t>& saved) {
    // A block of another size, such as one from an effect with a different parameter count, is
    // ignored whole.
    if (saved.size() != values.size() * kValueBytes) return;
    const uint8_t* at = saved.data();
    for (size_t i = 0; i < values.size(); ++i, at += kValueBytes) {
        Value& v = values[i];
        // Only a value that differs is sent again.
        if (std::memcmp(at, v.data, sizeof v.data) == 0 &&
            std::memcmp(at + sizeof v.data, &v.integer, sizeof v.integer) == 0 &&
            std::memcmp(at + sizeof v.data + sizeof v.integer, &v.texture, sizeof v.texture) == 0)
            continue;
        std::memcpy(v.data, at, sizeof v.data);
        std::memcpy(&v.integer, at + sizeof v.data, sizeof v.integer);
        std::memcpy(&v.texture, at + sizeof v.data + sizeof v.integer, sizeof v.texture);
        // A new version is needed, not the old one: if a value saved at version 3 was changed and
        // drawn at 4, restoring makes it 5, and the program that holds 4 uploads it again.
        Touch(static_cast<int>(i));
    }
}

void GlEffect::ApplyBlend(BlendMode blend) {
    // Returns before the separate alpha step, which therefore has no effect on opaque passes.
    if (blend == BlendMode::Opaque) {
        glDisable(GL_BLEND);
        return;
    }
    glEnable(GL_BLEND);
    switch (blend) {
        case BlendMode::Alpha:
            glBlendEquationSeparate(GL_FUNC_ADD, GL_FUNC_ADD);
            // Alpha accumulates as coverage: 0.5 drawn over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Additive:
            glBlendEquationSeparate(GL_FUNC_ADD, GL_FUNC_ADD);
            // The zero and one factors leave the target's alpha as it was.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            break;
        case BlendMode::Multiply:
            glBlendEquationSeparate(GL_FUNC_ADD, GL_FUNC_ADD);
            glBlendFuncSeparate(GL_DST_COLOR, GL_ZERO, GL_ZERO, GL_ONE);
            break;
        case BlendMode::AlphaMax:
            glBlendEquationSeparate(GL_FUNC_ADD, GL_MAX);
            // GL_MAX ignores the factors, so the larger alpha stays: 0.3 over 0.6 leaves 0.6.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE);
            break;
        case BlendMode::AdditiveMax:
            glBlendEquationSeparate(GL_FUNC_ADD, GL_MAX);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ONE, GL_ONE);
            break;
        case BlendMode::Premultiplied:
            glBlendEquationSeparate(GL_FUNC_ADD, GL_FUNC_ADD);
            // The source colour already carries its alpha and is added unscaled: 0.25 at alpha 0.5
            // over 1.0 gives 0.25 + 0.5 = 0.75.
            glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Opaque:
            break;
    }
    if (device.SeparateAlphaBlend()) {
        // The separate calls set colour and alpha together, so the colour half just chosen is read
        // back and passed in again while alpha becomes a plain sum.
        GLint srcRgb = GL_ONE, dstRgb = GL_ZERO, eqRgb = GL_FUNC_ADD;
        glGetIntegerv(GL_BLEND_SRC_RGB, &srcRgb);
        glGetIntegerv(GL_BLEND_DST_RGB, &dstRgb);
        glGetIntegerv(GL_BLEND_EQUATION_RGB, &eqRgb);
        glBlendEquationSeparate(static_cast<GLenum>(eqRgb), GL_FUNC_ADD);
        glBlendFuncSeparate(static_cast<GLenum>(srcRgb), static_cast<GLenum>(dstRgb), GL_ONE, GL_ONE);
    }
}

void GlEffect::End() {
    EndPass();
}

// An unknown number leaves no current pass, so Flush returns false until a valid one begins. If
// two passes share a number, the last one is taken.
void GlEffect::BeginPass(int pass) {
    current = nullptr;
    for (Program& p : programs)
        if (p.pass == pass) current = &p;
    device.SetActiveEffect(this);
    if (!current) return;
    // Bound without comparing against bound, which records only this effect's own calls; another
    // effect may have put its program in use since.
    glUseProgram(current->name);
    bound = current->name;
    ApplyBlend(current->blend);
}

void GlEffect::EndPass() {
    // The program stays bound: unbinding it would have the driver take up
    // every shader and constant again when the next pass binds its own. No
    // draw goes through while no pass runs.
    current = nullptr;
}

bool GlEffect::Flush() {
    if (!current) return false;
    // Chosen again for each draw, since a value set within the pass can make a fast program fit or
    // stop fitting.
    Program& p = ProgramFor(*current);
    if (p.name != bound) {
        glUseProgram(p.name);
        bound = p.name;
    }
    if (&p != current) ++fastDraws;
    // Each program compares for itself, so after a target change every one catches up at its own
    // next draw.
    if (p.deviceVersion != device.StateVersion()) {
        p.deviceVersion = device.StateVersion();
        if (p.flipLocation >= 0) glUniform1f(p.flipLocation, device.TargetFlip());
        if (p.pixelLocation >= 0) {
            float x, y;
            device.PixelSize(x, y);
            glUniform2f(p.pixelLocation, x, y);
        }
        if (p.alphaLocation >= 0) glUniform1f(p.alphaLocation, device.AlphaReference());
    }
    for (size_t i = 0; i < values.size(); ++i) {
        const GLint location = p.locations[i];
        if (location < 0) continue;
        const EffectParameterDesc& desc = description.parameters[i];
        const Value& v = values[i];
        if (desc.type == ParameterType::Texture) {
            // Bound every draw: the unit may have been taken by a render target since.
            device.BindTexture(desc.unit, v.texture);
            continue;
        }
        // With a value at version 7, a program that last got 7 skips it and one that got 6 uploads
        // it. A value never set stays at 0 and leaves the shader's initial value alone.
        if (p.uploaded[i] == v.version) continue;
        p.uploaded[i] = v.version;
        switch (desc.type) {
            case ParameterType::Matrix:
                // Row-vector matrices read column by column are their transposes,
                // so the shaders multiply as matrix * column vector.
                glUniformMatrix4fv(location, 1, GL_FALSE, v.data);
                break;
            case ParameterType::Vector:
                glUniform4fv(location, 1, v.data);
                break;
            case ParameterType::Float:
                glUniform1f(location, v.data[0]);
                break;
            case ParameterType::Int:
                glUniform1i(location, v.integer);
                break;
            case ParameterType::Texture:
                break;
        }
    }
    return true;
}

}  // namespace platform
