// The effect all drawing goes through: named parameters (matrices, vectors,
// floats, integers, textures) that keep their values across passes and frames,
// and numbered passes, each a shader program with its blend and cull states.
// Loaded by the device from Data/Shaders/; used by engine/Renderer.* and the quad
// and batch routines.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Device.h"
#include "platform/Matrix.h"

namespace platform {

class Effect {
public:
    virtual ~Effect() = default;

    // The parameter's handle, or -1 when the effect declares no such name.
    virtual int GetParameterByName(const char* name) const = 0;
    // Setters ignore a handle of -1.
    virtual void SetMatrix(int parameter, const Matrix& matrix) = 0;
    virtual void SetVector(int parameter, const float value[4]) = 0;
    virtual void SetFloat(int parameter, float value) = 0;
    virtual void SetInt(int parameter, int value) = 0;
    virtual void SetTexture(int parameter, TextureId texture) = 0;

    // True when the effect has a technique the device can run.
    virtual bool FindValidTechnique() = 0;
    virtual bool HasPass(int pass) const = 0;
    virtual void Begin() = 0;
    virtual void End() = 0;
    // An unknown pass number draws nothing until the next BeginPass.
    virtual void BeginPass(int pass) = 0;
    virtual void EndPass() = 0;
    // Makes the values set since the pass began apply to the next draw.
    virtual void CommitChanges() = 0;
    // Whether draws may go through the passes' fast programs, where the
    // effect has any (on until turned off; a measurement of the passes' own
    // programs turns them off).
    virtual void SetFastPrograms(bool on) { (void)on; }
    // Every parameter's value, copied out and put back as it was (a frame
    // that leaves out a part it drew before puts back what that part left).
    // False from an effect that keeps no such copy.
    virtual bool SaveValues(std::vector<uint8_t>& out) const {
        out.clear();
        return false;
    }
    virtual void RestoreValues(const std::vector<uint8_t>& saved) { (void)saved; }
};

}  // namespace platform
