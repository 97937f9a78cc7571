#pragma once
// What the hall offers the native host's answers: the windows a watched advert or a store grant
// updates. The hall registers itself with NativeCallbackTargets while it lives.
class HallCallbacks {
public:
    virtual ~HallCallbacks() = default;

    // A watched rewarded advert, already stored: counted toward ball skin or scene skin `index` (or
    // ball package `package`), `unlocked` when it opened it, or paid as lottery tickets. A window
    // that shows that item (or the totals) redraws; one showing another item stays as it is.
    virtual void BuyDialoge_WatchAdsBtnClickCallBack(bool scene, int index, bool unlocked) = 0;
    virtual void BallPackage_WatchAdsBtnClickCallBack(int package, bool unlocked) = 0;
    virtual void BuyLottery_WatchAdsBtnClickCallBack() = 0;

    // Store grants: the windows that started them are brought up to date.
    virtual void BuyLottery_BuyNormalBtnClickCallBack() = 0;
    virtual void RefreshShopBall() = 0;
    virtual void RefreshShopScene() = 0;
    virtual void BallPackage_BuySuccess() = 0;
    virtual void BuyDialoge_BuyScenePackageCallBack() = 0;
    // A purchase of that kind was started from the hall's window and is awaited.
    virtual bool whetherBuyScene() const = 0;
    virtual bool whetherUnlockBallPackage() const = 0;
    virtual bool whetherBuyLottery() const = 0;
};
