#pragma once
// A clean profile for each test: an empty in-memory settings store, the profile back at its
// fresh-install values, a desktop platform and the build's assets.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "game/foundation/GameDate.h"
#include "game/native/AdvertRequests.h"

namespace vt::testing {

class ProfileFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Prefs::close();
        Prefs::DeleteAll();
        GameDate::resetToDefaults();
        AdvertRequests::reset();
        Application::setPlatform(RuntimePlatform::LinuxDesktop);
        Resources::setAssetsDir(VANTREL_ASSETS);
        errorsBefore_ = Log::errors().size();
    }
    void TearDown() override {
        Prefs::close();
        Application::setPlatform(RuntimePlatform::LinuxDesktop);
        Log::setDebugEnabled(true);
    }
    // Error lines logged since the test began.
    std::size_t newErrors() const { return Log::errors().size() - errorsBefore_; }
    std::string lastError() const { return Log::errors().empty() ? std::string() : Log::errors().back(); }

private:
    std::size_t errorsBefore_ = 0;
};

}  // namespace vt::testing
