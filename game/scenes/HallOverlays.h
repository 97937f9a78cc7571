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
    // The rate dialog of the whole game. With `container` its card stands in a child "Container" of
    // the window, for a screen that slides the card in.
    static void buildRateDialoge(vt::GameObject* ui, bool container = false);
    // The loading window (the mode screens show the same one); returns it, hidden.
    static vt::GameObject* buildLoading(vt::GameObject* ui);
    static void buildMaskAndAdNotice(vt::GameObject* ui);
};
