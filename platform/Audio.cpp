#include "platform/Audio.h"

#include <vector>

namespace platform {

// Every live instance, newest last; Channel operations go to the newest, so a
// tool's own mixer made and dropped during play hands the channels back.
namespace {
std::vector<Audio*>& LiveAudio() {
    static std::vector<Audio*> live;
    return live;
}
}  // namespace

Audio::Audio() {
    LiveAudio().push_back(this);
}
Audio::~Audio() {
    std::erase(LiveAudio(), this);
}
Audio* Audio::Active() {
    return LiveAudio().empty() ? nullptr : LiveAudio().back();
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
