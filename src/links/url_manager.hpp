#pragma once

#include <array>
#include <string>

#include "platform/files.hpp"
#include "platform/log.hpp"
#include "platform/services.hpp"

namespace terminus {

// The four pages outside the game that the title's buttons open (zoom buttons 149, 150, 172, 173): two
// articles on the maker's journal, the maker's account on a social network, and an app's listing in the
// app store (Japanese). The addresses are settings, read from a small file at start.
class URLManager {
public:
    static constexpr int kLinks = 4;
    // The settings file's keys, URL1 to URL4 for Click_URL1 to Click_URL4.
    static constexpr std::array<const char*, kLinks> kKeys = {"URL1", "URL2", "URL3", "URL4"};

    // `opener` may be null (the content check, tests without links): a press then only logs.
    URLManager(UrlOpener* opener, LogSink& log) : opener_(opener), log_(log) {}

    // Reads `path`: one KEY=VALUE a line, `#` comments and blank lines skipped. A missing or bad file or
    // line is one error line each on the console; the addresses it does give are kept.
    void LoadAddresses(FileSystem& files, const std::string& path);
    const std::string& address(int link) const { return addresses_[size_t(link)]; }

    void Click_URL1() { Open(0); }
    void Click_URL2() { Open(1); }
    void Click_URL3() { Open(2); }
    void Click_URL4() { Open(3); }

    // Whether `text` may be handed to the opener: an http or https address with no spaces or controls.
    static bool IsWebAddress(const std::string& text);

private:
    void Open(int link);

    UrlOpener* opener_;
    LogSink& log_;
    std::string source_ = "the links settings";
    std::array<std::string, kLinks> addresses_{};
};

} // namespace terminus
