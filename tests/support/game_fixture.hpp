#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "game/game.hpp"
#include "navigation/panel_manager.hpp"
#include "state/game_data_manager.hpp"

namespace terminus::testing {

// A started game on the shipped content and a fresh data folder named after the test, with its sounds
// recorded.
struct GameFixture : ::testing::Test {
    std::filesystem::path dir;
    PosixFileSystem files;
    RecordingLog log;
    Random random;
    AudioRecorder audio;
    Services services;
    std::unique_ptr<Game> game;

    GameFixture() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = std::filesystem::temp_directory_path() /
              ("terminus-" + std::string(info->test_suite_name()) + "-" + info->name());
        std::filesystem::remove_all(dir);
        services.files = &files;
        services.log = &log;
        services.random = &random;
        services.dataDirectory = dir.string();
        services.makeAudioOutput = [this](const std::string& prefix) {
            return std::make_unique<RecordingAudioOutput>(audio, prefix);
        };
        boot();
    }
    ~GameFixture() override {
        game.reset();
        std::filesystem::remove_all(dir);
    }
    // The app started again on the same data folder, as after a kill.
    void boot() {
        game.reset();
        game = std::make_unique<Game>(services);
        for (const auto& e : game->errors()) ADD_FAILURE() << e;
        game->start();
        audio.take(); // what the start-up played is not the test's
    }
    PanelManager& pm() { return game->panels(); }
    GameData& data() { return *game->store().data; }
    Sequencer& sequencer() { return game->engine().sequencer(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) game->frame(1.0f / 60);
    }
};

} // namespace terminus::testing
