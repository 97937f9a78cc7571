#pragma once
// Plays every sound of the game: one audio source per clip, each on a child object named after its
// clip, effects at the profile's sound volume and the music at its music volume. Made once at boot,
// it survives every scene change. It also counts down the ten minutes after which the hall offers
// free tickets.
#include <array>
#include <functional>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/foundation/AudioName.h"

class AudioController final : public vt::Behaviour {
public:
    static inline AudioController* instance = nullptr;

    static constexpr float kFreeTicketSeconds = 600.0f;
    static constexpr float kMusicPitchMin = 0.8f;
    static constexpr float kMusicPitchMax = 1.2f;
    // A floor broken n in a row sounds at pitch 1 + 0.3 n, never above 4.
    static constexpr float kBrokeFloorPitchStep = 0.3f;
    static constexpr float kBrokeFloorPitchMax = 4.0f;

    // Set by controllers of other scenes while they live, cleared when they die:
    // the hall's ShowGift, while the hall is open;
    static inline std::function<void()> hallShowGift;
    // the helix round's count of floors broken in a row, while a helix round controller exists.
    static inline std::function<int()> helixFloorsBrokenInARow;

    // The free-ticket countdown: running, and seconds left.
    bool flagBeginDaoJiShi = false;
    float timeTotal = 0.0f;

    // At the sound volume, from the start. `bg` is not an effect; `TicketCountChange` is not
    // restarted while it plays; `helixBrokeFloor` first takes its pitch from the helix round.
    void playClip(AudioName name);
    // `bg`, `Equip` and `TicketGift` are never stopped this way.
    void stopClip(AudioName name);
    // Every effect but `Error`, `Equip` and `StayOnLineGift`; the music plays on.
    void stopAllClip();

    // A new random pitch; started at the music volume unless it already plays.
    void musicPlay();
    void musicStop();
    void musicMuteTrue();
    void musicMuteFalse();
    void UpdateMusicVolume();

    // The next free tickets in ten minutes.
    void resetDaoJiShi();

    // The source of a clip (nullptr only when the controller was built without it).
    vt::AudioSource* source(AudioName name) const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    std::array<vt::Ref<vt::AudioSource>, kAudioNameCount> sources_{};
};
