#pragma once
// The 2D screen over the helix tower ("Scene_Helix"): the current and next level, the descent
// progress bar, the total score and its pop, the drifting fog, the gift and its progress, the pause
// window with the helix settings, the rate dialog, the game-over and pass-level windows with their
// rewards, counts, doubling and ad removal, and the way back to the hall. Widgets are found by name
// below the screen's object when it is created; the round controller resets it at every round start
// and starts its round-end sequence.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "game/helix/HelixScreen.h"
#include "game/screens/InGameScreen.h"

namespace vt {
class Animation;
class Camera;
class GameObject;
class UIButton;
class UILabel;
class UIPanel;
class UISlider;
class UISprite;
class UITexture;
}  // namespace vt

class Helix_UIManager final : public InGameScreen, public HelixScreen {
public:
    Helix_UIManager() : InGameScreen("Helix_UIManager", InGameWindowPattern::kHelix) {}

    static inline Helix_UIManager* instance = nullptr;

    // ---- tuning ----
    // Below this floor a game over shows an advert only by chance.
    static constexpr int kEarlyFloor = 10;

    // ---- window state ----
    int _cacheCurrentTotalScore = 0;
    float fogStartUVValue = 0.0f;

    // ---- widgets (found by name) ----
    vt::Ref<vt::GameObject> passLevelEffect;
    vt::Ref<vt::Camera> _uiCam;

    vt::Ref<vt::UIButton> InGame_PauseBtn, InGame_SaveDataBtn, InGame_PassLevelBtn;
    vt::Ref<vt::GameObject> InGame_PauseBtnEffect, InGame_SaveDataBtnEffect, InGame_PassLevelBtnEffect;
    vt::Ref<vt::Animation> InGame_TotalScoreEffect;
    vt::Ref<vt::UILabel> InGame_CurrentLevel, InGame_NextLevel, InGame_TotalScore, InGame_TotaoScoreEffectInfo;
    vt::Ref<vt::UISprite> InGame_Progress;
    vt::Ref<vt::UITexture> InGame_FogMove;

    // The game-over and pass-level windows: the shared make-up only.
    using RoundEndWindow = RoundEndWidgets;
    RoundEndWindow GameOver_, PassLevel_;

    // ---- called by the round controller ----
    vt::Camera* GetUICam() override;
    void Reset() override;
    void RefreshLevelInfo();
    void ShowGameOver() override;
    void ShowPassLevelEffect() override;
    void ShowPassLevel() override;

    // ---- called by the host's answers ----
    void DoubleBtnClickCallBack(long long round) override;

    // ---- round end ----
    // The progress bar's fill with the ball over floor `loft` (1-based) of a tower of `count` floors.
    static float ProgressFill(int loft, int count);

    // ---- handlers of the buttons (each through the press pattern) ----
    void PauseBtnClick();
    void Pause_SensitivityChange(float value) override;
    // Development buttons (hidden in the game as shipped).
    void SaveData();
    void PassLevelTest();

    // The floor the ball had reached when the round ended.
    int roundEndFloor() const { return endFloor_; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    vt::UIButton* PauseButton() const override;
    void bindWidgets();
    void bindButtons();
    void JudgePauseWindow() override;
    void PauseRound() override;
    void ReturnSpawnedObjects() override;
    RoundEndWidgets roundEndWidgets(bool passLevel) const override { return passLevel ? PassLevel_ : GameOver_; }
    void RecordRoundEnd() override;
    void FillRoundEndResults(const RoundEndWidgets& w, bool passLevel) override;
    bool interstitialDue() const override;
    bool hasNextLevel() const override;
    void RetryRound() override;
    void NextLevel() override;

    int levelPlayed_ = 1;
    int endFloor_ = 1;
};
