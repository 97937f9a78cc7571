#pragma once
// The hall's smaller windows: the rate dialog over its dark backdrop, the loading window with its bar,
// the input mask, the falling snow and the notice before an advert.
namespace vt {
class GameObject;
}

class HallOverlays {
public:
    static constexpr int kSnowFlakes = 42;

    static void buildSnow(vt::GameObject* ui);
    static void buildRateDialoge(vt::GameObject* ui);
    static void buildLoading(vt::GameObject* ui);
    static void buildMaskAndAdNotice(vt::GameObject* ui);
};
