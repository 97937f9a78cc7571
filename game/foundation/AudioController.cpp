/*
 * Finds one audio source per AudioName at Awake and plays, stops and tunes them through source(),
 * whose null result makes a call do nothing. Effects take GameDate::soundValue as they start,
 * while the music has its own methods and GameDate::musicValue. Beside this, Start, Update and
 * resetDaoJiShi run the free-ticket countdown on flagBeginDaoJiShi and timeTotal; its end is saved
 * in the profile.
 */
#include "game/foundation/AudioController.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/foundation/GameDate.h"
#include "game/foundation/GameUtility.h"
#include "game/foundation/MyMathTools.h"
#include "game/foundation/SceneNames.h"

void AudioController::Awake() {
    instance = this;
    // Only a root object is marked here; under a parent, its lifetime follows that parent.
    if (!gameObject().parent()) vt::GameObject::dontDestroyOnLoad(&gameObject());
    for (int i = 0; i < kAudioNameCount; ++i) {
        const std::string_view child = kAudioChildNames[static_cast<std::size_t>(i)];
        vt::AudioSource* s = GameUtility::FindDeepChild<vt::AudioSource>(&gameObject(), child);
        // The view carries no terminator, hence the explicit length. The slot stays null and that
        // clip is silent.
        if (!s) vt::Log::errorf("AudioController: no audio source on a child named \"%.*s\"", static_cast<int>(child.size()), child.data());
        sources_[static_cast<std::size_t>(i)] = s;
    }
}

// Decided here, not when first enabled: the boot makes this controller before it reads the profile,
// and a stored "free tickets waiting" must be seen.
void AudioController::Start() {
    if (!GameDate::canGetFreeTickets) {
        flagBeginDaoJiShi = true;
        timeTotal = kFreeTicketSeconds;
    }
}

void AudioController::Update() {
    if (!flagBeginDaoJiShi) return;
    // Game time: the countdown slows with the time scale.
    if (timeTotal > 0.0f) {
        // The frame that brings timeTotal to 0 or below still returns; the gift follows on the
        // next Update.
        timeTotal -= vt::Time::deltaTime();
        return;
    }
    if (hallShowGift && vt::Engine::current().activeSceneName() == SceneNames::Hall) hallShowGift();
    // Saved whether or not the hall is open, so tickets that fall due in another scene are still
    // waiting later.
    GameDate::saveCanGetFreeTickets(true);
    playClip(AudioName::TicketGift);
    flagBeginDaoJiShi = false;
    timeTotal = 0.0f;
}

void AudioController::OnDestroy() {
    if (instance == this) instance = nullptr;
}

vt::AudioSource* AudioController::source(AudioName name) const {
    const auto index = static_cast<std::size_t>(name);
    return index < sources_.size() ? sources_[index].get() : nullptr;
}

void AudioController::playClip(AudioName name) {
    if (name == AudioName::bg) return;
    vt::AudioSource* s = source(name);
    if (!s) return;
    if (name == AudioName::TicketCountChange && s->isPlaying()) return;
    if (name == AudioName::helixBrokeFloor && helixFloorsBrokenInARow) {
        // Three floors in a row give 1 + 0.3 * 3 = 1.9; ten reach the cap of 4 and longer runs
        // stay there.
        const float pitch = 1.0f + kBrokeFloorPitchStep * static_cast<float>(helixFloorsBrokenInARow());
        s->pitch = std::min(pitch, kBrokeFloorPitchMax);
    }
    s->volume = GameDate::soundValue;
    s->Play();
}

void AudioController::stopClip(AudioName name) {
    if (name == AudioName::bg || name == AudioName::Equip || name == AudioName::TicketGift) return;
    if (vt::AudioSource* s = source(name)) s->Stop();
}

void AudioController::stopAllClip() {
    for (int i = 0; i < kAudioNameCount; ++i) {
        const auto name = static_cast<AudioName>(i);
        if (name == AudioName::bg || name == AudioName::Error || name == AudioName::Equip ||
            name == AudioName::StayOnLineGift) {
            continue;
        }
        if (vt::AudioSource* s = source(name)) s->Stop();
    }
}

void AudioController::musicPlay() {
    vt::AudioSource* music = source(AudioName::bg);
    if (!music) return;
    // The pitch changes even while the music plays; volume and start are left alone in that case.
    music->pitch = MyMathTools::RandomValue(kMusicPitchMin, kMusicPitchMax);
    if (!music->isPlaying()) {
        music->volume = GameDate::musicValue;
        music->Play();
    }
}

void AudioController::musicStop() {
    vt::AudioSource* music = source(AudioName::bg);
    if (music && music->isPlaying()) music->Stop();
}

void AudioController::musicMuteTrue() {
    if (vt::AudioSource* music = source(AudioName::bg)) music->mute = true;
}

void AudioController::musicMuteFalse() {
    if (vt::AudioSource* music = source(AudioName::bg)) music->mute = false;
}

void AudioController::UpdateMusicVolume() {
    if (vt::AudioSource* music = source(AudioName::bg)) music->volume = GameDate::musicValue;
}

void AudioController::resetDaoJiShi() {
    // Also restarts a countdown that is already running, from the full time.
    flagBeginDaoJiShi = true;
    timeTotal = kFreeTicketSeconds;
}
