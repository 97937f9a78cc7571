#pragma once
// Which questions to the native host wait for their answer: a purchase asked of the store, a rewarded
// video asked for. A button that would ask the same again is refused while one is open, so a second
// tap never buys twice or plays two videos; a request the host never answers stops counting once its
// time is up, so a silent host never leaves a button refused for good.
//
//     GameDate::internalBuyItem(id);                          // opens a Purchase (on a store host)
//     if (HostRequests::isOpen(HostRequests::Kind::Purchase)) // the press guard refuses the button
//     HostRequests::answered(HostRequests::Kind::Purchase);   // the host's answer closes it
//
// Answers are not matched to requests here: the kind is enough to refuse a button.
#include <array>
#include <cstddef>

class HostRequests {
public:
    enum class Kind { Purchase, Video };
    static constexpr std::size_t kKinds = 2;
    // How long a request is waited for (real seconds): a store's payment sheet takes a while, a
    // video plays for half a minute at most.
    static constexpr std::array<double, kKinds> kTimeoutSeconds{90.0, 45.0};

    static void opened(Kind kind);
    static void answered(Kind kind);
    // Open: asked, unanswered and not yet timed out.
    static bool isOpen(Kind kind);
    // Forgets every request (a fresh profile, a new run in the same process).
    static void clear();

private:
    static inline std::array<double, kKinds> openedAt_{-1.0, -1.0};
};
