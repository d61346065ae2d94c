/*
 * Installs a factory for the audio backend and the function that opens links.
 */
#include "app/windowed/WindowServices.hpp"

#include <memory>
#include <string>

#include "engine/audio/AudioSource.hpp"  // AudioSystem.hpp needs it complete
#include "engine/audio/AudioSystem.hpp"
#include "engine/audio/MixerAudioBackend.hpp"
#include "engine/audio/SilentAudioBackend.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/Application.hpp"
#include "engine/platform/SdlUrlOpener.hpp"

namespace homeday {

void UseWindowServices() {
  // A desktop without a sound device still runs the game, silently.
  engine::AudioSystem::UseBackend([]() -> std::unique_ptr<engine::AudioBackend> {
    // Only AudioDeviceError falls back to silence; other exceptions leave the factory. The two
    // returns differ in type, so the lambda has to name the base pointer as its return type.
    try {
      return std::make_unique<engine::MixerAudioBackend>();
    } catch (const engine::AudioDeviceError& e) {
      engine::Log::Warning(std::string("no sound device, playing silently: ") + e.what());
      return std::make_unique<engine::SilentAudioBackend>();
    }
  });
  engine::Application::SetUrlOpener(engine::OpenUrlWithSdl);
}

}  // namespace homeday
