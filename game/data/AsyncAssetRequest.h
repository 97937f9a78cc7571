#pragma once
// An asset read in the background: the file is read on a worker thread while the frame goes on, and
// the request is done from the frame after the one it was made in (waiting for the read then if it is
// not over yet). So a load always takes exactly one frame, on every machine, and a replay stays exact.
#include <cstdint>
#include <future>
#include <memory>
#include <string>

#include "game/data/Asset.h"

class AsyncAssetRequest {
public:
    // Starts reading the file of `path` in the assets folder.
    explicit AsyncAssetRequest(const std::string& path);

    bool isDone();
    // The loaded asset once done; nothing when the file does not exist, or could not be read (a
    // folder, an unreadable file, a path out of the assets folder: each logged once).
    std::shared_ptr<Asset> asset() const { return asset_; }

private:
    struct Reading {
        std::shared_ptr<Asset> asset;
        std::string error;
    };
    std::string path_;
    std::future<Reading> reading_;
    std::uint64_t startFrame_ = 0;
    bool done_ = false;
    std::shared_ptr<Asset> asset_;
};
