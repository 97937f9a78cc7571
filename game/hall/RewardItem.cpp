#include "game/hall/RewardItem.h"

#include <charconv>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Animation.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UISprite.h"
#include "game/data/PrototypeManagerCenter.h"
#include "game/foundation/AudioController.h"
#include "game/foundation/GameDate.h"
#include "game/foundation/MyMathTools.h"
#include "game/hall/MainSceneUIController.h"

namespace {
constexpr std::string_view kNamePrefix = "Reward_";

// Null while the tables are not loaded; callers then fall back to the first level and to 0
// tickets.
const P_LanguageInfoData* rowOf(int index) {
    const PrototypeManagerCenter* tables = PrototypeManagerCenter::instance;
    if (!tables || !tables->_pLanguageInfoManager) return nullptr;
    return tables->_pLanguageInfoManager->GetItemByKey(index);
}
}  // namespace

void RewardItem::Awake() { takeIndex(); }

void RewardItem::takeIndex() {
    // The index is the number in the name minus 1: the key of the box's info-table row.
    const std::string& name = gameObject().name();
    // A name without the prefix leaves an empty range, so the parse fails as it does for "Reward_"
    // alone. Trailing characters fail too: "Reward_12" gives index 11, "Reward_12a" is refused.
    int number = 0;
    const bool named = name.starts_with(kNamePrefix);
    const char* digits = name.data() + (named ? kNamePrefix.size() : name.size());
    const auto [end, error] = std::from_chars(digits, name.data() + name.size(), number);
    if (!named || error != std::errc{} || end != name.data() + name.size() || number < 1 ||
        number > GameDate::lotteryRewardCount) {
        vt::Log::errorf("Level chooser: \"%s\" names no gift box; it stands for box 1", name.c_str());
        number = 1;
    }
    // From 0 to lotteryRewardCount - 1; show() and GetReward() index the taken flags with it
    // unchecked.
    _index = number - 1;
}

// Clamped because the result indexes crazyModeLevelLock directly: 0 and 1 give 0, 5 gives 4.
int RewardItem::levelIndexFor(int levelToActive) {
    if (levelToActive <= 1) return 0;
    if (levelToActive > GameDate::crazyModeLevelCount) {
        vt::Log::errorf("Level chooser: a gift opens at level %d, past the last level %d; it opens at the last",
                        levelToActive, GameDate::crazyModeLevelCount);
        return GameDate::crazyModeLevelCount - 1;
    }
    return levelToActive - 1;
}

int RewardItem::levelIndex() const {
    const P_LanguageInfoData* row = rowOf(_index);
    return row ? levelIndexFor(row->GetLevelToActive()) : 0;
}

int RewardItem::lotteryReward() const {
    const P_LanguageInfoData* row = rowOf(_index);
    return row ? row->GetLotteryReward() : 0;
}

void RewardItem::Init() {
    if (checkOnce) {
        // The chooser may still be hidden (and this box not yet awake) when it is first set up.
        checkOnce = false;
        takeIndex();
        vt::GameObject& self = gameObject();
        _btn = self.getComponent<vt::UIButton>();
        _box = self.getComponent<vt::UIBoxCollider>();
        _self = self.getComponent<vt::UISprite>();
        _animate = self.getComponent<vt::Animation>();
        // Hooked inside the checkOnce block, so reopening the chooser adds no second handler and
        // one press pays once.
        if (_btn) _btn->addOnClick([this] { GetReward(); });
    }
    show();
}

// A box scrolled back into view shakes again if it still can be taken.
void RewardItem::OnEnable() {
    // Before the first Init the widget pointers are still null, so there is nothing to draw.
    if (!checkOnce) show();
}

void RewardItem::show() {
    const bool locked = GameDate::crazyModeLevelLock[static_cast<std::size_t>(levelIndex())];
    const bool taken = GameDate::whetherGetLotteryReward[static_cast<std::size_t>(_index)];
    if (_self) _self->setSpriteName(locked ? "Main_Gift_Disable" : "Main_Gift_Normal");
    if (_btn) {
        _btn->setNormalSprite(locked ? "Main_Gift_Disable" : "Main_Gift_Normal");
        _btn->setPressedSprite(locked ? "Main_Gift_Disable" : "Main_Gift_Normal");
    }
    const bool pressable = !locked && !taken;
    if (_box) _box->setEnabled(pressable);
    if (_animate) {
        if (pressable) {
            // Init and OnEnable can both land here for one opening; a shake already running is
            // left alone.
            if (!_animate->isPlaying(kShakeClip)) _animate->play(kShakeClip);
        } else {
            _animate->stop();
            // Stopping mid-shake would leave the box tilted.
            gameObject().transform().setLocalEulerAngles(vt::Vec3{0.0f});
        }
    }
    // A taken box is shown a little dimmer, so the open ones stand out.
    if (_self) _self->setAlpha(taken && !locked ? 0.55f : 1.0f);
}

void RewardItem::GetReward() {
    if (MainSceneUIController* hall = MainSceneUIController::instance) {
        hall->Press(nullptr, [this] { TakeReward(); }, {.when = InGameWindowPattern::When::Now});
    } else {
        TakeReward();
    }
}

void RewardItem::TakeReward() {
    const auto i = static_cast<std::size_t>(_index);
    if (GameDate::whetherGetLotteryReward[i]) return;
    if (GameDate::crazyModeLevelLock[static_cast<std::size_t>(levelIndex())]) return;
    // The lottery tickets and the collected mark in one transaction: after a kill the gift is either
    // still there to collect or collected and paid, never paid and there again.
    ProfileChange change;
    change.reason = "level gift " + std::to_string(_index);
    change.lottery = lotteryReward();
    change.giftCollected = _index;
    if (!GameDate::saveChange(change)) return;
    if (_box) _box->setEnabled(false);
    if (_animate) _animate->stop();
    gameObject().transform().setLocalEulerAngles(vt::Vec3{0.0f});
    if (_self) _self->setAlpha(0.55f);
    if (MainSceneUIController::instance) {
        MainSceneUIController::instance->LevelChoose_ShowRewardEffect(gameObject().transform().localPosition());
    }
}
