#pragma once
// What a mode scene's screen (lane, bridge, helix) offers the native host's answers. The screen
// registers itself with NativeCallbackTargets while it lives.
class ModeScreenCallbacks {
public:
    virtual ~ModeScreenCallbacks() = default;

    // A rewarded video asked for round `round` (AdvertRequests::newRound) was watched, and what it
    // pays is stored already: a screen still showing that round shows it (the doubled count; the
    // bridge screen's free continue or hint, Dialoge_FreeBtnClickCallBack). Any other round: nothing.
    virtual void DoubleBtnClickCallBack(long long round) = 0;
    // The host said whether a rewarded video is ready (GameDate::whetherAdsCacheReady).
    virtual void CacheVedioAdsReady() = 0;
    // Remove Ads was bought; `whetherBuyRemoveAds` says the screen started that purchase.
    virtual bool whetherBuyRemoveAds() const = 0;
    virtual void RemoveAdsBtnClickCallBack() = 0;
};
