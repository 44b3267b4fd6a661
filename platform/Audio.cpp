#include "platform/Audio.h"

namespace platform {

// The active instance, which Channel operations go to.
namespace {
Audio* gActiveAudio = nullptr;
}

Audio::Audio() {
    gActiveAudio = this;
}
Audio::~Audio() {
    if (gActiveAudio == this) gActiveAudio = nullptr;
}
Audio* Audio::Active() {
    return gActiveAudio;
}

bool Channel::IsPlaying() const {
    return Audio::Active() && Audio::Active()->IsPlaying(*this);
}
void Channel::Stop() const {
    if (Audio* a = Audio::Active()) a->Stop(*this);
}
void Channel::SetVolume(float volume) const {
    if (Audio* a = Audio::Active()) a->SetVolume(*this, volume);
}
void Channel::SetPan(float pan) const {
    if (Audio* a = Audio::Active()) a->SetPan(*this, pan);
}
void Channel::SetPaused(bool paused) const {
    if (Audio* a = Audio::Active()) a->SetPaused(*this, paused);
}
bool Channel::GetPaused() const {
    return Audio::Active() && Audio::Active()->GetPaused(*this);
}
float Channel::GetVolume() const {
    return Audio::Active() ? Audio::Active()->GetVolume(*this) : 0.0f;
}
float Channel::GetPan() const {
    return Audio::Active() ? Audio::Active()->GetPan(*this) : 0.0f;
}

}  // namespace platform
