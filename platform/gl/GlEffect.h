// The effect on OpenGL: one shader program per pass of Data/Shaders/effect.txt,
// parameters kept on the CPU side and sent to a program only when they changed
// since that program last drew. Made by GlDevice::CreateEffect.
#pragma once

#include <epoxy/gl.h>

#include <vector>

#include "platform/Effect.h"
#include "platform/EffectDescription.h"

namespace platform {

class GlDevice;

class GlEffect : public Effect {
public:
    GlEffect(GlDevice& device, EffectDescription description);
    ~GlEffect() override;

    // Compiles and links every pass; false with the shader log.
    bool Build(const std::string& folder, std::string& error);

    int GetParameterByName(const char* name) const override { return description.FindParameter(name); }
    void SetMatrix(int parameter, const Matrix& matrix) override;
    void SetVector(int parameter, const float value[4]) override;
    void SetFloat(int parameter, float value) override;
    void SetInt(int parameter, int value) override;
    void SetTexture(int parameter, TextureId texture) override;
    bool FindValidTechnique() override { return !programs.empty(); }
    bool HasPass(int pass) const override { return description.FindPass(pass) != nullptr; }
    void Begin() override {}
    void End() override;
    void BeginPass(int pass) override;
    void EndPass() override;
    void CommitChanges() override {}

    // Sends what changed to the running pass's program and binds its textures.
    // False when no pass runs (the draw is skipped). The program is the pass's
    // own, or the first of its fast programs whose needs the values hold.
    bool Flush();

    // Whether draws may go through the passes' fast programs (on by default;
    // the tests compare both ways), and how many have since the effect was made.
    void SetFastPrograms(bool on) override { fastOn = on; }
    bool SaveValues(std::vector<uint8_t>& out) const override;
    void RestoreValues(const std::vector<uint8_t>& saved) override;
    int FastDraws() const { return fastDraws; }

private:
    struct Value {
        float data[16] = {};
        int integer = 0;
        TextureId texture = 0;
        uint32_t version = 0;
    };
    struct Program {
        int pass = 0;
        GLuint name = 0;
        BlendMode blend = BlendMode::Alpha;
        std::vector<GLint> locations;  // per parameter, -1 when unused
        std::vector<uint32_t> uploaded;
        GLint flipLocation = -1, pixelLocation = -1, alphaLocation = -1;
        uint32_t deviceVersion = 0;
        unsigned needs = 0;        // of a fast program
        std::vector<size_t> fast;  // a pass's fast programs, indices into fastPrograms
    };

    bool Link(const std::string& common, const std::string& folder, const std::string& vertexFile,
              const std::string& fragmentFile, const std::string& what, Program& program, std::string& error);
    bool Holds(unsigned needs) const;
    Program& ProgramFor(Program& pass);
    void Touch(int parameter);
    void ApplyBlend(BlendMode blend);

    GlDevice& device;
    EffectDescription description;
    std::vector<Value> values;
    std::vector<Program> programs;
    std::vector<Program> fastPrograms;
    Program* current = nullptr;  // the running pass's own program
    GLuint bound = 0;            // the program in use
    int tintParameter = -1, opacityParameter = -1, outlineParameter = -1, ambientParameter = -1;
    bool fastOn = true;
    int fastDraws = 0;
};

}  // namespace platform
