#pragma once
// What a mode scene's screen (lane, bridge, helix) offers the native host's answers. The screen
// registers itself with NativeCallbackTargets while it lives.
class ModeScreenCallbacks {
public:
    virtual ~ModeScreenCallbacks() = default;

    // The rewarded video this screen asked for was watched: double the round's reward (the bridge
    // screen answers with its free revive, Dialoge_FreeBtnClickCallBack).
    virtual void DoubleBtnClickCallBack() = 0;
    // The host said whether a rewarded video is ready (GameDate::whetherAdsCacheReady).
    virtual void CacheVedioAdsReady() = 0;
    // Remove Ads was bought; `whetherBuyRemoveAds` says the screen started that purchase.
    virtual bool whetherBuyRemoveAds() const = 0;
    virtual void RemoveAdsBtnClickCallBack() = 0;
};
